#!/usr/bin/env bash
# Whole-process figures of the desktop program under a private Xvfb, beside the smallest Qt Widgets
# program that opens one window (bench/qt/first_frame_floor.cpp), and beside that program showing
# one line of Japanese text (what every Qt program with such text pays for fonts):
#   - start-up to the window being mapped (bench/latency/map_probe.cpp), and to the first painted
#     frame (hyperfine), both ending right after that frame;
#   - peak memory (maximum resident set size from /usr/bin/time -v, median of several runs);
#   - CPU ticks (utime + stime from /proc) over 10 s idle with the window open, and over 10 s of a
#     running time attack (the 100 ms tick only).
# The keystroke cost is a Google Benchmark program of its own: BUILD/bench/qt/tavi_qt_bench.
#
# usage: bench/qt_figures.sh [BUILD_DIR]   (default: build; a Release build gives the honest figures)
#   TAVI=program  the trainer to measure (default BUILD_DIR/tavi), e.g. an older build
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
tavi=${TAVI:-$build/tavi}
floor=$build/bench/qt/qt_first_frame_floor
runs=${RUNS:-30}
memory_runs=${MEMORY_RUNS:-7}
for program in "$tavi" "$floor"; do
  [ -x "$program" ] || { echo "missing $program: build the tavi and qt_first_frame_floor targets" >&2; exit 1; }
done
for tool in Xvfb xdotool hyperfine python3 setxkbmap xdpyinfo; do
  command -v "$tool" >/dev/null || { echo "missing $tool" >&2; exit 1; }
done
[ -x /usr/bin/time ] || { echo "missing /usr/bin/time" >&2; exit 1; }

# ---- a private X server with the JIS keymap, and a folder with the sample settings ----------------
source "$root/bench/private_x.sh"
cp "$root/data/TAVI.INI" "$root"/data/*.wav "$work/run/"
cd "$work/run"

ratio() { python3 -c "import sys; print(f'{float(sys.argv[1]) / float(sys.argv[2]):.2f}')" "$1" "$2"; }

# ---- start-up to the first frame ------------------------------------------------------------------
echo "== start-up to the first painted frame ($runs runs each, Xvfb $DISPLAY 1920x1080)"
TAVI_QUIT_AFTER_FIRST_FRAME=1 hyperfine -N --warmup 3 --runs "$runs" --export-json "$work/startup.json" \
  --command-name tavi "$tavi" --command-name qt-floor "$floor" --command-name qt-floor-text "$floor text"
read -r tavi_ms floor_ms text_ms < <(python3 -c "
import json, sys
r = {x['command']: x['mean'] * 1000 for x in json.load(open(sys.argv[1]))['results']}
print(f\"{r['tavi']:.1f} {r['qt-floor']:.1f} {r['qt-floor-text']:.1f}\")" "$work/startup.json")

# ---- start-up to the window being mapped ---------------------------------------------------------
mapper=$build/bench/latency/map_probe
mapped=()
if [ -x "$mapper" ]; then
  echo "== start-up to the window being mapped ($runs runs each)"
  "$mapper" "$runs" "tavi=$tavi" "qt-floor=$floor" "qt-floor-text=$floor text" | tee "$work/mapped.txt"
  read -r tavi_map floor_map text_map < <(awk '{v[$1] = $7} END {print v["tavi"], v["qt-floor"], v["qt-floor-text"]}' \
    "$work/mapped.txt")
  mapped=("$tavi_map" "$floor_map" "$text_map")
fi

# ---- peak memory ----------------------------------------------------------------------------------
max_rss() {  # program [argument] -> median maximum resident set size in KiB
  local values=()
  for _ in $(seq "$memory_runs"); do
    values+=("$(TAVI_QUIT_AFTER_FIRST_FRAME=1 /usr/bin/time -v "$@" 2>&1 >/dev/null |
      awk -F: '/Maximum resident set size/ {gsub(/ /, "", $2); print $2}')")
  done
  printf '%s\n' "${values[@]}" | sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'
}
tavi_rss=$(max_rss "$tavi")
floor_rss=$(max_rss "$floor")
text_rss=$(max_rss "$floor" text)

# ---- CPU while idle and during a time attack ----------------------------------------------------
ticks() {  # pid -> utime + stime in clock ticks (the fields after the command name)
  awk '{sub(/^.*\) /, ""); print $12 + $13}' "/proc/$1/stat"
}
(exec "$tavi") >"$work/tavi.log" 2>&1 &
tavi_pid=$!
children+=($tavi_pid)
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^タヴィ$' | head -n1)
xdotool windowfocus "$window"
sleep 1  # the first paints and the X server's answers are over
before=$(ticks "$tavi_pid")
sleep 10
idle_ticks=$(($(ticks "$tavi_pid") - before))

# Alt+T opens the drill menu, I its time attack; the time dialog takes 60 seconds.
xdotool key --delay 200 alt+t i
timeout 10 xdotool search --sync --onlyvisible --name 'タイマーの設定' >/dev/null
xdotool type --delay 100 60
xdotool key Return
sleep 0.5
# The letter asked for is random: strike every letter once, held until the program has looked.
for letter in {a..z}; do
  xdotool keydown "$letter"
  sleep 0.05
  xdotool keyup "$letter"
done
sleep 0.5
before=$(ticks "$tavi_pid")
sleep 10
attack_ticks=$(($(ticks "$tavi_pid") - before))
kill "$tavi_pid"

tick_ms=$((1000 / $(getconf CLK_TCK)))
echo
echo "== figures"
row='%-34s %8s %9s %6s %14s %6s\n'
printf "$row" "" tavi qt-floor ratio qt-floor-text ratio
[ ${#mapped[@]} -eq 3 ] && printf "$row" "start-up to window mapped (ms, mean)" "${mapped[0]}" "${mapped[1]}" \
  "$(ratio "${mapped[0]}" "${mapped[1]}")" "${mapped[2]}" "$(ratio "${mapped[0]}" "${mapped[2]}")"
printf "$row" "start-up to first frame (ms, mean)" "$tavi_ms" "$floor_ms" "$(ratio "$tavi_ms" "$floor_ms")" \
  "$text_ms" "$(ratio "$tavi_ms" "$text_ms")"
printf "$row" "peak memory (max RSS, KiB, median)" "$tavi_rss" "$floor_rss" "$(ratio "$tavi_rss" "$floor_rss")" \
  "$text_rss" "$(ratio "$tavi_rss" "$text_rss")"
echo "CPU idle 10 s:               $idle_ticks ticks ($((idle_ticks * tick_ms)) ms)"
echo "CPU time attack 10 s:        $attack_ticks ticks ($((attack_ticks * tick_ms)) ms for 100 countdown ticks)"
