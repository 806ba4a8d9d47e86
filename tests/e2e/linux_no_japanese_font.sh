#!/usr/bin/env bash
# A machine without a Japanese font (fontconfig sees only DejaVu): at start one
# message box over the window, caption タヴィ, names the packages that give a
# Japanese font; after OK the trainer runs and ends as before.
#
# usage: linux_no_japanese_font.sh TAVI DATA_DIR WORK_DIR
set -euo pipefail

tavi=$1 data=$2 work=$3
dejavu=/usr/share/fonts/truetype/dejavu
if [ ! -d "$dejavu" ]; then
  echo "skipped: no $dejavu" >&2
  exit 77
fi
. "$(dirname "$0")/linux_common.sh"

cat >"$work/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><dir>$dejavu</dir><cachedir>$work/font-cache</cachedir></fontconfig>
CONF
export FONTCONFIG_FILE=$work/fonts.conf
cp "$data/TAVI.INI" "$work/run/"

start_tavi '^タヴィ$'
two_windows() { [ "$(xdotool search --onlyvisible --name '^タヴィ$' | wc -l)" -eq 2 ]; }
wait_for 10 two_windows || fail "no message box about the missing Japanese font"
import -window root "$work/shots/no-japanese-font.png"
box=$(xdotool search --onlyvisible --name '^タヴィ$' | while read -r id; do
  xwininfo -id "$id" | awk -v id="$id" '/Width:/ { if ($NF < 600) print id }'
done | head -n1)
[ -n "$box" ] || fail "the message box could not be told from the main window"
xdotool windowfocus "$box"
xdotool key Return
one_window() { [ "$(xdotool search --onlyvisible --name '^タヴィ$' | wc -l)" -eq 1 ]; }
wait_for 10 one_window || fail "the message box stayed open after OK"
window=$(xdotool search --onlyvisible --name '^タヴィ$' | head -n1)
xdotool windowfocus "$window"
xdotool key alt+t x
expect_exit 0
echo "linux no-Japanese-font e2e: all checks passed (screenshot in $work/shots)"
