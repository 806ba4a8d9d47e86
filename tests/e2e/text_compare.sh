#!/usr/bin/env bash
# The Linux program's texts against tavi.exe's under Wine, which draws them as
# Windows does: both at the same client size, the same A-Z run typed into
# each at the same pace, then the drill strip, the result screen, the A-Z hall of
# fame and the version screen; every text line's ink box must agree in width and
# height.
# The Linux program then runs again at QT_SCALE_FACTOR=2 on the records of its
# first run, at twice the client size: its hall of fame and version screen
# must be the 1x ones enlarged.
#
# usage: text_compare.sh TAVI TAVI_EXE DATA_DIR OUTPUT_DIR RECORDS_DUMP
set -euo pipefail

tavi=$(realpath "$1") exe=$2 data=$3 out=$4 records_dump=${5:-}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine_lib.sh"

if [ ! -f "$exe" ]; then
  echo "text compare: skipped, no $exe (build the Windows program: ./test.sh does)" >&2
  exit 77
fi
[ -n "$records_dump" ] && [ -x "$records_dump" ] || fail "records_dump is not built"
rm -rf "$out"
mkdir -p "$out"
start_session "$out"
export XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
lines=$here/ink_lines.py

# One key every 460 ms: 2.26 keys a second, in the middle of the band of one rank (2 to 2.5), so
# that both programs show the same title and comment. A busy machine can still delay keys out of
# the band: the run is then typed again (in_band).
key_interval_ns=460000000

shoot_window() {
  timeout 20 import -window "$main" "$out/$1.png"
}

# The screens compared are the window colour with dark text: the version screen is. Its white
# spans the window's width, so the white of a drop-down menu still open is not taken for it.
version_screen_shown() {
  local client_width shot_width
  shoot_window "$1" || return 1
  client_width=$(python3 "$lines" client "$out/$1.png" | cut -d' ' -f3)
  shot_width=$(identify -format '%w' "$out/$1.png")
  [ "$client_width" -ge $((shot_width * 9 / 10)) ]
}

start_linux() {
  local run=$1
  shift
  # In tavi.exe's Japanese locale, as a Japanese user runs it (Qt then names the fonts in Japanese).
  (cd "$run" && exec env "${wine_env[@]}" QT_QPA_PLATFORM=xcb "$@" "$tavi") >"$out/$(basename "$run").log" 2>&1 &
  program_pid=$!
}

# type_alphabet: a to z on a fixed clock, each with a short hold; z stays down.
type_alphabet() {
  local start key i=0
  start=$(date +%s%N)
  for key in a b c d e f g h i j k l m n o p q r s t u v w x y z; do
    while [ "$(date +%s%N)" -lt $((start + i * key_interval_ns)) ]; do sleep 0.01; done
    xdotool keydown "$key"
    [ "$key" = z ] && break
    sleep 0.1
    xdotool keyup "$key"
    i=$((i + 1))
  done
}

# in_band RECORDS: taro's run in the record file RECORDS is in the band of the rank its keys are
# timed for, 2 to 2.5 keys a second, where both programs show the same title and comment.
in_band() {
  local time
  time=$("$records_dump" "$1" | awk '$1 == "atoz" && $3 == "\"taro\"" { print $7; exit }')
  [ -n "$time" ] && [ "$time" -gt 0 ] && [ $((26000000 / time)) -ge 2000 ] && [ $((26000000 / time)) -lt 2500 ]
}

pixels_of() {
  convert "$1" rgb:- | md5sum
}

# settled NAME [BEFORE]: shoots the main window as NAME until two shots in a row agree and
# differ from the shot BEFORE: the screen asked for is drawn.
settled() {
  local last="" now before=""
  [ -z "${2:-}" ] || before=$(pixels_of "$out/$2.png")
  for _ in $(seq 100); do
    shoot_window "$1" || return 1
    now=$(pixels_of "$out/$1.png")
    [ "$now" = "$last" ] && [ "$now" != "$before" ] && return 0
    last=$now
    sleep 0.2
  done
  fail "the screen $1 did not settle (see $out/$1.png)"
}

# run_screens NAME: the main window is $main, on the version screen; the A-Z run, its result,
# the hall of fame, the version screen, each shot as NAME-SCREEN.png.
run_screens() {
  local name=$1 dialog
  focus "$main"
  xdotool key Return  # from the version screen back to the drill
  wait_until 30 screen_shows_finger_colours "$out/$name-drill.png" || fail "$name: no drill screen"
  type_alphabet
  dialog=$(wait_for_window 30 '^歴代のアレとして認定$') || fail "$name: no name dialog after the A-Z run"
  xdotool keyup z
  shoot "$out/$name-name-dialog.png"
  focus "$dialog"
  xdotool type --delay 60 taro
  xdotool key Return
  wait_until 30 window_gone "$dialog" || fail "$name: the name dialog did not close"
  focus "$main"
  wait_until 30 screen_shows_result "$out/$name-result.png" || fail "$name: no result screen"
  settled "$name-result"
  xdotool key Return
  wait_until 30 screen_shows_finger_colours "$out/$name-drill-again.png" || fail "$name: no drill screen after the result"
  xdotool key alt+r z
  settled "$name-hall" "$name-drill-again"
  xdotool key alt+h a
  settled "$name-version" "$name-hall"
}

# show_version NAME WHO: waits for the started program's window (main), opens the version screen
# and sets width and height to its client size.
show_version() {
  main=$(wait_for_window 60 '^タヴィ$') || fail "the window タヴィ of $2 did not appear"
  focus "$main"
  xdotool key alt+h a
  wait_until 30 version_screen_shown "$1-size" || fail "$2 did not show its version screen (see $out/$1-size.png)"
  settled "$1-size"
  read -r _ _ width height < <(python3 "$lines" client "$out/$1-size.png")
}

