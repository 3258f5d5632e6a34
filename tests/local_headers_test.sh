#!/bin/sh
# The check of the DOS zips' local headers (cmake/check_local_headers.cmake)
# takes a zip that Info-ZIP's zip writes as the DOS build packs its zips,
# and refuses each zip that FreeDOS's package installer, walking the
# local headers, would misread: one with data descriptors, as cmake -E
# tar (and so cpack) writes it, and the good zip with its first local
# header's flag bit 3 set, its size wrong in it, or wrong in it and in the
# central directory alike, before another entry or the central directory.
#   local_headers_test.sh <cmake> <check script> <zip program, or "">
set -eu
cmake=$1 check=$2 zip=$3
if [ -z "$zip" ]; then
  echo "SKIPPED: the test of the check of the zips' local headers (it needs zip, which was not found; Debian: zip)"
  exit 77
fi

work=$PWD/local-headers
rm -rf "$work"
mkdir -p "$work/files/DOC/QUENDIX"
cd "$work/files"
i=0
while [ $i -lt 200 ]; do
  printf 'Line %d of a text that deflates well.\r\n' $i
  i=$((i + 1))
done >DOC/QUENDIX/README.TXT
seq 1 2000 >QUENDIX.COM
# A file first, so that the headers patched below are a file's.
"$zip" -q -9 -k -X ../good.zip QUENDIX.COM DOC DOC/QUENDIX DOC/QUENDIX/README.TXT
"$cmake" -E tar cf ../descriptors.zip --format=zip DOC QUENDIX.COM
cd "$work"

# The little-endian number of <size> bytes at <at> of <file>.
number() {
  value=0 shift_by=0
  for byte in $(od -An -tu1 -j "$2" -N "$3" "$1"); do
    value=$((value + (byte << shift_by)))
    shift_by=$((shift_by + 8))
  done
  echo $value
}
# add <file> <at> <n>: n added to the byte at of file.
add() {
  byte=$(( ($(number "$1" "$2" 1) + $3) % 256 ))
  # shellcheck disable=SC2059 # the format is the byte's octal escape
  printf "\\$(printf %03o "$byte")" |
    dd of="$1" bs=1 seek="$2" conv=notrunc 2>/dev/null
}
# Each a copy of good.zip, whose first entry (QUENDIX.COM) is changed.
test $(( $(number good.zip 6 1) & 8 )) -eq 0
cp good.zip bit3.zip
add bit3.zip 6 8     # flag bit 3 in its local header, sizes still there
cp good.zip size.zip
add size.zip 18 1    # its local header's compressed size, one more
# larger <zip> <copy>: the compressed size of the zip's first entry one
# more in its local header and in the central directory alike, so that
# the walk by the local headers goes astray after it: in walk.zip before
# the next entry, in end.zip, where it is the only one, before the
# central directory.
larger() {
  cp "$1" "$2"
  size=$(stat -c %s "$2")
  add "$2" 18 1
  add "$2" $(($(number "$2" $((size - 22 + 16)) 4) + 20)) 1
}
larger good.zip walk.zip
(cd files && "$zip" -q -9 -k -X ../one.zip QUENDIX.COM)
larger one.zip end.zip

faults=0
# expect <zip> <what the check must say, or "" where it must take it>
expect() {
  if said=$("$cmake" -DZIP="$1" -P "$check" 2>&1); then
    if [ -n "$2" ]; then
      echo "$1 was taken; it should be refused for \"$2\""
      faults=$((faults + 1))
    fi
  elif [ -z "$2" ]; then
    echo "$1 was refused: $said"
    faults=$((faults + 1))
  elif ! printf '%s\n' "$said" | tr -s ' \n' '  ' | grep -qF "$2"; then
    echo "$1 was refused, but not for \"$2\": $said"
    faults=$((faults + 1))
  fi
}
expect good.zip ""
expect descriptors.zip "sets flag bit 3"
expect bit3.zip "sets flag bit 3"
expect size.zip "the central directory CRC"
expect one.zip ""
expect walk.zip "the walk by the local headers comes to offset"
expect end.zip "not to the central directory"
test $faults -eq 0
