#!/usr/bin/env bash
# Instructions the trainer runs per key under the latency probe, and where: bench/latency.sh runs it
# under callgrind twice, one round of 210 keys and one of 70, and the difference of the two is 140
# keys of the probe's mix (five right keys in seven), the round's set-up and the making of glyphs
# cancelled out. Prints the total per key and the functions with the most inclusive instructions.
# The load of the machine does not move these figures.
#
# usage: bench/instructions.sh [BUILD_DIR]   (default: build)
#   SIZE=WxH   the window size (default 640x480)
#   TOP=n      how many functions to list (default 40)
#   TAVI=, KEEP=dir (keep the two callgrind files there)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
command -v callgrind_annotate >/dev/null || { echo "missing valgrind" >&2; exit 1; }
out=${KEEP:-$(mktemp -d)}
mkdir -p "$out"
[ -n "${KEEP:-}" ] || trap 'rm -rf "$out"' EXIT

for keys in 210 70; do
  CALLGRIND="$out/keys$keys" KEYS=$keys ROUNDS=1 SIZES=${SIZE:-640x480} "$root/bench/latency.sh" "$build" >"$out/keys$keys.log" 2>&1 ||
    { cat "$out/keys$keys.log" >&2; exit 1; }
  callgrind_annotate --inclusive=yes --threshold=100 "$out/keys$keys.1" >"$out/keys$keys.txt"
done

python3 - "$out/keys210.txt" "$out/keys70.txt" "${TOP:-40}" "$root" <<'EOF'
import re, sys
root = sys.argv[4]

def inclusive(path):
    """function -> inclusive instructions, and the program's total"""
    found, total = {}, 0
    for line in open(path, encoding="utf-8", errors="replace"):
        m = re.match(r"\s*([\d,]+) \([^)]*\)\s+(\*\s+)?(.*)", line)
        if not m or "=>" in line:
            continue
        count, name = int(m.group(1).replace(",", "")), m.group(3).strip()
        if name.startswith("PROGRAM TOTALS"):
            total = count
            continue
        name = re.sub(r" \[[^]]*\]$", "", name)
        name = name[len(root) + 1:] if name.startswith(root + "/") else name
        # Functions only: not the source lines inlined into them, nor the start-up frames.
        if ":" not in name or "/usr/include/" in name or name.startswith(("???:0x", "./csu/", "???:(below")):
            continue
        found[name] = max(found.get(name, 0), count)
    return found, total

many, many_total = inclusive(sys.argv[1])
few, few_total = inclusive(sys.argv[2])
keys = 140
print(f"instructions per key: {(many_total - few_total) / keys / 1000:.1f} K (five right keys in seven)")
rows = sorted(((count - few.get(name, 0), name) for name, count in many.items()), reverse=True)
for count, name in rows[: int(sys.argv[3])]:
    print(f"{count / keys / 1000:9.1f} K  {name[:140]}")
EOF
