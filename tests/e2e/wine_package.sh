#!/usr/bin/env bash
# The Windows package as a Linux user takes it: the zip unpacked into an empty
# folder and started with tools/wine-tavi.sh, which makes its locale and prefix
# the first time (in a home of its own here) and reuses them the second time.
# Each start shows the drill and ends with code 0 through 練習 › 終了.
#
# usage: wine_package.sh PACKAGE_ZIP OUTPUT_DIR
set -euo pipefail

zip=$1 out=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine_lib.sh"

if [ ! -f "$zip" ]; then
  echo "wine e2e: skipped, no $zip (cmake --build build-windows --target package; ./test.sh makes it)" >&2
  exit 77
fi
rm -rf "$out"
mkdir -p "$out"
start_display "$out"
mkdir -p "$work/unpacked"
(cd "$work/unpacked" && unzip -q "$zip") || fail "could not unpack $zip"
folder=$(echo "$work"/unpacked/tavi-*-windows)
for file in tavi.exe TAVI.INI tavi-help.html miss.wav hit.wav finish.wav naming.wav LICENSE.txt README.txt; do
  [ -f "$folder/$file" ] || fail "the package has no $file"
done
export TAVI_WINE_HOME=$work/wine-home
export WINEPREFIX=$TAVI_WINE_HOME/prefix  # for stop_session's wineserver -k

# start_and_exit TAG: one start through the launcher, the drill seen, then 練習 › 終了.
start_and_exit() {
  local tag=$1
  "$here/../../tools/wine-tavi.sh" "$folder" >"$out/$tag.log" 2>&1 &
  program_pid=$!
  main=$(wait_for_window 180 '^タヴィ$') || fail "no window タヴィ at the $tag start (see $out/$tag.log)"
  wait_until 30 screen_shows_finger_colours "$out/$tag-drill.png" ||
    fail "the drill was not drawn at the $tag start (see $out/$tag-drill.png)"
  focus "$main"
  xdotool key alt+t
  wait_until 10 menu_open || fail "Alt+T did not open the 練習 menu"
  shoot "$out/$tag-menu.png"
  xdotool key x
  wait_for_exit 30 || fail "tavi.exe did not end after 終了(&X)"
  [ "$exit_status" -eq 0 ] || fail "the $tag start ended with code $exit_status (see $out/$tag.log)"
}

start_and_exit first
grep -q 'making the Wine prefix' "$out/first.log" || fail "the first start made no prefix"
[ -f "$WINEPREFIX/.tavi-ready" ] || fail "the prefix is not marked as made"
start_and_exit second
! grep -q 'making the Wine prefix' "$out/second.log" || fail "the second start made the prefix again"
echo "wine e2e: the package unpacked and started twice through tools/wine-tavi.sh (screenshots in $out)"
