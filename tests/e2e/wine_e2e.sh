#!/usr/bin/env bash
# tavi.exe under Wine on a virtual X server with a JIS keyboard: types the A-Z
# drill with real key events (one of them wrong), enters a name in the name
# dialog, leaves the result screen, opens the help with F1 (our HTML document
# through Wine's browser call), types a kana lesson by the physical JIS keys
# (Wine's JIS layout has no kana), shows the runs on the progress screen, closes
# the window from its menu, reads the record file it wrote with the Linux reader
# and checks the history lines it appended.
#
# usage: wine_e2e.sh TAVI_EXE RECORDS_DUMP DATA_DIR OUTPUT_DIR [LINUX_TAVI_ARE]
#
# LINUX_TAVI_ARE, a record file the Linux program wrote, is where the run
# starts from: its entries must come back unchanged beside the new one.
# Screenshots, logs and the record files stay in OUTPUT_DIR.
set -euo pipefail

exe=$1 records_dump=$2 data=$3 out=$4 linux_records=${5:-}
# Typed into the name dialog: kana through Wine's edit box into Shift-JIS,
# "ソ" with 0x5C as its second byte. The kana come from X's kana keymap, which
# carries them (kana_SO, kana_RA): a character the keymap lacks, xdotool types
# by remapping a key, which a busy machine may read with the keymap before.
player=Wineソラ
player_kana=(kana_SO kana_RA)
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine_lib.sh"

start_run
if [ -n "$linux_records" ] && [ -f "$linux_records" ]; then
  cp "$linux_records" "$run/TAVI.ARE"
  "$records_dump" "$run/TAVI.ARE" >"$out/linux-records.txt" || fail "records_dump could not read $linux_records"
else
  echo "note: no record file from the Linux program; only this run's file is read back" >&2
fi

# A stand-in browser: Wine's ShellExecute of a document ends in xdg-open.
mkdir -p "$work/bin"
printf '#!/bin/sh\nprintf "%%s\\n" "$@" >>"%s"\n' "$out/xdg-open.log" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"

