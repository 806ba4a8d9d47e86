#!/usr/bin/env bash
# Whole-process start-up with a large TAVI.INI, under a private Xvfb: from the start of the desktop
# program to its first painted frame (TAVI_QUIT_AFTER_FIRST_FRAME, hyperfine), and its peak memory
# (/usr/bin/time -v), for
#   - the sample settings alone;
#   - the sample followed by SIZE_MB (default 100) MB of Shift-JIS comment lines;
#   - the same file saved as UTF-8, so that all of it is converted.
#
# usage: bench/settings_start.sh [BUILD_DIR]   (default: build)
#   TAVI=program  the trainer to measure (default BUILD_DIR/tavi), e.g. an older build
#   RUNS=n        runs of each file (default 5)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
tavi=${TAVI:-$build/tavi}
runs=${RUNS:-5}
size_mb=${SIZE_MB:-100}
[ -x "$tavi" ] || { echo "missing $tavi: build the tavi target" >&2; exit 1; }
for tool in Xvfb hyperfine python3 setxkbmap xdpyinfo; do
  command -v "$tool" >/dev/null || { echo "missing $tool" >&2; exit 1; }
done
[ -x /usr/bin/time ] || { echo "missing /usr/bin/time" >&2; exit 1; }

source "$root/bench/private_x.sh"

# One folder per file, each with the cues beside it as a user's folder has them.
python3 - "$root/data/TAVI.INI" "$work" "$size_mb" <<'EOF'
import os, sys
sample_path, work, size_mb = sys.argv[1], sys.argv[2], int(sys.argv[3])
sample = open(sample_path, 'rb').read()
line = '; 大きな設定ファイルの、どのキーにも当たらないコメントの行です。' * 2 + '\r\n'
for name, encoding in (('shift-jis', 'cp932'), ('utf-8', 'utf-8')):
    os.makedirs(os.path.join(work, name))
    head = sample if encoding == 'cp932' else sample.decode('cp932').encode('utf-8')
    bulk = line.encode(encoding)
    with open(os.path.join(work, name, 'TAVI.INI'), 'wb') as out:
        out.write(head)
        out.write(bulk * (size_mb * 1024 * 1024 // len(bulk)))
os.makedirs(os.path.join(work, 'sample'))
open(os.path.join(work, 'sample', 'TAVI.INI'), 'wb').write(sample)
EOF
for folder in sample shift-jis utf-8; do cp "$root"/data/*.wav "$work/$folder/"; done

max_rss() {  # folder -> maximum resident set size in MiB of one start
  (cd "$work/$1" && TAVI_QUIT_AFTER_FIRST_FRAME=1 /usr/bin/time -v "$tavi" 2>&1 >/dev/null) |
    awk -F: '/Maximum resident set size/ {gsub(/ /, "", $2); printf "%.0f", $2 / 1024}'
}

echo "== start-up to the first painted frame of $tavi ($runs runs each, TAVI.INI of $size_mb MB)"
hyperfine -N --warmup 1 --runs "$runs" --export-json "$work/start.json" \
  --command-name sample "env -C $work/sample TAVI_QUIT_AFTER_FIRST_FRAME=1 $tavi" \
  --command-name "$size_mb MB Shift-JIS" "env -C $work/shift-jis TAVI_QUIT_AFTER_FIRST_FRAME=1 $tavi" \
  --command-name "$size_mb MB UTF-8" "env -C $work/utf-8 TAVI_QUIT_AFTER_FIRST_FRAME=1 $tavi"

echo
echo "| TAVI.INI | start to first frame (mean ± σ) | peak memory |"
echo "|---|---:|---:|"
while IFS=$'\t' read -r name mean sigma; do
  folder=sample
  case $name in *Shift-JIS) folder=shift-jis ;; *UTF-8) folder=utf-8 ;; esac
  echo "| $name | $mean ± $sigma s | $(max_rss "$folder") MiB |"
done < <(python3 -c "
import json, sys
for r in json.load(open(sys.argv[1]))['results']:
    print(f\"{r['command']}\t{r['mean']:.3f}\t{r['stddev'] or 0:.3f}\")" "$work/start.json")
