#!/usr/bin/env bash
# A romaji lesson on tavi.exe under Wine: planted in TAVI.INI, typed through in Hepburn (entered in
# the その他 table), then in kunrei with nn, xtu and split kana, each with no miss and its line R1 in
# TAVI.HIS; a second lesson with one wrong letter counts one miss. Every key is checked to have
# arrived and been judged (its face lit) before the next one is struck.
#
# usage: wine_romaji.sh TAVI_EXE RECORDS_DUMP DATA_DIR OUTPUT_DIR
set -euo pipefail

exe=$1 records_dump=$2 data=$3 out=$4
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine_lib.sh"
. "$here/romaji_lesson.sh"

start_run
romaji_settings >"$run/TAVI.INI"
start_program "$run"
main=$(wait_for_window 60 '^タヴィ$') || fail "the window タヴィ did not appear"
wait_until 30 screen_shows_finger_colours "$out/drill.png" ||
  fail "the keyboard was not drawn in its finger colours (see $out/drill.png)"
focus "$main"

# choose STEP: ローマ字 › STEP n through the menu, seen when the window's picture changes.
choose() {
  step=$1
  shoot_main "$out/before-step$step.png"
  xdotool key alt+t
  wait_until 10 menu_open || fail "Alt+T did not open the 練習 menu"
  xdotool key j "$step"
  menu_closed() { ! menu_open; }
  wait_until 10 menu_closed || fail "the menu stayed open after ローマ字 › STEP $step"
  changed() {
    shoot_main "$out/step$step.png"
    ! compare -metric AE "$out/before-step$step.png" "$out/step$step.png" null: >/dev/null 2>&1
  }
  wait_until 20 changed || fail "ローマ字 STEP $step did not start"
}

# type_lesson TAG SHOT NAME KEYS...: every key but the last judged right, a screenshot TAG after
# the first SHOT of them; the last ends the drill in the name dialog, which takes NAME ("-": Esc
# declines); Enter then leaves the result screen.
type_lesson() {
  local tag=$1 at=$2 name=$3 last=${*: -1} key n=0 dialog
  shift 3
  for key in "${@:1:$#-1}"; do
    strike_right "$key"
    n=$((n + 1))
    [ "$n" -ne "$at" ] || shoot_main "$out/$tag.png"
  done
  xdotool keydown "$last"
  dialog=$(wait_for_window 30 '^歴代のソレとして認定$') || fail "no name dialog after $tag"
  xdotool keyup "$last"
  focus "$dialog"
  if [ "$name" = - ]; then
    xdotool key Escape
  else
    xdotool type --delay 80 "$name"
    xdotool key Return
  fi
  wait_until 30 window_gone "$dialog" || fail "the name dialog of $tag did not close"
  wait_until 30 screen_shows_result "$out/$tag-result.png" || fail "no result screen after $tag"
  focus "$main"
  xdotool key Return
  wait_until 30 screen_shows_finger_colours "$out/$tag-again.png" ||
    fail "Enter did not bring the drill screen back after $tag"
}

choose 1
type_lesson hepburn 8 romaji "${romaji_hepburn[@]}"  # "kitte" "sha"
type_lesson kunrei 9 - "${romaji_kunrei[@]}"         # "kixtute" "si"

choose 2
strike_right k
strike q "$wrong_colour" "$out/miss.png"
type_rest=("${romaji_with_miss[@]:2}")
type_lesson miss 0 - "${type_rest[@]}"

xdotool key alt+t
wait_until 10 menu_open || fail "Alt+T did not open the 練習 menu"
xdotool key x
wait_for_exit 30 || fail "tavi.exe did not end after 終了(&X)"

cp "$run/TAVI.HIS" "$out/TAVI.HIS" || fail "tavi.exe wrote no TAVI.HIS"
check_romaji_history "$run/TAVI.HIS"
"$records_dump" "$run/TAVI.ARE" >"$out/records.txt" 2>&1 || fail "records_dump could not read TAVI.ARE"
grep -Eq "^other [0-4] \"romaji\" keys ${#romaji_hepburn[@]} time [0-9]+ misses 0 " "$out/records.txt" ||
  records_fail "no entry of the Hepburn run in the その他 table" "$out/records.txt"
echo "wine romaji e2e: all checks passed (screenshots in $out)"
