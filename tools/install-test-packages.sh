#!/bin/sh
# Installs the Debian packages that building and testing QUENDIX need,
# where they are missing: as root, or through sudo. Where neither works it
# names the command that installs them, the one it would run itself, and
# stops with status 1. With --build-only, only what building the program
# needs (the README's first command); with --ci, also what .ci/run needs
# beyond the tests; with --bench, also what bench/ needs.
# --clang-version prints the version of clang's tools that .ci/run uses,
# --print-packages every package of these lists; neither installs anything.
#   tools/install-test-packages.sh [--build-only | --ci | --bench |
#                                   --clang-version | --print-packages]
set -eu

# cmake, g++ and make build the program; libgtest-dev builds the tests.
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
build_packages="cmake g++ make"
packages="$build_packages libgtest-dev
  g++-mingw-w64-x86-64-posix wine64
  clang lld g++-multilib dosbox dosfstools mtools
  mandoc groff-base
  pkg-config libfuse3-dev fuse3
  fusefat bindfs strace util-linux
  file dpkg-dev zip"
# .ci/run: the layout and clang-tidy checks, the fuzzers' compiler and
# its run-time, all of one version of clang; the Debian package's check
# (lintian), its installed manual (man-db), the zips' layout (unzip), and
# the bare Debian root that the README's first command is tried in
# (debootstrap).
clang_version=14
ci_packages="clang-format-$clang_version clang-tidy-$clang_version
  clang-$clang_version libclang-rt-$clang_version-dev
  lintian man-db unzip debootstrap"
# bench/dos_profile.py: the emulated 386 that counts the instructions of
# a DOS program, and nm for its symbols; bench/dosbox.sh: nasm, which
# assembles its floor (FLOOR.COM, CALLS.COM) in the DOS build.
bench_packages="python3-unicorn binutils nasm"

case "${1-}" in
  "") ;;
  --build-only) packages=$build_packages ;;
  --ci) packages="$packages $ci_packages" ;;
  --bench) packages="$packages $bench_packages" ;;
  --clang-version) echo "$clang_version"; exit 0 ;;
  # shellcheck disable=SC2086 # lists of words, one line
  --print-packages) echo $packages $ci_packages $bench_packages; exit 0 ;;
  *) echo "usage: $0 [--build-only | --ci | --bench | --clang-version | --print-packages]" >&2
     exit 2 ;;
esac

if ! command -v dpkg >/dev/null 2>&1; then
  echo "Not a Debian system; what these Debian packages hold is needed:"
  # shellcheck disable=SC2086 # a list of words, one line
  echo "  " $packages
  exit 0
fi

missing=""
for package in $packages; do
  dpkg -s "$package" >/dev/null 2>&1 || missing="$missing $package"
done
[ -z "$missing" ] && exit 0

echo "These packages are needed and missing:$missing"
# What is run, and what is advised where it cannot be: the same two
# commands. Without --no-install-recommends apt-get would install about
# twice the packages.
update="apt-get update"
install="apt-get install -y --no-install-recommends$missing"
if [ "$(id -u)" -eq 0 ]; then
  as_root=""
elif command -v sudo >/dev/null 2>&1 && sudo -v; then
  as_root="sudo"
else
  echo "Neither root nor sudo: install them as root with"
  echo "  $update && $install"
  echo "and run this again."
  exit 1
fi
# $as_root, $update and $install unquoted: each is a list of words.
# shellcheck disable=SC2086
$as_root env DEBIAN_FRONTEND=noninteractive $update
# shellcheck disable=SC2086
$as_root env DEBIAN_FRONTEND=noninteractive $install
