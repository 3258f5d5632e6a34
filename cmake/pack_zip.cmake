# Packs one component of a build into a zip with Info-ZIP's zip, as
# FreeDOS's package installer needs it: every entry's CRC and sizes in
# its local header, ahead of its data (the zips of cpack put them after
# the data, in data descriptors), every file deflated (-9), DOS
# attributes and names (-k), no extra fields of Unix (-X). The component
# is installed into a folder of its own first, and its folders and files
# are given to zip by name, in sorted order, so that the entries come in
# the same order on every machine (zip -r would take them in the order
# the file system lists them).
#   cmake -DZIP=<zip> -DBUILD=<build> -DCOMPONENT=<component>
#     -DSTAGE=<folder> -DOUTPUT=<file.zip> -P pack_zip.cmake
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${STAGE}")
execute_process(
  COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --component ${COMPONENT}
    --prefix "${STAGE}"
  OUTPUT_QUIET RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "Installing the component ${COMPONENT} of ${BUILD} into ${STAGE} failed")
endif()

file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE "${STAGE}"
  "${STAGE}/*")
list(SORT entries)
if(entries STREQUAL "")
  message(FATAL_ERROR "The component ${COMPONENT} of ${BUILD} installs nothing")
endif()

get_filename_component(output_dir "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${output_dir}")
file(REMOVE "${OUTPUT}")  # zip would add to an old one
execute_process(COMMAND ${ZIP} -q -9 -k -X "${OUTPUT}" ${entries}
  WORKING_DIRECTORY "${STAGE}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${ZIP} could not pack ${STAGE} into ${OUTPUT}")
endif()
message(STATUS "Packed ${OUTPUT}")
