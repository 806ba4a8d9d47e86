#!/usr/bin/env bash
# Keystrokes under load: with one busy loop per core, the A-Z drill typed with short key holds
# (xdotool type --delay 12), RUNS times in the Linux program and RUNS times in tavi.exe under Wine,
# each in a fresh folder with the sample settings. A run counts when every letter reached the
# program's window (as xev saw the key events there), the name dialog showed and TAVI.HIS holds
# the run with 26 keys and 0 misses. Prints a line per run and the count of runs that counted.
#
# usage: bench/keystroke_load.sh [BUILD_DIR]   (default: build)
#   RUNS=n               runs per program (default 5)
#   PLATFORMS="linux wine"  which programs (default both)
#   LOAD=0               no busy loops
#   TAVI=program         the Linux trainer (default BUILD_DIR/tavi)
#   TAVI_EXE=program     the Windows trainer (default build-windows/tavi.exe)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
tavi=${TAVI:-$build/tavi}
exe=${TAVI_EXE:-$root/build-windows/tavi.exe}
runs=${RUNS:-5}
platforms=${PLATFORMS:-linux wine}
fail() {
  echo "keystroke load: $*" >&2
  exit 1
}
for tool in Xvfb xdotool xev setxkbmap xdpyinfo import convert; do
  command -v "$tool" >/dev/null || fail "missing $tool"
done

source "$root/bench/private_x.sh"
poll() {  # SECONDS COMMAND...: true as soon as COMMAND succeeds
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

if [[ " $platforms " == *" wine "* ]]; then
  [ -f "$exe" ] || fail "no $exe (build the Windows program, or PLATFORMS=linux)"
  . "$root/tools/wine_prefix.sh"
  wine_programs
  japanese_locale "$work/locale"
  export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  make_prefix "$work/wineboot.log"
  stop_wine() { timeout 20 "$wineserver" -k >/dev/null 2>&1 || true; cleanup; }
  trap stop_wine EXIT
fi

if [ "${LOAD:-1}" != 0 ]; then
  for _ in $(seq "$(nproc)"); do
    sh -c 'while :; do :; done' &
    children+=($!)
  done
  echo "load: $(nproc) busy loops"
fi

drill_drawn() { import -window "$1" "$2" && convert "$2" -unique-colors txt:- | grep -q '#E6E6FF'; }
new_window() {  # the visible window named タヴィ that is not in $1
  xdotool search --onlyvisible --name '^タヴィ$' 2>/dev/null | grep -vxF -f <(printf '%s\n' $1 0) | head -n1
}
dialog_shown() { xdotool search --onlyvisible --name '^歴代のアレとして認定$' >/dev/null 2>&1; }
history_written() { [ -s "$1/TAVI.HIS" ]; }
xev_saw() { grep -q "$2" "$1"; }

# one_run PLATFORM N: prints one line and answers whether the run counted.
one_run() {
  local platform=$1 n=$2 folder=$work/$1-$2 before window program xev_pid typed=0 dialog=no line=none
  mkdir -p "$folder"
  cp "$root/data/TAVI.INI" "$folder/"
  [ "$platform" = wine ] && cp "$exe" "$folder/tavi.exe"
  before=$(xdotool search --onlyvisible --name '^タヴィ$' 2>/dev/null || true)
  if [ "$platform" = linux ]; then
    (cd "$folder" && exec "$tavi") >"$folder/program.log" 2>&1 &
  else
    (cd "$folder" && exec env "${wine_env[@]}" "$wine" tavi.exe) >"$folder/program.log" 2>&1 &
  fi
  program=$!
  found() { window=$(new_window "$before") && [ -n "$window" ]; }
  poll 120 found || fail "$platform run $n: no window"
  poll 60 drill_drawn "$window" "$folder/drill.png" || fail "$platform run $n: the drill screen was not drawn"
  xdotool mousemove 0 0  # the pointer off the window: the keys go to the focus window itself
  xdotool windowfocus --sync "$window"
  # xev beside the program on its window: what reached it. Shift alone, which no drill key is,
  # tells when xev is listening.
  xev -id "$window" -event keyboard >"$folder/xev.txt" 2>&1 &
  xev_pid=$!
  listening() { xdotool key shift; xev_saw "$folder/xev.txt" Shift_L; }
  poll 30 listening || fail "$platform run $n: xev saw no key"
  xdotool type --delay 12 abcdefghijklmnopqrstuvwxyz
  poll 60 dialog_shown && dialog=yes
  typed=$(grep -Eo 'keysym 0x[0-9a-f]+, [a-z]\)' "$folder/xev.txt" | sort -u | wc -l)
  kill "$xev_pid" 2>/dev/null || true
  wait "$xev_pid" 2>/dev/null || true
  if [ "$dialog" = yes ] && poll 20 history_written "$folder"; then
    line=$(tr -d '\r' <"$folder/TAVI.HIS" | awk -F'\t' 'NR == 1 { print "keys " $3 " misses " $5 " time " $6 " ms" }')
  fi
  kill "$program" 2>/dev/null || true
  wait "$program" 2>/dev/null || true
  [ "$platform" = wine ] && { timeout 20 "$wineserver" -k >/dev/null 2>&1 || true; }
  echo "$platform run $n: $typed/26 letters reached the window, name dialog: $dialog, TAVI.HIS: $line"
  [ "$typed" -eq 26 ] && [ "$dialog" = yes ] && [[ $line == "keys 26 misses 0 "* ]]
}

for platform in $platforms; do
  good=0
  for n in $(seq "$runs"); do
    if one_run "$platform" "$n"; then good=$((good + 1)); fi
  done
  echo "$platform: $good of $runs runs reached the name dialog with 0 misses"
done
