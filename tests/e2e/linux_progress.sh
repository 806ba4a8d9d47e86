#!/usr/bin/env bash
# The history across two starts of the Linux trainer: two A-Z runs and a lesson each add a line to
# TAVI.HIS; after a restart 上達の記録 draws the A-Z runs, Down shows the lesson, and the screen is
# drawn again at 1920 x 1080.
#
# usage: linux_progress.sh TAVI DATA_DIR WORK_DIR
set -euo pipefail

tavi=$1 data=$2 work=$3
xvfb_screen=2560x1440x24
. "$(dirname "$0")/linux_common.sh"

# A short first 英数 lesson; the rest of the settings are the defaults (Target 5050FF).
printf '[Tavi]\r\nALPH1=fjdksla;\r\n' >"$work/run/TAVI.INI"

start() {
  start_tavi '^タヴィ$'
  find_window '^タヴィ$'
  keyboard="$ww"x$((wh * 2 / 5))+$wx+$((wy + wh * 3 / 5))
  wait_for 10 drill_shown || fail "the keyboard was not drawn"
}
# The drill screen has its keyboard; the result screen covers it.
drill_shown() { shot drill; [ "$(pixels drill "$keyboard" '#E6E6FF')" -gt 0 ]; }
result_shown() { shot result; [ "$(pixels result "$keyboard" '#E6E6FF')" -eq 0 ]; }
lines() { [ -f "$work/run/TAVI.HIS" ] && wc -l <"$work/run/TAVI.HIS" || echo 0; }

# ---- first start: two A-Z runs and the lesson --------------------------------------------------
start
for run in 1 2; do
  for key in a b c d e f g h i j k l m n o p q r s t u v w x y; do press "$key"; done
  decline_name z '歴代のアレとして認定' result_shown drill_shown  # the tables are empty
  has_lines() { [ "$(lines)" -eq "$run" ]; }
  wait_for 5 has_lines || fail "TAVI.HIS holds $(lines) lines after run $run"
done
choose t a 1
counter=120x$((wh / 10))+$((wx + ww - 120))+$wy
lesson_shown() { shot lesson; differs drill lesson "$counter"; }  # 0/26 became 0/8
wait_for 10 lesson_shown || fail "英数 STEP 1 did not start"
for key in f j d k s l a; do press "$key"; done
decline_name semicolon '歴代のソレとして認定' result_shown drill_shown
xdotool key alt+t x
expect_exit 0

stamp='20[0-9]{2}-[01][0-9]-[0-3][0-9]T[0-2][0-9]:[0-5][0-9]:[0-5][0-9]'
tab=$'\t'
mapfile -t history <"$work/run/TAVI.HIS"
[ "${#history[@]}" -eq 3 ] || fail "TAVI.HIS holds ${#history[@]} lines, expected 3"
for i in 0 1; do
  [[ ${history[$i]} =~ ^$stamp${tab}AZ${tab}26${tab}0${tab}0${tab}[0-9]+${tab}[0-9]+$'\r'$ ]] ||
    fail "line $((i + 1)) is no A-Z run: ${history[$i]}"
done
[[ ${history[2]} =~ ^$stamp${tab}A1${tab}8${tab}0${tab}0${tab}[0-9]+${tab}[0-9]+$'\r'$ ]] ||
  fail "line 3 is no 英数 STEP 1 run: ${history[2]}"

# ---- second start: the progress screen ---------------------------------------------------------
start
xdotool windowsize "$window" 640 480
sized() { [ "$(xwininfo -id "$window" | awk '/Width:/ {w=$NF} /Height:/ {h=$NF} END {print w "x" h}')" = 640x480 ]; }
wait_for 5 sized || fail "the window did not take 640x480"
client=640x440+$wx+$((wy + 40))  # below the menu bar
shot drill
choose r p
# The screen covers the keyboard.
atoz_shown() { shot progress_atoz_640x480; [ "$(pixels progress_atoz_640x480 "$client" '#E6E6FF')" -eq 0 ]; }
wait_for 5 atoz_shown || fail "上達の記録 did not show"
[ "$(pixels progress_atoz_640x480 "$client" '#5050FF')" -ge 18 ] || fail "no marks of the two A-Z runs"
xdotool key Down
lesson_shown() { shot progress_lesson_640x480; differs progress_atoz_640x480 progress_lesson_640x480 "$client"; }
wait_for 5 lesson_shown || fail "Down did not show the lesson"
[ "$(pixels progress_lesson_640x480 "$client" '#5050FF')" -ge 9 ] || fail "no mark of the lesson run"
xdotool key Down
back_to_atoz() { shot progress_atoz_again; ! differs progress_atoz_640x480 progress_atoz_again "$client"; }
wait_for 5 back_to_atoz || fail "a second Down did not come back to A to Z"

# 1920 x 1080: the later of the two runs lies three quarters across, past the old width.
xdotool windowsize "$window" 1920 1080
resized() {
  shot progress_atoz_1920x1080
  [ "$(pixels progress_atoz_1920x1080 800x1000+$((wx + 1200))+$((wy + 40)) '#5050FF')" -ge 9 ]
}
wait_for 5 resized || fail "the screen was not drawn again at 1920x1080"
xdotool key Down
big_lesson() { shot progress_lesson_1920x1080; differs progress_atoz_1920x1080 progress_lesson_1920x1080 1920x1000+$wx+$((wy + 40)); }
wait_for 5 big_lesson || fail "Down did not show the lesson at 1920x1080"
press Return
back_to_drill() { shot drill_1920x1080; [ "$(pixels drill_1920x1080 1920x1000+$wx+$((wy + 40)) '#E6E6FF')" -gt 0 ]; }
wait_for 5 back_to_drill || fail "Enter did not bring back the drill screen"
xdotool key alt+t x
expect_exit 0
echo "linux progress e2e: all checks passed (screenshots in $work/shots)"
