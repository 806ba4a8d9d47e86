#!/usr/bin/env bash
# Installs the build into a private prefix, starts the installed launcher as the
# menu entry would (the user's data folder gets the sample settings and cues,
# and keeps the user's own on the next start), then uninstalls and checks that
# nothing of the program is left.
# Arguments: the build folder, this test's work folder.
set -euo pipefail
build=$1
work=$2
prefix="$work/prefix"
tavi="$prefix/bin/tavi-start"
. "$(dirname "$0")/linux_common.sh"

cmake --install "$build" --prefix "$prefix" >"$work/install.log" || fail "install"
for file in bin/tavi bin/tavi-start lib/tavi/tavi_sound.so share/tavi/TAVI.INI share/tavi/tavi-help.html \
            share/tavi/miss.wav share/tavi/hit.wav share/tavi/finish.wav share/tavi/naming.wav \
            share/applications/tavi.desktop share/icons/hicolor/32x32/apps/tavi.png; do
  [ -f "$prefix/$file" ] || fail "not installed: $file"
done
grep -qx "Exec=$prefix/bin/tavi-start" "$prefix/share/applications/tavi.desktop" ||
  fail "the menu entry does not start the installed launcher"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/tavi.desktop" || fail "invalid menu entry"
fi

# The launcher from another folder, with a fresh data folder.
export XDG_DATA_HOME="$work/data-home"
folder="$XDG_DATA_HOME/tavi"
cd /
start_tavi '^タヴィ$'
for file in TAVI.INI miss.wav hit.wav finish.wav naming.wav; do
  cmp -s "$prefix/share/tavi/$file" "$folder/$file" || fail "$file not put in the data folder"
done
[ "$(readlink -f "/proc/$tavi_pid/cwd")" = "$(readlink -f "$folder")" ] ||
  fail "the trainer does not run in the data folder"
# The sound plug-in: not loaded at start, loaded from the install at the first cue.
maps="/proc/$tavi_pid/maps"
! grep -q 'libQt6Multimedia' "$maps" || fail "Qt Multimedia loaded before any cue"
xdotool key alt+s s
xdotool key a
plugin_loaded() { grep -q "$prefix/lib.*/tavi/tavi_sound.so" "$maps"; }
wait_for 10 plugin_loaded || fail "the first cue did not load the installed sound plug-in"
xdotool key alt+t x
expect_exit 0

# A second start keeps the user's own settings.
printf '[Tavi]\r\nALPH1=asdf\r\n' >"$folder/TAVI.INI"
start_tavi '^タヴィ$'
grep -q 'ALPH1=asdf' "$folder/TAVI.INI" || fail "the user's settings were replaced"
xdotool key alt+t x
expect_exit 0

cmake --build "$build" --target uninstall >"$work/uninstall.log" || fail "uninstall"
left=$(find "$prefix" -type f -o -type l)
[ -z "$left" ] || fail "left after uninstall: $left"
[ ! -e "$prefix/share/tavi" ] || fail "share/tavi left after uninstall"
[ -f "$folder/TAVI.INI" ] || fail "uninstall touched the user's data folder"
echo "install, launcher and uninstall: ok"
