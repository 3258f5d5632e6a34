#!/usr/bin/env bash
# Converts a generated source of N records (default 1,000,000, about 315 MB)
# with standard output to /dev/null, and times `dd bs=315 conv=fsync`
# copying the same file as the floor: one read and one write per record,
# and the data on the disk at the end, as the converter leaves it. At N
# and at N/10, ROUNDS times (default 3), dd and the converter taking turns
# in each round. Prints each round's ratio to dd, their spread, the best
# records per second and the peak memory.
#
#   bench/run.sh [N [ROUNDS]]   (after building into ./build, or set BUILD)
set -euo pipefail

records=${1:-1000000}
rounds=${2:-3}
build=$(cd "${BUILD:-$(dirname "$0")/../build}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

seconds() { date +%s.%N; }
calc() { awk "BEGIN { print $1 }"; }

for n in "$records" $((records / 10)); do
  rm -f SFUSERS.DAT
  "$build/make_sfusers" SFUSERS.DAT "$n"
  sync
  ratios=""
  best=""
  for ((round = 1; round <= rounds; round++)); do
    rm -rf COPY.DAT simplex && mkdir simplex
    sync

    start=$(seconds)
    dd if=SFUSERS.DAT of=COPY.DAT bs=315 conv=fsync status=none
    dd_time=$(calc "$(seconds) - $start")

    start=$(seconds)
    printf 'SFUSERS.DAT\nsimplex\n' |
      /usr/bin/time -f '%M' -o peak.txt "$build/quendix" >/dev/null
    run_time=$(calc "$(seconds) - $start")

    test "$(stat -c %s simplex/USERLIST.BBS)" -eq $((n * 152))
    ratios+=" $(calc "$run_time / $dd_time")"
    if [ -z "$best" ] || (($(calc "$run_time < $best"))); then
      best=$run_time
    fi
  done
  echo "$ratios" | awk -v n="$n" -v r="$rounds" -v rate="$(calc "$n / $best")" \
    -v peak="$(cat peak.txt)" '{
    low = $1; high = $1
    for (i = 2; i <= NF; i++) { if ($i < low) low = $i; if ($i > high) high = $i }
    printf "%9d records: %.2f to %.2f times dd over %d rounds (", n, low, high, r
    for (i = 1; i <= NF; i++) printf "%s%.2f", (i > 1 ? " " : ""), $i
    printf "), best %.0f records/s, peak %d KiB\n", rate, peak
  }'
done
