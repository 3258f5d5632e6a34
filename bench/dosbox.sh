#!/usr/bin/env bash
# QUENDIX.COM against its floor, FLOOR.COM (bench/dos_floor.cc): the same
# DOS calls per record and the same bytes, with nothing else, written as
# tightly as those calls allow. Both convert a generated file of N records
# (default 200,000) in one DOSBox start at cycles=fixed 200000, as the tests
# run, each ROUNDS times (default 3), taking turns, with standard output
# sent to a file and to NUL. CLOCK.COM reads the DOS
# clock (2Ch) inside DOSBox before and after each run, so the times are
# those of the emulated machine, in ticks of about 55 ms. Then each runs
# once more with its output kept, and the script checks that both wrote
# the same USERLIST.BBS and the same progress lines. Prints the best time
# of each and the ratio of QUENDIX.COM to its floor.
#
#   bench/dosbox.sh [N [ROUNDS]]   (after the README's test command, or set
#                                  BUILD)
set -euo pipefail

records=${1:-200000}
rounds=${2:-3}
build=$(cd "${BUILD:-$(dirname "$0")/../build}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/SIMPLEX"
cp "$build/dos/QUENDIX.COM" "$build/dos/FLOOR.COM" "$build/dos/CLOCK.COM" \
  "$work/"
"$build/make_sfusers" "$work/SFUSERS.DAT" "$records"
printf 'SFUSERS.DAT\r\nSIMPLEX\r\n' >"$work/ANSWERS.TXT"

{
  echo '@echo off'
  for ((i = 1; i <= rounds; i++)); do
    for to in FILE NUL; do
      out=QUENDIX.OUT floor=FLOOR.OUT
      if [ $to = NUL ]; then out=NUL floor=NUL; fi
      echo "CLOCK.COM >Q$to$i.A"
      echo "QUENDIX.COM <ANSWERS.TXT >$out"
      echo "CLOCK.COM >Q$to$i.B"
      echo "copy /b SIMPLEX\\USERLIST.BBS QUENDIX.BBS >NUL"
      echo "CLOCK.COM >F$to$i.A"
      echo "FLOOR.COM >$floor"
      echo "CLOCK.COM >F$to$i.B"
    done
  done
  echo 'exit'
} | sed 's/$/\r/' >"$work/BENCH.BAT"
printf '[cpu]\ncycles=fixed 200000\n[autoexec]\nmount c "%s"\nc:\nBENCH.BAT\nexit\n' \
  "$work" >"$work/dosbox.conf"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 1200 \
  dosbox -conf "$work/dosbox.conf" >/dev/null 2>&1

# The same records, and the floor's lines as the end of QUENDIX.COM's
# output, before the line end that closes its run.
test "$(stat -c %s "$work/QUENDIX.BBS")" -eq $((records * 152))
cmp "$work/QUENDIX.BBS" "$work/SIMPLEX/USERLIST.BBS"
lines=$((records * 66))
test "$(stat -c %s "$work/FLOOR.OUT")" -eq "$lines"
cmp <(tail -c $((lines + 2)) "$work/QUENDIX.OUT") \
  <(cat "$work/FLOOR.OUT" && printf '\r\n')

# Hundredths between the two readings, across midnight too.
took() {
  local a b
  a=$(tr -d '\r\n' <"$work/$1.A")
  b=$(tr -d '\r\n' <"$work/$1.B")
  echo $(((b - a + 8640000) % 8640000))
}
best() {
  local least=-1 t
  for ((i = 1; i <= rounds; i++)); do
    t=$(took "$1$i")
    if ((least < 0 || t < least)); then least=$t; fi
  done
  echo "$least"
}
# The ratio with the output to a file, where both write the records' bytes
# as they are, and to NUL, a device like the screen, where both show each
# byte of a name as the screen shows it.
awk -v n="$records" -v r="$rounds" -v q="$(best QFILE)" -v f="$(best FFILE)" \
  -v qn="$(best QNUL)" -v fn="$(best FNUL)" 'BEGIN {
  printf "%d records, best of %d by the DOS clock, output to a file: " \
    "QUENDIX.COM %.2f s, FLOOR.COM %.2f s, %.3f times its floor\n",
    n, r, q / 100, f / 100, q / f
  printf "%d records, best of %d by the DOS clock, output to NUL: " \
    "QUENDIX.COM %.2f s, FLOOR.COM %.2f s, %.3f times its floor\n",
    n, r, qn / 100, fn / 100, qn / fn
}'
