#!/usr/bin/env bash
# Builds the fuzzers of the record file, the key file, the history file, the settings file and the
# scan of fonts' layout tables with clang++ in build-fuzz and runs
# each for a bounded number of inputs (default 2000, a few seconds each). A longer run is the same
# command with a larger number: tools/fuzz.sh 1000000
#
# Any crash, sanitizer report, failed check or input slower than 10 s fails the run; the input is
# kept under build-fuzz/findings/. Inputs that reach new code are kept under build-fuzz/corpus/,
# beside the seeds in fuzz/corpus/, which stay as they are.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
runs=${1:-2000}
case $runs in '' | *[!0-9]*) echo "usage: tools/fuzz.sh [runs]" >&2; exit 2 ;; esac

compiler=$(command -v clang++ || command -v clang++-14 || true)
if [ -z "$compiler" ]; then
  echo "clang++ is missing. Run: sudo apt-get install -y clang libclang-rt-14-dev" >&2
  exit 1
fi

build=$root/build-fuzz
cmake -S fuzz -B "$build" -DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j4 --target records_fuzzer key_file_fuzzer history_fuzzer settings_fuzzer \
  shaping_triggers_fuzzer make_font_seeds >/dev/null

# The layout tables' seeds are those of fonts installed here (fonts are not ours to check in).
fontSeeds=$build/seeds/shaping_triggers
mkdir -p "$fontSeeds"
"$build/make_font_seeds" "$fontSeeds" $(fc-match -f '%{file}\n' 'DejaVu Sans' 2>/dev/null) \
  $(fc-match -f '%{file}\n' IPAGothic 2>/dev/null) || echo "no font seeds: the layout tables are fuzzed from nothing" >&2

# The fuzzers write their TAVI.ARE and TAVI.INI for every input: in memory when possible, as the
# program's saves wait for the disk; in a folder of this run's own, so that a fuzzer stopped by a
# finding leaves nothing behind.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  TMPDIR=$(mktemp -d /dev/shm/tavi-fuzz-run.XXXXXX)
else
  mkdir -p "$build/tmp"
  TMPDIR=$(mktemp -d "$build/tmp/run.XXXXXX")
fi
export TMPDIR
trap 'rm -rf "$TMPDIR"' EXIT

# name, the largest input worth trying, extra arguments
run_fuzzer() {
  local name=$1 maxLength=$2
  shift 2
  local corpus=$build/corpus/$name findings=$build/findings log=$build/$name.log
  local seeds=$root/fuzz/corpus/${name%_fuzzer}
  [ -d "$seeds" ] || seeds=$build/seeds/${name%_fuzzer}
  mkdir -p "$corpus" "$findings"
  local start=$SECONDS
  if "$build/$name" -runs="$runs" -timeout=10 -max_len="$maxLength" -artifact_prefix="$findings/$name-" \
      "$@" "$corpus" "$seeds" >"$log" 2>&1; then
    echo "$name: $runs runs, no finding ($((SECONDS - start)) s)"
    return 0
  fi
  tail -n 40 "$log" >&2
  echo "$name: FINDING; input under $findings, log in $log" >&2
  return 1
}

failed=0
# A record file is at most 1052 bytes; longer inputs try the end of the reader's window.
run_fuzzer records_fuzzer 1200 || failed=1
# A key file is exactly 970 bytes.
run_fuzzer key_file_fuzzer 1100 || failed=1
# A history line is at most 75 bytes; a few dozen of them, damaged or not.
run_fuzzer history_fuzzer 4096 || failed=1
run_fuzzer settings_fuzzer 8192 -seed_inputs="$root/data/TAVI.INI" || failed=1
# A font's GSUB and GPOS tables, a few KB to a few hundred; the seeds' are up to 46 KB.
run_fuzzer shaping_triggers_fuzzer 65536 || failed=1
exit $failed
