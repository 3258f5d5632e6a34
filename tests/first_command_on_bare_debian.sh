#!/bin/sh
# README.md's first command, as it stands, on a bare Debian: a minimal
# root of this machine's Debian release (debootstrap's minbase, no cmake,
# no compiler), the source tree copied into it, and the command run there
# as root in a fresh login shell. It must end with status 0 and leave the
# converted example, 12 records, in build/USERLIST.BBS.
#   first_command_on_bare_debian.sh [--if-asked] <source tree> [<work directory>]
# It downloads a Debian root and takes a minute or so: with --if-asked, as
# ctest runs it, only where QUENDIX_BARE_DEBIAN=1 asks for it (.ci/run
# runs it always). It needs root, debootstrap and a Debian mirror (the first of this
# machine's apt sources); where one is missing it says so and ends with
# status 77, skipped. The root is made anew each time, in the work
# directory (by default a new one under /var/tmp), and removed after.
set -eu
skip() { echo "SKIPPED: the README's first command on a bare Debian: $*"; exit 77; }
if [ "$1" = --if-asked ]; then
  shift
  [ "${QUENDIX_BARE_DEBIAN-}" = 1 ] ||
    skip "it downloads a Debian root; QUENDIX_BARE_DEBIAN=1 asks for it, and .ci/run runs it"
fi
source_tree=$(cd "$1" && pwd)

[ "$(id -u)" -eq 0 ] || skip "it needs root, for debootstrap and chroot"
command -v debootstrap >/dev/null 2>&1 ||
  skip "it needs debootstrap (Debian: debootstrap)"
[ -r /etc/os-release ] || skip "no /etc/os-release: not a Debian"
# shellcheck disable=SC1091 # the machine's own
. /etc/os-release
[ "${ID-}" = debian ] && [ -n "${VERSION_CODENAME-}" ] ||
  skip "this is not a Debian release with a code name"
mirror=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list \
           /etc/apt/sources.list.d/*.sources 2>/dev/null |
         sed -n -e 's/^deb \(\[[^]]*\] \)\{0,1\}\(http[^ ]*\).*/\2/p' \
           -e 's/^URIs: *\(http[^ ]*\).*/\1/p' | grep -v security | head -n 1)
[ -n "$mirror" ] || skip "no Debian mirror among this machine's apt sources"

work=${2:-$(mktemp -d /var/tmp/quendix-bare-debian.XXXXXX)}
root=$work/root
cleanup() {
  umount "$root/proc" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
echo "== a minimal $VERSION_CODENAME from $mirror"
if ! debootstrap --variant=minbase "$VERSION_CODENAME" "$root" "$mirror" \
       >"$work/debootstrap.log" 2>&1; then
  tail -n 5 "$work/debootstrap.log"
  # No answer from the mirror is this machine's lack, not the README's.
  if grep -q -e "Failed getting release file" -e "Couldn't download" \
       "$work/debootstrap.log"; then
    skip "debootstrap could not download from $mirror"
  fi
  echo "debootstrap failed"
  exit 1
fi
cp /etc/resolv.conf "$root/etc/resolv.conf"
if chroot "$root" sh -c 'command -v cmake || command -v g++ || command -v make'; then
  echo "the minimal root already has a build tool"
  exit 1
fi

# The tree as a user has it: without build directories or git's own.
mkdir "$root/root/quendix"
(cd "$source_tree" && tar cf - --exclude=./.git --exclude='./build*' .) |
  (cd "$root/root/quendix" && tar xf -)

# The first indented line of README.md: its first command.
command=$(sed -n 's/^    //p' "$source_tree/README.md" | head -n 1)
printf '== %s\n' "$command"
mount -t proc proc "$root/proc"
status=0
chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb \
  PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  sh -l -c "cd /root/quendix && $command" >"$work/run.log" 2>&1 || status=$?
tail -n 20 "$work/run.log"
if [ "$status" -ne 0 ]; then
  echo "the README's first command ended with status $status on a bare Debian"
  exit 1
fi
size=$(stat -c %s "$root/root/quendix/build/USERLIST.BBS")
if [ "$size" -ne $((12 * 152)) ] || ! grep -q "12 ED" "$work/run.log"; then
  echo "the README's first command did not convert the example: USERLIST.BBS has $size bytes"
  exit 1
fi
echo "the README's first command converts the example on a bare $VERSION_CODENAME"
