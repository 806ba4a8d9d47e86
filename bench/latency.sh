#!/usr/bin/env bash
# Keystroke-to-pixel latency of the desktop program beside the Qt floor (bench/latency/keystroke_floor.cpp),
# in one private Xvfb: both programs open side by side, the probe (bench/latency/latency_probe.cpp) presses
# keys with XTest in each in turn and times each press until XDamage reports the top half redrawn. At
# 640x480 and at 1920x1080, 10 rounds per program each: 500 right and 200 wrong keys in the trainer,
# 700 in the floor. Prints median, 99th percentile and worst in milliseconds, the CPU time of each
# program per key, and the trainer's
# resident memory at its first window, after the keys and after 60 visits of other screens.
#
# usage: bench/latency.sh [BUILD_DIR]   (default: build)
#   ROUNDS=n      rounds per program and size (default 10, 70 keys each)
#   KEYS=n        keys per round (default 70, at most 320: five right ones in seven walk the lesson)
#   TAVI=program  the trainer to measure (default BUILD_DIR/tavi), e.g. an older build
#   SIZES="WxH ..." the window sizes (default "640x480 1920x1080")
#   PROFILE=dir   also record perf profiles of the trainer, the floor and Xvfb into dir, WxH-tavi.perf,
#                 WxH-floor.perf and WxH-xvfb.perf for each size; PERF_OPTIONS replaces "-g -F 4000" (e.g. "--call-graph dwarf -F 1000")
#   CALLGRIND=file run the trainer under callgrind and write what it ran during the keys (one size) to file;
#                 the memory visits are left out. bench/instructions.sh makes a per-key profile of two such runs.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
tavi=${TAVI:-$build/tavi}
floor=$build/bench/latency/qt_keystroke_floor
probe=$build/bench/latency/latency_probe
rounds=${ROUNDS:-10}
for program in "$tavi" "$floor" "$probe"; do
  [ -x "$program" ] || { echo "missing $program: build the tavi, qt_keystroke_floor and latency_probe targets" >&2; exit 1; }
done
for tool in Xvfb xdotool setxkbmap xdpyinfo; do
  command -v "$tool" >/dev/null || { echo "missing $tool" >&2; exit 1; }
done

# ---- a private X server with the JIS keymap ---------------------------------------------------
source "$root/bench/private_x.sh"

# ---- the sample settings with a lesson of letters long enough for a round -----------------------
lesson=$(printf 'fjdkslaghrueiwoqptyvmbncxz%.0s' {1..9} | cut -c1-234)
cp "$root"/data/*.wav "$work/run/"
LC_ALL=C sed "s/^ALPH1=.*/ALPH1=$lesson\r/" "$root/data/TAVI.INI" >"$work/run/TAVI.INI"

# ---- both programs ---------------------------------------------------------------------------
launcher=()
[ -n "${CALLGRIND:-}" ] && launcher=(valgrind --tool=callgrind --callgrind-out-file="$CALLGRIND")
(cd "$work/run" && exec "${launcher[@]}" "$tavi") >"$work/tavi.log" 2>&1 &
tavi_pid=$!
children+=($tavi_pid)
"$floor" >"$work/floor.log" 2>&1 &
floor_pid=$!
children+=($floor_pid)
tavi_window=$(timeout $([ -n "${CALLGRIND:-}" ] && echo 300 || echo 20) xdotool search --sync --onlyvisible --name '^タヴィ$' | head -n1)
floor_window=$(timeout 20 xdotool search --sync --onlyvisible --name '^keystroke floor$' | head -n1)
memory() {  # what: the trainer's resident and peak resident memory now
  awk -v what="$1" '/^VmRSS/ {rss = $2} /^VmHWM/ {peak = $2} END {printf "memory %-34s %7d KiB resident, %7d KiB peak\n", what, rss, peak}' \
    "/proc/$tavi_pid/status"
}
sleep 1
memory "at the first window"

echo "size       program  keys   count    median       p99     worst   (ms, $rounds rounds of ${KEYS:-70} keys)"
for size in ${SIZES:-640x480 1920x1080}; do
  recording=()
  if [ -n "${PROFILE:-}" ]; then
    mkdir -p "$PROFILE"
    perf record -q ${PERF_OPTIONS:--g -F 4000} -o "$PROFILE/$size-tavi.perf" -p "$tavi_pid" 2>/dev/null &
    recording+=($!)
    perf record -q ${PERF_OPTIONS:--g -F 4000} -o "$PROFILE/$size-xvfb.perf" -p "$xvfb_pid" 2>/dev/null &
    recording+=($!)
    perf record -q ${PERF_OPTIONS:--g -F 4000} -o "$PROFILE/$size-floor.perf" -p "$floor_pid" 2>/dev/null &
    recording+=($!)
    sleep 1
  fi
  [ -n "${CALLGRIND:-}" ] && callgrind_control -z "$tavi_pid" >/dev/null
  "$probe" "$tavi_window" "$floor_window" "${size%x*}" "${size#*x}" "$lesson" "$rounds" "$tavi_pid" "$floor_pid"
  [ -n "${CALLGRIND:-}" ] && { callgrind_control -d "$tavi_pid" >/dev/null; exit 0; }
  for pid in "${recording[@]}"; do kill -INT "$pid"; wait "$pid" || true; done
  memory "after the keys at $size"
done

# Other screens and back, each twice 15 times: the hall of fame (Alt+R, A) and the version (Alt+H, A).
xdotool windowraise "$tavi_window"
xdotool windowfocus --sync "$tavi_window"
visit() {
  for _ in $(seq 15); do
    for menu in "alt+r a" "alt+h a"; do
      xdotool key --delay 100 $menu
      sleep 0.2
      xdotool key Return
      sleep 0.2
    done
  done
}
visit
memory "after 30 screen visits"
visit
memory "after 60 screen visits"
