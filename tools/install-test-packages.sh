#!/bin/sh
# Installs the Debian packages that building and testing QUENDIX need,
# where they are missing: as root, or through sudo. Where neither works it
# names the packages to install and stops with status 1. With --ci, also
# what .ci/run needs beyond the tests. --clang-version prints the version
# of clang's tools that .ci/run uses, and installs nothing.
#   tools/install-test-packages.sh [--ci | --clang-version]
# The program itself needs only CMake and a C++20 compiler.
set -eu

# cmake and g++ build the program; libgtest-dev builds the tests.
# mingw-w64 cross-builds quendix.exe and wine64 runs its tests; clang, lld
# and g++-multilib cross-build QUENDIX.COM, and dosbox runs its tests on a
# FAT image that dosfstools makes and mtools reads. mandoc and groff check
# the manual and render it for the zips; libfuse3 with pkg-config and fuse3
# builds and mounts the misbehaving file system of the storage tests;
# fusefat and bindfs mount one file under several names, strace shows
# how the source is opened, and util-linux's setpriv runs a test as
# nobody, for the tests of the files held for the run.
# file and dpkg-dev compute the Debian package's dependencies, when the
# build's target package makes it. zip packs the DOS zip and the FreeDOS
# package (dos_zip, freedos_zip) with each entry's sizes in its local
# header, where FreeDOS's package installer reads them (cpack's zips give
# them only after the data), and the test of the zips' check makes its
# zips with it.
packages="cmake g++ make libgtest-dev
  g++-mingw-w64-x86-64-posix wine64
  clang lld g++-multilib dosbox dosfstools mtools
  mandoc groff-base
  pkg-config libfuse3-dev fuse3
  fusefat bindfs strace util-linux
  file dpkg-dev zip"
# .ci/run: the layout and clang-tidy checks, the fuzzers' compiler and
# its run-time, all of one version of clang; the Debian package's check
# (lintian), its installed manual (man-db) and the zips' layout (unzip).
clang_version=14
ci_packages="clang-format-$clang_version clang-tidy-$clang_version
  clang-$clang_version libclang-rt-$clang_version-dev
  lintian man-db unzip"

case "${1-}" in
  "") ;;
  --ci) packages="$packages $ci_packages" ;;
  --clang-version) echo "$clang_version"; exit 0 ;;
  *) echo "usage: $0 [--ci | --clang-version]" >&2; exit 2 ;;
esac

if ! command -v dpkg >/dev/null 2>&1; then
  echo "Not a Debian system; the tests need what these Debian packages hold:"
  # shellcheck disable=SC2086 # a list of words, one line
  echo "  " $packages
  exit 0
fi

missing=""
for package in $packages; do
  dpkg -s "$package" >/dev/null 2>&1 || missing="$missing $package"
done
[ -z "$missing" ] && exit 0

echo "The tests need these packages, which are missing:$missing"
if [ "$(id -u)" -eq 0 ]; then
  as_root=""
elif command -v sudo >/dev/null 2>&1 && sudo -v; then
  as_root="sudo"
else
  echo "Neither root nor sudo: install these packages, then run this again:"
  echo "  apt-get install$missing"
  exit 1
fi
# $as_root and $missing unquoted: each is a list of words.
# shellcheck disable=SC2086
$as_root env DEBIAN_FRONTEND=noninteractive apt-get update
# shellcheck disable=SC2086
$as_root env DEBIAN_FRONTEND=noninteractive \
  apt-get install -y --no-install-recommends $missing
