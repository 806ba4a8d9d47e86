#!/usr/bin/env bash
# A romaji lesson on the Linux trainer under Xvfb: planted in TAVI.INI, typed through in Hepburn,
# then in kunrei with nn, xtu and split kana, each finishing with no miss and its line R1 in
# TAVI.HIS; a second lesson with one wrong letter counts one miss. Every key is checked to have
# arrived and been judged (its face lit) before the next one is struck.
#
# usage: linux_romaji.sh TAVI WORK_DIR
set -euo pipefail

tavi=$1 work=$2
here=$(dirname "$0")
. "$here/linux_common.sh"
. "$here/romaji_lesson.sh"

romaji_settings >"$work/run/TAVI.INI"
start_tavi '^タヴィ$'
find_window '^タヴィ$'
keyboard="$ww"x$((wh * 2 / 5))+$wx+$((wy + wh * 3 / 5))
strip="$ww"x$((wh * 2 / 5))+$wx+$((wy + wh / 10))
# The default colours: Correct 00FFFF, PushKey FF0000, Target 5050FF.
lit() { shot key; [ "$(pixels key "$keyboard" "$1")" -gt 0 ]; }
unlit() { ! lit "$1"; }

# A key held until the trainer has lit it in $2, then released and its face seen plain again.
strike() {
  xdotool keydown "$1"
  wait_for 10 lit "$2" || { xdotool keyup "$1"; fail "the key $1 was not lit in $2"; }
  xdotool keyup "$1"
  wait_for 10 unlit "$2" || fail "the key $1 stayed lit in $2"
}

painted() { shot drill; [ "$(pixels drill "$keyboard" '#E6E6FF')" -gt 0 ]; }
wait_for 10 painted || fail "the keyboard was not drawn"

# choose STEP: ローマ字 › STEP n, seen when the strip changes.
choose() {
  shot before_step
  xdotool key alt+t j "$1"
  started() { shot step; differs before_step step "$strip"; }
  wait_for 10 started || fail "ローマ字 STEP $1 did not start"
}

# type_lesson TAG SHOT KEYS...: every key but the last judged right, a screenshot TAG after the
# first SHOT of them; the last ends the drill in the name dialog, which Esc declines; Enter then
# leaves the result screen.
type_lesson() {
  local tag=$1 at=$2 last=${*: -1} key n=0
  shift 2
  for key in "${@:1:$#-1}"; do
    strike "$key" '#00FFFF'
    n=$((n + 1))
    [ "$n" -ne "$at" ] || shot "$tag"
  done
  result() { shot "$tag-result"; [ "$(pixels "$tag-result" "$keyboard" '#E6E6FF')" -eq 0 ]; }
  decline_name "$last" '歴代のソレとして認定' result painted
}

choose 1
shot romaji_start
type_lesson hepburn 8 "${romaji_hepburn[@]}"  # "kitte" "sha"
type_lesson kunrei 9 "${romaji_kunrei[@]}"    # "kixtute" "si"

choose 2
strike k '#00FFFF'
strike q '#FF0000'
type_rest=("${romaji_with_miss[@]:2}")
type_lesson miss 0 "${type_rest[@]}"

xdotool key alt+t x
expect_exit 0
check_romaji_history "$work/run/TAVI.HIS"
echo "linux romaji e2e: all checks passed (screenshots in $work/shots)"
