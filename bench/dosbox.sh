#!/usr/bin/env bash
# QUENDIX.COM against its floor, FLOOR.COM (bench/dos_floor.asm): a
# converter written by hand in assembly with the same DOS calls per record
# and the same bytes, and beside it CALLS.COM, those calls alone. Each
# converts a generated file of N records (default 200,000) in one DOSBox
# start at cycles=fixed 200000, as the tests run, ROUNDS times (default 3),
# taking turns, with standard output sent to a file and to NUL. CLOCK.COM
# reads the DOS clock (2Ch) inside DOSBox before and after each run, so the
# times are those of the emulated machine, in ticks of about 55 ms. The
# script checks that QUENDIX.COM and FLOOR.COM wrote the same USERLIST.BBS
# and the same progress lines. Prints the best time of each, every round's
# ratio of QUENDIX.COM to its floor, and CALLS.COM's.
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
for com in QUENDIX FLOOR CALLS CLOCK; do
  if [ ! -f "$build/dos/$com.COM" ]; then
    echo "$build/dos/$com.COM is missing (FLOOR.COM and CALLS.COM need nasm)" >&2
    exit 1
  fi
  cp "$build/dos/$com.COM" "$work/"
done
"$build/make_sfusers" "$work/SFUSERS.DAT" "$records"
printf 'SFUSERS.DAT\r\nSIMPLEX\r\n' >"$work/ANSWERS.TXT"

{
  echo '@echo off'
  for ((i = 1; i <= rounds; i++)); do
    for to in FILE NUL; do
      out=QUENDIX.OUT floor=FLOOR.OUT calls=CALLS.OUT
      if [ $to = NUL ]; then out=NUL floor=NUL calls=NUL; fi
      echo "CLOCK.COM >Q$to$i.A"
      echo "QUENDIX.COM <ANSWERS.TXT >$out"
      echo "CLOCK.COM >Q$to$i.B"
      echo "copy /b SIMPLEX\\USERLIST.BBS QUENDIX.BBS >NUL"
      echo "CLOCK.COM >F$to$i.A"
      echo "FLOOR.COM >$floor"
      echo "CLOCK.COM >F$to$i.B"
      echo "copy /b SIMPLEX\\USERLIST.BBS FLOOR.BBS >NUL"
      echo "CLOCK.COM >C$to$i.A"
      echo "CALLS.COM >$calls"
      echo "CLOCK.COM >C$to$i.B"
    done
  done
  echo 'exit'
} | sed 's/$/\r/' >"$work/BENCH.BAT"
printf '[cpu]\ncycles=fixed 200000\n[autoexec]\nmount c "%s"\nc:\nBENCH.BAT\nexit\n' \
  "$work" >"$work/dosbox.conf"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 3600 \
  dosbox -conf "$work/dosbox.conf" >/dev/null 2>&1

# The same records, and the floor's lines as the end of QUENDIX.COM's
# output, before the line end that closes its run.
test "$(stat -c %s "$work/QUENDIX.BBS")" -eq $((records * 152))
cmp "$work/QUENDIX.BBS" "$work/FLOOR.BBS"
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
# Each round's ratio to the floor of the same round, as a list.
ratios() {
  local i list=""
  for ((i = 1; i <= rounds; i++)); do
    list+=" $(awk -v a="$(took "$1$i")" -v b="$(took "$2$i")" \
      'BEGIN { printf "%.3f", a / b }')"
  done
  echo "${list# }"
}
# With the output to a file, where both converters write the records'
# bytes as they are, and to NUL, a device like the screen, where both show
# each byte of a name as the screen shows it.
for to in FILE NUL; do
  where="a file"
  if [ $to = NUL ]; then where=NUL; fi
  awk -v n="$records" -v r="$rounds" -v where="$where" \
    -v q="$(best Q$to)" -v f="$(best F$to)" -v c="$(best C$to)" \
    -v qr="$(ratios Q$to F$to)" -v cr="$(ratios C$to F$to)" 'BEGIN {
    printf "%d records, best of %d by the DOS clock, output to %s: " \
      "QUENDIX.COM %.2f s, FLOOR.COM %.2f s, CALLS.COM %.2f s; " \
      "QUENDIX.COM %.3f times its floor (rounds: %s), CALLS.COM %.3f " \
      "(rounds: %s)\n", n, r, where, q / 100, f / 100, c / 100, q / f, qr,
      c / f, cr
  }'
done
