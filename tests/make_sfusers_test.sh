#!/bin/sh
# make_sfusers as a tool: --help says its usage, a call without a file
# makes no file, and N records are N users, each with a name of its own,
# at varied levels, as QUENDIX converts them. Each check that fails says
# what it found.
#   make_sfusers_test.sh <make_sfusers> <quendix>
set -eu
make=$1
quendix=$2
fail() {
  echo "$*" >&2
  exit 1
}
rm -rf tool && mkdir tool && cd tool

"$make" --help | grep -q '^Usage: make_sfusers FILE' ||
  fail "make_sfusers --help does not begin its usage with \"Usage: make_sfusers FILE\" (examples/make_sfusers.cc, kUsage)"
if "$make" 2>/dev/null; then
  fail "make_sfusers without a file ended well; it must show the usage and fail"
fi
[ -z "$(ls -A)" ] || fail "make_sfusers without a file made: $(ls -A)"

"$make" board.dat 3000
size=$(stat -c %s board.dat)
[ "$size" -eq 945000 ] ||
  fail "make_sfusers board.dat 3000 wrote $size bytes, not 3000 records of 315 (945000)"

printf 'board.dat\n.\n' | "$quendix" | tr -d '\r' | tail -n +12 >lines
count=$(wc -l <lines)
[ "$count" -eq 3000 ] || fail "QUENDIX showed $count progress lines for the 3000 users, not 3000"
twice=$(cut -c13-53 lines | sort | uniq -d | head -n 3 | tr -d '\000')
[ -z "$twice" ] || fail "users of the same name: $twice (examples/make_sfusers.cc, madeUpUser)"
privileges=$(cut -c54-64 lines | sort -u | wc -l)
[ "$privileges" -ge 8 ] ||
  fail "the 3000 users show $privileges privileges, not 8 or more (examples/make_sfusers.cc, kLevels)"
