#!/usr/bin/env bash
# QUENDIX.COM converting a generated file of N records (default 10,000)
# against COPY /B of the same file, in one DOSBox start (cycles=fixed
# 200000, as the tests run), with the progress lines sent to NUL. Each
# step is timed on the host by the files that the batch file writes
# between the steps. Prints both times and their ratio.
#
#   bench/dosbox.sh [N]     (after the README's test command, or set BUILD)
set -euo pipefail

records=${1:-10000}
build=$(cd "${BUILD:-$(dirname "$0")/../build}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/SIMPLEX"
cp "$build/dos/QUENDIX.COM" "$work/"
"$build/make_sfusers" "$work/SFUSERS.DAT" "$records"
printf 'SFUSERS.DAT\r\nSIMPLEX\r\n' >"$work/ANSWERS.TXT"
printf '%s\r\n' '@echo off' 'echo start>T0' 'copy /b SFUSERS.DAT COPY.DAT >NUL' \
  'echo copied>T1' 'QUENDIX.COM <ANSWERS.TXT >NUL' 'echo converted>T2' \
  'exit' >"$work/BENCH.BAT"
printf '[cpu]\ncycles=fixed 200000\n[autoexec]\nmount c "%s"\nc:\nBENCH.BAT\nexit\n' \
  "$work" >"$work/dosbox.conf"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 600 \
  dosbox -conf "$work/dosbox.conf" >/dev/null 2>&1

test "$(stat -c %s "$work/SIMPLEX/USERLIST.BBS")" -eq $((records * 152))
test "$(stat -c %s "$work/COPY.DAT")" -eq $((records * 315))
at() { stat -c %.9Y "$work/$1"; }
copy=$(awk "BEGIN { print $(at T1) - $(at T0) }")
convert=$(awk "BEGIN { print $(at T2) - $(at T1) }")
printf '%d records: QUENDIX %.2f s, COPY /B %.2f s, %.1f times COPY /B\n' \
  "$records" "$convert" "$copy" "$(awk "BEGIN { print $convert / $copy }")"
