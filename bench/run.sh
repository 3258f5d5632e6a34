#!/usr/bin/env bash
# Converts a generated source of N records (default 1,000,000, about 315 MB)
# with standard output to /dev/null, and times `dd bs=315 conv=fsync`
# copying the same file as the floor: one read and one write per record,
# and the data on the disk at the end, as the converter leaves it. Prints
# records per second, the ratio to dd and the peak memory, at N and N/10.
#
#   bench/run.sh [N]        (after building into ./build, or set BUILD)
set -euo pipefail

records=${1:-1000000}
build=$(cd "${BUILD:-$(dirname "$0")/../build}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

seconds() { date +%s.%N; }
calc() { awk "BEGIN { print $1 }"; }

for n in "$records" $((records / 10)); do
  rm -rf SFUSERS.DAT COPY.DAT simplex && mkdir simplex
  "$build/make_sfusers" SFUSERS.DAT "$n"
  sync

  start=$(seconds)
  dd if=SFUSERS.DAT of=COPY.DAT bs=315 conv=fsync status=none
  dd_time=$(calc "$(seconds) - $start")

  start=$(seconds)
  printf 'SFUSERS.DAT\nsimplex\n' |
    /usr/bin/time -f '%M' -o peak.txt "$build/quendix" >/dev/null
  run_time=$(calc "$(seconds) - $start")

  test "$(stat -c %s simplex/USERLIST.BBS)" -eq $((n * 152))
  printf '%9d records: %9.0f records/s, %.2f times dd, peak %d KiB\n' \
    "$n" "$(calc "$n / $run_time")" "$(calc "$run_time / $dd_time")" \
    "$(cat peak.txt)"
done
