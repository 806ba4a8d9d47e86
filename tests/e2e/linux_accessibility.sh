#!/usr/bin/env bash
# The Linux trainer on the accessibility bus (AT-SPI), as a screen reader reads it: the drill area
# named after the drill, its text the character to type and the counter, changing with a keystroke;
# the name box and the time box named by their prompts; the result screen's lines.
#
# usage: linux_accessibility.sh TAVI DATA_DIR WORK_DIR
set -euo pipefail

# A session bus of its own, on which the accessibility bus is started when first asked for.
if [ -z "${TAVI_OWN_SESSION_BUS:-}" ]; then
  command -v dbus-run-session >/dev/null || { echo "skipped: no dbus-run-session" >&2; exit 77; }
  [ -x /usr/libexec/at-spi-bus-launcher ] || { echo "skipped: at-spi2-core is not installed" >&2; exit 77; }
  /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "skipped: python3-pyatspi is not installed" >&2; exit 77; }
  TAVI_OWN_SESSION_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi

tavi=$1 data=$2 work=$3
. "$(dirname "$0")/linux_common.sh"
find_object() { /usr/bin/python3 "$(dirname "$0")/atspi_find.py" "$@"; }

cp "$data/TAVI.INI" "$work/run/"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_tavi '^タヴィ$'
find_window '^タヴィ$'

find_object label 'A から Z' $'A\n0/26' 20 >/dev/null || fail "no drill area with the first character and the counter"
press a
find_object label 'A から Z' $'B\n1/26' 10 >/dev/null || fail "the drill area's text did not follow the keystroke"

# The rest of the alphabet, each letter pressed once the text shows it is the one to type.
for letter in {b..z}; do
  upper=${letter^^}
  find_object label 'A から Z' "$upper\\n.*" 10 >/dev/null || fail "the drill area does not ask for $upper"
  press "$letter"
done
find_object text '名前を登録してください' '.*' 20 >/dev/null || fail "the name box is not named by its prompt"
xdotool type --delay 50 Tavi
xdotool key Return
result=$(find_object label '結果' '.*Enter を押してね' 20) || fail "the result screen's lines are not on the bus"
echo "$result" | grep -q '秒' || fail "the result lines hold no time: $result"

# The time box of 設定 › タイマー, then Esc.
press Return
find_object label 'A から Z' $'A\n0/26' 10 >/dev/null || fail "not back on the drill screen"
xdotool key alt+s
sleep 0.3
xdotool key t
find_object text '制限時間を設定してください' '.*' 20 >/dev/null || fail "the time box is not named by its prompt"
xdotool key Escape
echo "accessibility: drill area, name box, time box and result screen on the bus"
