#!/bin/sh
# The package targets on a machine without the tools they need, as after
# the README's first command: configured with the programs of the system
# hidden from CMake (no cross compilers, no zip, no groff), windows_zip,
# dos_zip and freedos_zip are there all the same, and building each fails
# with one line that names what is missing and the apt-get command that
# installs it, packages that tools/install-test-packages.sh knows. The
# build's own package step, with file and dpkg-shlibdeps hidden from it,
# still makes the .tar.gz and says that the .deb was not made, and how to
# mend that.
#   packages_without_their_tools_test.sh <cmake> <cpack> <source tree> <build tree> <c++ compiler> <make>
set -eu
cmake=$1 cpack=$2 source=$3 build=$4 cxx=$5 make=$6
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }
hidden="-DCMAKE_FIND_USE_CMAKE_SYSTEM_PATH=OFF -DCMAKE_FIND_USE_SYSTEM_ENVIRONMENT_PATH=OFF"

# The apt-get command in a line is to install only packages of the
# project's list.
known=$(sh "$source/tools/install-test-packages.sh" --print-packages)
check_advice() {  # <what> <line>
  packages=$(printf '%s\n' "$2" |
    sed -n 's/.*"apt-get install --no-install-recommends \([^"]*\)".*/\1/p')
  [ -n "$packages" ] ||
    { fail "$1 names no apt-get install --no-install-recommends command: $2"; return; }
  for package in $packages; do
    case " $known " in
      *" $package "*) ;;
      *) fail "$1 names $package, which tools/install-test-packages.sh does not install" ;;
    esac
  done
}

# shellcheck disable=SC2086 # a list of words
"$cmake" -S "$source" -B "$work/build" -DQUENDIX_TESTS=OFF $hidden \
  -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_MAKE_PROGRAM="$make" >"$work/configure.log" 2>&1 ||
  { cat "$work/configure.log"; echo "configuring without the tools failed"; exit 1; }
for target in windows_zip dos_zip freedos_zip; do
  status=0
  "$cmake" --build "$work/build" --target "$target" >"$work/out" 2>&1 || status=$?
  # make's own lines of a failed step aside.
  said=$(grep -v -e '^g\{0,1\}make\(\[[0-9]*\]\)\{0,1\}: \*\*\* \[' "$work/out" || true)
  lines=$(printf '%s\n' "$said" | grep -c . || true)
  if [ "$status" -eq 0 ]; then
    fail "$target was built without its tools"
  elif [ "$lines" -ne 1 ]; then
    fail "$target says $lines lines, not one:"
    cat "$work/out"
  else
    echo "$target: $said"
    check_advice "$target" "$said"
    case $said in
      *"No rule to make target"*) fail "$target is not defined" ;;
      *" is not made: it needs "*) ;;
      *) fail "$target does not say what it needs: $said" ;;
    esac
  fi
done

# The package target's cpack, as it runs it, with file and dpkg-shlibdeps
# hidden.
mkdir "$work/packages"
status=0
(cd "$work" && "$cpack" --config "$build/CPackConfig.cmake" \
   -D CPACK_OUTPUT_FILE_PREFIX="$work/packages" \
   -D CMAKE_FIND_USE_CMAKE_SYSTEM_PATH=OFF \
   -D CMAKE_FIND_USE_SYSTEM_ENVIRONMENT_PATH=OFF) >"$work/out" 2>&1 || status=$?
said=$(tr '\n' ' ' <"$work/out" | tr -s ' ')
[ "$status" -ne 0 ] || fail "cpack ended with status 0 without the .deb"
ls "$work/packages"/*.tar.gz >/dev/null 2>&1 ||
  { fail "no .tar.gz without file and dpkg-shlibdeps:"; cat "$work/out"; }
! ls "$work/packages"/*.deb >/dev/null 2>&1 || fail "a .deb was made without dpkg-shlibdeps"
case $said in
  *"The .deb is not made: it needs file and dpkg-shlibdeps"*) ;;
  *) fail "cpack does not say that the .deb was not made:"; cat "$work/out" ;;
esac
check_advice "the package step" "$said"

[ "$failures" -eq 0 ] || exit 1
echo "each package target without its tools says what it needs and how to install it"
