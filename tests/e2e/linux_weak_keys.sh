#!/usr/bin/env bash
# The weak-key figures on the Linux trainer under Xvfb: an A-Z run with two misses each on J and Q,
# added to a TAVI.KEY of earlier runs, the weak-key map showing those two keys tinted towards PushKey
# and no other, and the weak-key drill typed through by reading each character off the screen,
# holding J and Q more often than the other letters. The glyph of each capital in the strip is
# learnt from the A-Z run.
#
# usage: linux_weak_keys.sh TAVI DATA_DIR WORK_DIR
set -euo pipefail

tavi=$1 data=$2 work=$3
. "$(dirname "$0")/linux_common.sh"

cp "$data/TAVI.INI" "$work/run/"
# Earlier runs: 300 strokes on each letter, all at 300 ms, J and Q missed at two strokes in three
# (297 and 198 here, the run below adds 3 and 2). The pace of this run, which a busy machine makes
# uneven, then barely moves any letter's mean time, so the drill weighs the letters by their misses.
python3 - "$work/run/TAVI.KEY" <<'PY'
import struct, sys
keys = []
for index in range(48):  # the four rows, left to right: 13, 12, 12 and 11 keys
    letter = index in range(13, 23) or index in range(25, 34) or index in range(37, 44)
    if index in (13, 31):  # Q, J
        keys.append((297, 198, 99, 99 * 300))
    else:
        keys.append((300, 0, 300, 300 * 300) if letter else (0, 0, 0, 0))
body = b"TK10" + struct.pack("<H", 48) + b"".join(struct.pack("<IIIQ", *key) for key in keys)
digest = 2166136261
for byte in body:
    digest = ((digest ^ byte) * 16777619) & 0xFFFFFFFF
open(sys.argv[1], "wb").write(body + struct.pack("<I", digest))
PY
start_tavi '^タヴィ$'
window=$(xdotool search --onlyvisible --name '^タヴィ$' | head -n1)
xdotool windowfocus "$window"
read -r wx wy ww wh < <(xwininfo -id "$window" | awk '
  /Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
  /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}')

# The large character in the middle of the strip, the counter at its top right, the keyboard.
glyph=200x$((wh * 3 / 10))+$((wx + ww / 2 - 100))+$((wy + wh / 8))
counter=120x$((wh / 10))+$((wx + ww - 120))+$wy
keyboard="$ww"x$((wh * 2 / 5))+$wx+$((wy + wh * 3 / 5))

shot() { import -window root "$work/shots/$1.png"; }
region_hash() { import -window root -crop "$1" rgb:- | md5sum | cut -d' ' -f1; }
pixels() {
  convert "$work/shots/$1.png" -crop "$2" +repage -fill black +opaque "$3" -fill white -opaque "$3" \
    -format '%[fx:round(mean*w*h)]' info:
}
press() {
  xdotool keydown "$1"
  sleep 0.06
  xdotool keyup "$1"
}
# Presses a key and waits until the counter shows that it was judged right.
press_right() {
  local before
  before=$(region_hash "$counter")
  press "$1"
  counted() { [ "$(region_hash "$counter")" != "$before" ]; }
  wait_for 5 counted || fail "the key $1 did not count"
}

painted() { shot start; [ "$(pixels start "$keyboard" '#E6E6FF')" -gt 0 ]; }
wait_for 10 painted || fail "the keyboard was not drawn"

# ---- A to Z: each capital's glyph learnt, two misses on J and two on Q ----------------------------
declare -A letter_of
for letter in {a..z}; do
  letter_of[$(region_hash "$glyph")]=$letter
  case $letter in
    j) press k; press k ;;
    q) press w; press w ;;
  esac
  if [ "$letter" = z ]; then press z; else press_right "$letter"; fi
done
[ "${#letter_of[@]}" -eq 26 ] || fail "only ${#letter_of[@]} different glyphs for 26 capitals"
dialog=$(timeout 20 xdotool search --sync --name '^歴代のアレとして認定$' | head -n1) || fail "no name dialog after Z"
wait_for 10 takes_keyboard "$dialog" || fail "the name dialog did not take the keyboard"
xdotool type --delay 60 'weak'
xdotool key Return
result_shown() { shot result; [ "$(pixels result "$keyboard" '#E6E6FF')" -eq 0 ]; }
wait_for 10 result_shown || fail "no result screen after the name"
xdotool key Return
drill_shown() { shot drill; [ "$(pixels drill "$keyboard" '#E6E6FF')" -gt 0 ]; }
wait_for 10 drill_shown || fail "Enter did not leave the result screen"

# ---- the map: J at 200 misses in 300 strokes, its Pos4 face two thirds of the way to FF0000; Q the
# same from Pos1; every other key was never missed and keeps its finger colour --------------------------
xdotool key alt+r w
tinted() { shot weak_keys; [ "$(pixels weak_keys "$keyboard" '#F75555')" -gt 500 ]; }
wait_for 5 tinted || fail "the J key is not tinted on the weak-key map"
[ "$(pixels weak_keys "$keyboard" '#F74D55')" -gt 500 ] || fail "the Q key is not tinted on the weak-key map"
for colour in '#E6E6FF' '#FFE6E6' '#FFFFE6' '#E6FFFF'; do
  [ "$(pixels weak_keys "$keyboard" "$colour")" -gt 500 ] || fail "no plain $colour faces on the map"
done
xdotool key Return
untinted() { shot drill_again; [ "$(pixels drill_again "$keyboard" '#F75555')" -eq 0 ]; }
wait_for 10 untinted || fail "Enter did not leave the weak-key map"

# ---- the weak-key drill, read off the screen and typed through ----------------------------------------
xdotool key alt+t w
drill_started() { shot weak_key_drill; differs drill_again weak_key_drill "$counter"; }  # 0/26 became 0/100
wait_for 10 drill_started || fail "練習 › 苦手キー練習 did not start"
text=""
for ((i = 0; i < 100; i++)); do
  hash=$(region_hash "$glyph")
  letter=${letter_of[$hash]:-}
  [ -n "$letter" ] || { shot unknown_glyph; fail "character $i of the weak-key drill is no capital seen before"; }
  text+=$letter
  if [ "$i" -eq 99 ]; then press "$letter"; else press_right "$letter"; fi
done
timeout 20 xdotool search --sync --name '^歴代のソレとして認定$' >/dev/null || fail "no name dialog after the drill"
xdotool key Escape
echo "weak-key drill: $text"

count() { local only=${text//[^$1]/}; echo "${#only}"; }
j=$(count j) q=$(count q)
others=$((100 - j - q))
# 24 other letters share the rest: J and Q must each come at least twice as often as their mean; a
# draw that ignored the weights would pass this for both keys about once in four hundred runs.
[ $((j * 24)) -ge $((2 * others)) ] || fail "J came $j times in $text"
[ $((q * 24)) -ge $((2 * others)) ] || fail "Q came $q times in $text"
[ -s "$work/run/TAVI.KEY" ] || fail "no TAVI.KEY written"
echo "linux weak keys: all checks passed, J $j and Q $q of 100 (screenshots in $work/shots)"