# geometry WINDOW: x y width height on the screen.
geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
    /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }'
}

# fit_client WIDTH HEIGHT NAME: the main window resized for a client of that size, its version
# screen drawn again.
fit_client() {
  local outer_width outer_height
  read -r outer_width outer_height < <(xdotool getwindowgeometry "$main" | awk '/Geometry/ { sub("x", " ", $2); print $2 }')
  xdotool windowmove "$main" 0 0  # the whole window on the screen, where the shots see it
  xdotool windowsize "$main" $((outer_width + $1 - width)) $((outer_height + $2 - height))
  settled "$3-resized" "$3-size"
}

# ---- tavi.exe under Wine: its client size is the one both run at ----
# A run the load pushed out of the band is typed again, in a fresh folder, twice at most.
wine_run=$work/wine
for attempt in 1 2 3; do
  rm -rf "$wine_run"
  mkdir -p "$wine_run"
  cp "$exe" "$wine_run/tavi.exe"
  cp "$data/TAVI.INI" "$wine_run/"
  start_program "$wine_run"
  show_version wine tavi.exe
  client_width=$width client_height=$height
  run_screens wine
  xdotool key alt+t x
  wait_for_exit 30 || fail "tavi.exe did not end after 終了(&X)"
  in_band "$wine_run/TAVI.ARE" && break
  echo "attempt $attempt: tavi.exe's run is out of its rank's band: $("$records_dump" "$wine_run/TAVI.ARE" | grep '^atoz')" >&2
  [ "$attempt" -lt 3 ] || fail "the load kept tavi.exe's run out of its rank's band"
done

# ---- the Linux program, resized to the same client ----
linux_run=$work/linux
for attempt in 1 2 3; do
  rm -rf "$linux_run"
  mkdir -p "$linux_run"
  cp "$data/TAVI.INI" "$linux_run/"
  start_linux "$linux_run"
  show_version linux "the Linux program"
  fit_client "$client_width" "$client_height" linux
  run_screens linux
  xdotool key alt+t x
  wait_until 30 program_ended || fail "the Linux program did not end after 終了(&X)"
  in_band "$linux_run/TAVI.ARE" && break
  echo "attempt $attempt: the Linux program's run is out of its rank's band: $("$records_dump" "$linux_run/TAVI.ARE" | grep '^atoz')" >&2
  [ "$attempt" -lt 3 ] || fail "the load kept the Linux program's run out of its rank's band"
done

status=0
# The drill screen above its keyboard (the top 38 % of the client): the counter and the letter.
for screen in drill:0.38 result:1 hall:1 version:1; do
  python3 "$lines" compare "$out/wine-${screen%:*}.png" "$out/linux-${screen%:*}.png" 1 \
    "$out/wine-version.png" "$out/linux-version.png" "${screen#*:}" >"$out/${screen%:*}.txt" || status=1
  cat "$out/${screen%:*}.txt"
done
[ "$status" -eq 0 ] || fail "the Linux program's text lines differ from tavi.exe's (see above and $out)"

# ---- the Linux program at twice the scale, on the records of its run ----
scaled_run=$work/scaled
mkdir -p "$scaled_run"
cp "$data/TAVI.INI" "$linux_run/TAVI.ARE" "$scaled_run/"
start_linux "$scaled_run" QT_SCALE_FACTOR=2
show_version scaled "the Linux program at scale 2"
fit_client $((2 * client_width)) $((2 * client_height)) scaled
cp "$out/scaled-resized.png" "$out/scaled-version.png"
# The time dialog: centred on the main window (within a few pixels of the frame) and on the screen.
xdotool key alt+s t
dialog=$(wait_for_window 10 '^タイマーの設定$') || fail "no time dialog at scale 2"
shoot "$out/scaled-time-dialog.png"
read -r mx my mw mh < <(geometry "$main")
read -r dx dy dw dh < <(geometry "$dialog")
[ $((2 * dx + dw - 2 * mx - mw)) -le 8 ] && [ $((2 * dx + dw - 2 * mx - mw)) -ge -8 ] &&
  [ $((2 * dy + dh - 2 * my - mh)) -le 80 ] && [ $((2 * dy + dh - 2 * my - mh)) -ge -8 ] ||
  fail "the time dialog at $dx,$dy ${dw}x$dh is not centred on the window at $mx,$my ${mw}x$mh"
[ "$dx" -ge 0 ] && [ "$dy" -ge 0 ] && [ $((dx + dw)) -le 1280 ] && [ $((dy + dh)) -le 960 ] ||
  fail "the time dialog at $dx,$dy ${dw}x$dh is not inside the screen"
focus "$dialog"
xdotool key Escape
wait_until 10 window_gone "$dialog" || fail "Esc did not close the time dialog"
focus "$main"
xdotool key alt+r z
settled scaled-hall scaled-version
xdotool key alt+t x
wait_until 30 program_ended || fail "the Linux program at scale 2 did not end after 終了(&X)"
for screen in hall version; do
  python3 "$lines" compare "$out/linux-$screen.png" "$out/scaled-$screen.png" 2 \
    "$out/linux-version.png" "$out/scaled-version.png" >"$out/scaled-$screen.txt" || status=1
  cat "$out/scaled-$screen.txt"
done
[ "$status" -eq 0 ] || fail "at scale 2 the text lines are not those of scale 1 enlarged (see above and $out)"
echo "text compare: all lines agree (screenshots in $out)"