# finish_run KEY CAPTION NAME TAG [KANA...]: the drill's last key, held until the name dialog
# is there and on past its auto-repeat delay (a key held since before the dialog
# types nothing into the name); the name entered, its letters from the JIS keymap and
# then the KANA keys from the kana keymap; the result screen; Enter back to the drill
# screen. Screenshots are named after TAG.
finish_run() {
  local key=$1 caption=$2 name=$3 tag=$4 dialog
  shift 4
  xset r on
  xset r rate 200 25
  xdotool keydown "$key"
  dialog=$(wait_for_window 30 "^$caption\$") ||
    { shoot "$out/$tag-end.png"; fail "no name dialog after the last key of $tag (see $out/$tag-end.png)"; }
  sleep 1
  xdotool keyup "$key"
  xset r off
  shoot "$out/$tag-name-dialog.png"
  focus "$dialog"
  xdotool type --delay 80 "$name"
  [ $# -eq 0 ] || type_kana "$@"
  xdotool key Return
  wait_until 30 window_gone "$dialog" || fail "the name dialog of $tag did not close"
  wait_until 30 screen_shows_result "$out/$tag-result.png" ||
    fail "no result screen after $tag (see $out/$tag-result.png)"
  focus "$main"
  xdotool key Return
  wait_until 30 screen_shows_finger_colours "$out/$tag-drill-again.png" ||
    fail "Enter did not bring the drill screen back after $tag (see $out/$tag-drill-again.png)"
}

start_program "$run"
main=$(wait_for_window 60 '^タヴィ$') || fail "the window タヴィ did not appear"
wait_until 30 screen_shows_finger_colours "$out/drill.png" ||
  fail "the keyboard was not drawn in its finger colours (see $out/drill.png)"
focus "$main"

# The A-Z drill, with X struck once where C is expected. The last key ends
# the drill and is held until the name dialog is there.
strike_right a
strike_right b
strike x "$wrong_colour" "$out/wrong-key.png"
for key in c d e f g h i j k l m n o p q r s t u v w x y; do
  strike_right "$key"
done
finish_run z 歴代のアレとして認定 Wine atoz "${player_kana[@]}"

# F1 (there is no TAVI.HLP beside the program): our HTML document in the browser.
xdotool key F1
browser_called() { grep -qxF "file://$run/tavi-help.html" "$out/xdg-open.log" 2>/dev/null; }
wait_until 30 browser_called || fail "F1 did not open tavi-help.html (xdg-open got: $(cat "$out/xdg-open.log" 2>/dev/null))"
focus "$main"

# A kana lesson by the physical keys: the layout types no kana, so each key gives its
# plain character and the program judges by the key drawn for the kana. ｱ ｲ ｰ ﾛ ｯ ｡ ﾞ ﾑ:
# the keys 3, E, yen and ro (by their X key codes 132 and 97: both type "\\"), Shift+Z,
# Shift+period, @ and ].
printf '[Tavi]\r\nKANA6=\xb1\xb2\xb0\xdb\xaf\xa1\xde\xd1\r\n' >"$run/TAVI.INI"
xdotool key alt+t
wait_until 10 menu_open || fail "Alt+T did not open the 練習 menu"
xdotool key k 6
menu_closed() { ! menu_open; }
wait_until 10 menu_closed || fail "the menu stayed open after 仮名 › STEP 6"
kana_keys=(3 e 132 97 shift+z shift+period at)
for key in "${kana_keys[@]}"; do
  strike_right "$key"
done
finish_run bracketright 歴代のソレとして認定 kana kana

# 歴代の記録(&R) › 上達の記録(&P): the run just finished, its mark in the Target colour; Enter goes back.
xdotool key alt+r p
progress_shown() { screen_shows_result "$1" && has_colours "$1" '#5050FF'; }
wait_until 30 progress_shown "$out/progress.png" ||
  fail "上達の記録 did not show the run (see $out/progress.png)"
xdotool key Return
wait_until 30 screen_shows_finger_colours "$out/drill-after-progress.png" ||
  fail "Enter did not leave 上達の記録 (see $out/drill-after-progress.png)"

# 練習(&T), then 終了(&X): the exit command closes the window and writes the records.
xdotool key alt+t
wait_until 10 menu_open || fail "Alt+T did not open the 練習 menu"
shoot "$out/menu.png"
xdotool key x
wait_for_exit 30 || fail "tavi.exe did not end after 終了(&X)"
[ "$exit_status" -eq 0 ] || fail "tavi.exe ended with exit code $exit_status"

# The history: a line for each run, written with the real API's local time and append.
[ -f "$run/TAVI.HIS" ] || fail "tavi.exe wrote no TAVI.HIS"
cp "$run/TAVI.HIS" "$out/TAVI.HIS"
stamp='20[0-9]{2}-[01][0-9]-[0-3][0-9]T[0-2][0-9]:[0-5][0-9]:[0-5][0-9]'
mapfile -t history <"$run/TAVI.HIS"
[ "${#history[@]}" -eq 2 ] &&
  [[ ${history[0]} =~ ^$stamp$'\t'AZ$'\t'26$'\t'0$'\t'[0-9]+$'\t'[0-9]+$'\t'[0-9]+$'\r'$ ]] &&
  [[ ${history[1]} =~ ^$stamp$'\t'K6$'\t'8$'\t'0$'\t'[0-9]+$'\t'[0-9]+$'\t'[0-9]+$'\r'$ ]] ||
  fail "TAVI.HIS is not the A-Z run and the kana lesson: $(cat -A "$run/TAVI.HIS")"

[ -f "$run/TAVI.ARE" ] || fail "tavi.exe wrote no TAVI.ARE"
cp "$run/TAVI.ARE" "$out/TAVI.ARE"
"$records_dump" "$run/TAVI.ARE" >"$out/records.txt" 2>&1 || fail "records_dump could not read the file"
check_new_run "$out/records.txt" "$player"
grep -Eq '^other [0-4] "kana" keys 8 time [0-9]+ misses 0 ' "$out/records.txt" ||
  records_fail "no entry of the kana lesson with 8 keys and no miss" "$out/records.txt"
if [ -f "$out/linux-records.txt" ]; then
  check_kept "$out/linux-records.txt" "$out/records.txt"
fi
echo "wine e2e: all checks passed (screenshots in $out)"
