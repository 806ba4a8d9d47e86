#!/usr/bin/env bash
# Two builds of one Google Benchmark program, run in turn several times, so that the load of a shared
# machine falls on both alike; prints the least and the median time of each benchmark for each build.
#   usage: bench/compare.sh FILTER OLD_PROGRAM NEW_PROGRAM [ROUNDS]
#   e.g.   bench/compare.sh 'Keystroke|Floor' old/bench/tavi_bench build-rel/bench/tavi_bench 8
# The Qt driver's benchmark runs on Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise.
set -euo pipefail
[ $# -ge 3 ] || { sed -n 2,6p "$0" >&2; exit 2; }
filter=$1 old=$2 new=$3 rounds=${4:-8}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
for _ in $(seq "$rounds"); do
  for program in "$old" "$new"; do
    label=$([ "$program" = "$old" ] && echo old || echo new)
    "$program" --benchmark_filter="$filter" --benchmark_repetitions=3 2>/dev/null |
      awk -v label="$label" '/^BM_/ && !/_(mean|median|stddev|cv) / {print label, $1, $2}'
  done
done | python3 -c '
import collections, statistics, sys
times = collections.defaultdict(list)
for line in sys.stdin:
    label, name, ns = line.split()
    times[(name, label)].append(float(ns) / 1000)
print("%-32s %-5s %10s %10s  runs" % ("benchmark", "build", "least", "median"))
for (name, label), values in sorted(times.items(), key=lambda item: (item[0][0], item[0][1] != "old")):
    print(f"{name:32} {label:5} {min(values):8.1f}us {statistics.median(values):8.1f}us  {len(values)}")
'
