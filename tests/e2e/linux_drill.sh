#!/usr/bin/env bash
# The Linux trainer under Xvfb with the JIS keymap: a right key lights its
# face, a wrong key lights the struck and the expected key, the A-Z run ends
# in the name dialog, the result, hall-of-fame and graph screens show, a kana
# lesson takes X's kana keys, the time dialog answers a bad number with a
# message box and Esc cancels it, F1 opens help, the exit command closes the
# program with code 0, and TAVI.ARE holds the run.
#
# usage: linux_drill.sh TAVI RECORDS_DUMP DATA_DIR WORK_DIR   (RECORDS_DUMP may be "")
set -euo pipefail

tavi=$1 dump=$2 data=$3 work=$4
. "$(dirname "$0")/linux_common.sh"

cp "$data/TAVI.INI" "$data"/*.wav "$work/run/"
start_tavi '^タヴィ$'
find_window '^タヴィ$'
[ "$ww" -eq 640 ] && [ "$wh" -eq 480 ] && [ "$wx" -eq 320 ] && [ "$wy" -eq 240 ] ||
  fail "window at $wx,$wy size ${ww}x$wh, expected a quarter of the screen in from the corner and half its size"
# The window manager's icon: icon 102's 32 x 32 and 16 x 16 pictures.
icon=$(xprop -id "$window" _NET_WM_ICON) || fail "xprop could not read the window's icon"
grep -q 'Icon (32 x 32)' <<<"$icon" && grep -q 'Icon (16 x 16)' <<<"$icon" ||
  fail "the window has no 32 x 32 and 16 x 16 icon: ${icon:0:200}"

# Regions of the window: the strip is the upper part below the menu bar, the keyboard the lower half.
strip="$ww"x$((wh * 3 / 10))+$wx+$((wy + wh / 10))
keyboard="$ww"x$((wh * 2 / 5))+$wx+$((wy + wh * 3 / 5))
counter=120x$((wh / 10))+$((wx + ww - 120))+$wy

expect_colour() {  # shot region colour what
  local n
  n=$(pixels "$1" "$2" "$3")
  [ "$n" -gt 0 ] || fail "$4: no $3 pixels in $1"
}
expect_no_colour() {
  local n
  n=$(pixels "$1" "$2" "$3")
  [ "$n" -eq 0 ] || fail "$4: $n pixels of $3 in $1"
}

# The sample settings: finger colours Pos1..Pos4, Target 5050FF, PushKey FF0000, Correct 00FFFF.
pos_colours=('#E6E6FF' '#FFE6E6' '#FFFFE6' '#E6FFFF')
strip_painted() { shot drill; [ "$(pixels drill "$keyboard" '#E6E6FF')" -gt 0 ]; }
wait_for 10 strip_painted || fail "the keyboard was not drawn"
for colour in "${pos_colours[@]}"; do expect_colour drill "$keyboard" "$colour" "finger colours"; done
expect_no_colour drill "$keyboard" '#00FFFF' "before the first key"

# ---- a right key: its face in the Correct colour while it is held; its auto-repeats are not judged ----
xset r rate 100 50  # repeats after 100 ms, 50 a second
xdotool keydown a
correct_fill() { shot key_a; [ "$(pixels key_a "$keyboard" '#00FFFF')" -gt 0 ]; }
wait_for 5 correct_fill || fail "the A key did not light up in the Correct colour"
sleep 0.4
shot key_a_repeated
expect_no_colour key_a_repeated "$strip" '#FF0000' "auto-repeats of the held A key were judged"
xdotool keyup a
xset r rate 660 25
differs drill key_a "$counter" || fail "the counter did not change after the first key"

# ---- a wrong key: the struck key in PushKey, the expected one in Target, the strip in PushKey ----
xdotool keydown q
miss_shown() { shot miss; [ "$(pixels miss "$keyboard" '#5050FF')" -gt 0 ]; }
wait_for 5 miss_shown || fail "the expected key did not light up after a wrong key"
expect_colour miss "$keyboard" '#FF0000' "the struck wrong key"
[ "$(pixels miss "$strip" '#FF0000')" -gt $((ww * wh / 10)) ] || fail "the strip did not turn to the PushKey colour"
xdotool keyup q
miss_gone() { shot after_miss; [ "$(pixels after_miss "$strip" '#FF0000')" -eq 0 ]; }
wait_for 5 miss_gone || fail "the miss highlight stayed after the key-up"

# ---- the rest of the alphabet, the name dialog ------------------------------------------------
for key in b c d e f g h i j k l m n o p q r s t u v w x y; do press "$key"; done
# The last key is held until the dialog shows and on past its auto-repeat delay: a key held since
# before the dialog types nothing into the name, however long a busy machine takes to show it.
xdotool keydown z
dialog=$(timeout 20 xdotool search --sync --name '^歴代のアレとして認定$' | head -n1) ||
  fail "no name dialog after the last letter"
sleep 1
xdotool keyup z
wait_for 10 takes_keyboard "$dialog" || fail "the name dialog did not take the keyboard"
shot naming
# 32 bytes in CP932: the edit control keeps whole characters within the
# program's limit of 31 bytes, so the last ア goes. The kana come from X's kana
# keymap, which carries them: a character the keymap lacks, xdotool types by
# remapping a key, and on a busy machine the program may read that key with the
# keymap of the moment before and type nothing.
xdotool type --delay 80 taro
type_kana kana_A kana_A kana_A kana_A kana_A kana_A kana_A kana_A kana_A kana_A kana_A kana_A kana_A kana_A
xdotool key Return
dialog_gone() { ! xdotool search --name '^歴代のアレとして認定$' >/dev/null; }
wait_for 10 dialog_gone || fail "the name dialog stayed open after Enter"

# ---- the result, hall-of-fame and graph screens -------------------------------------------------
result_shown() { shot result; [ "$(pixels result "$keyboard" '#E6E6FF')" -eq 0 ]; }
wait_for 5 result_shown || fail "the result screen did not replace the keyboard"
xdotool key alt+r z
# Compared below the strip: the open menu covers part of the strip, and a slow build may still show it
# when the shot is taken.
hall_shown() { shot hall_of_fame; differs result hall_of_fame "$keyboard"; }
wait_for 5 hall_shown || fail "the hall-of-fame screen did not show"
xdotool key alt+r g
graph_shown() { shot graph; differs hall_of_fame graph "$keyboard"; }
wait_for 5 graph_shown || fail "the graph screen did not show"
expect_colour graph "$ww"x"$wh"+$wx+$wy '#FF0000' "the graph line"
xdotool windowsize "$window" 900 700
# Redrawn for the new size: the line reaches past the old width.
graph_resized() { shot graph_900x700; [ "$(pixels graph_900x700 200x700+$((wx + 700))+$wy '#FF0000')" -gt 0 ]; }
wait_for 5 graph_resized || fail "the graph was not redrawn at 900x700"
xdotool key Return
back_to_drill() { shot drill_900x700; [ "$(pixels drill_900x700 900x700+$wx+$wy '#E6E6FF')" -gt 0 ]; }
wait_for 5 back_to_drill || fail "Enter did not bring back the drill screen"

# ---- a kana lesson typed with X's kana keymap: half-width katakana as on Windows' kana lock ----------
xdotool key alt+t k 1
kana_keyboard=900x280+$wx+$((wy + 420))
lesson_shown() { shot kana_lesson; differs drill_900x700 kana_lesson 900x100+$wx+$wy; }
wait_for 5 lesson_shown || fail "仮名 STEP 1 did not start"
if $have_xkb; then
  setxkbmap -layout jp -variant kana || fail "setxkbmap jp(kana)"
  # KANA1 of the sample settings begins with ﾁﾄｼﾊ: the A, S, D and F keys.
  for key in kana_CHI kana_TO kana_SHI; do press "$key"; done
  xdotool keydown kana_HA
  kana_fill() { shot kana_ha; [ "$(pixels kana_ha "$kana_keyboard" '#00FFFF')" -gt 0 ]; }
  wait_for 5 kana_fill || fail "the F key (ﾊ) did not light up in the kana lesson"
  xdotool keyup kana_HA
  setxkbmap -layout jp
fi

# ---- the time dialog: a message box over it for a bad number, Esc cancels -------------------------
xdotool key alt+s t
timeout 10 xdotool search --sync --onlyvisible --name '^タイマーの設定$' >/dev/null || fail "no time dialog"
xdotool type --delay 40 x
xdotool key Return
two_windows() { [ "$(xdotool search --onlyvisible --name '^タヴィ$' | wc -l)" -eq 2 ]; }
wait_for 10 two_windows || fail "no message box for a time that is not a number"
shot message_box
xdotool key Return
one_window() { [ "$(xdotool search --onlyvisible --name '^タヴィ$' | wc -l)" -eq 1 ]; }
wait_for 10 one_window || fail "the message box stayed open"
xdotool key Escape
timer_gone() { ! xdotool search --onlyvisible --name '^タイマーの設定$' >/dev/null; }
wait_for 10 timer_gone || fail "Esc did not cancel the time dialog"

# ---- F1 through the program's accelerator opens our help window -----------------------------------
# From the version screen, chosen with Alt+H: the menu takes the release of that Alt, which must not
# count as held afterwards, or F1 would not match the accelerator.
xdotool key alt+h a
xdotool key F1
help=$(timeout 10 xdotool search --sync --onlyvisible --name '^タヴィ ヘルプ$' | head -n 1) || fail "F1 opened no help window"
shot help
# Centred on the trainer's window (within a few pixels of rounding), and Esc closes it.
centre() {
  xdotool getwindowgeometry --shell "$1" |
    awk -F= '{ v[$1] = $2 } END { print v["X"] + int(v["WIDTH"] / 2), v["Y"] + int(v["HEIGHT"] / 2) }'
}
read -r hx hy < <(centre "$help")
read -r mx my < <(centre "$window")
[ $(((hx - mx) * (hx - mx) + (hy - my) * (hy - my))) -le 16 ] ||
  fail "the help window is centred at $hx,$hy, the trainer's window at $mx,$my"
xdotool windowfocus --sync "$help"
xdotool key Escape
help_gone() { ! xdotool search --onlyvisible --name '^タヴィ ヘルプ$' >/dev/null; }
wait_for 10 help_gone || fail "Esc did not close the help window"
xdotool windowfocus "$window"

# ---- the exit command: the program ends with code 0 and has written its records ------------------
xdotool key alt+t x
expect_exit 0
[ -s "$work/run/TAVI.ARE" ] || fail "no TAVI.ARE written"
if [ -n "$dump" ]; then
  "$dump" "$work/run/TAVI.ARE" >"$work/records.txt" || fail "records_dump could not read TAVI.ARE"
  # The run: first in the A-Z table, 26 keys, the one wrong key after the first right one; its split times.
  grep -Eq '^atoz 0 "taroアアアアアアアアアアアアア" keys 26 time [0-9]+ misses 1 ' "$work/records.txt" ||
    fail "TAVI.ARE does not hold taro's run: $(cat "$work/records.txt")"
  grep -Eq '^row 0( [0-9]+){25}$' "$work/records.txt" || fail "no split-time row in TAVI.ARE: $(cat "$work/records.txt")"
else
  echo "note: records_dump not built; TAVI.ARE was only checked to exist" >&2
fi
echo "linux e2e: all checks passed (screenshots in $work/shots)"
