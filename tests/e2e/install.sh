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
            share/applications/tavi.desktop share/metainfo/jp.tavi.Tavi.metainfo.xml \
            share/man/man1/tavi.1.gz share/man/ja/man1/tavi.1.gz share/icons/hicolor/scalable/apps/tavi.svg \
            share/doc/tavi/copyright share/doc/tavi/changelog.gz; do
  [ -f "$prefix/$file" ] || fail "not installed: $file"
done
grep -qx "Exec=$prefix/bin/tavi-start" "$prefix/share/applications/tavi.desktop" ||
  fail "the menu entry does not start the installed launcher"
# Each bitmap icon at the size of its folder (the icon theme's sizes, from 16 to 256).
for size in 16 32 48 64 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x$size/apps/tavi.png"
  [ "$(identify -format '%wx%h' "$icon" 2>/dev/null)" = "${size}x$size" ] || fail "no ${size}x$size icon at $icon"
done
desktop-file-validate "$prefix/share/applications/tavi.desktop" || fail "invalid menu entry"
appstreamcli validate --no-net "$prefix/share/metainfo/jp.tavi.Tavi.metainfo.xml" >"$work/appstream.log" 2>&1 ||
  fail "invalid AppStream metadata: $(cat "$work/appstream.log")"
# Both manual pages render without a complaint (groff's own line-fitting notes aside).
for page in man1/tavi.1.gz ja/man1/tavi.1.gz; do
  problems=$(zcat "$prefix/share/man/$page" | LC_ALL=C.UTF-8 groff -k -man -Tutf8 -ww -z 2>&1 | grep -v "adjust line\|break line") || true
  [ -z "$problems" ] || fail "the manual page $page: $problems"
done

# --help and --version on standard output with status 0, without a display; and without
# one, a run ends with one line on standard error and status 1.
version=$(env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/tavi" --version) || fail "tavi --version failed"
[[ $version =~ ^tavi\ [0-9]+\.[0-9]+ ]] || fail "tavi --version printed: $version"
env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/tavi" --help | grep -q '^Usage: tavi' || fail "tavi --help printed no usage"
code=0
env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/tavi" >"$work/no-display.out" 2>"$work/no-display.err" || code=$?
[ "$code" -eq 1 ] && [ "$(wc -l <"$work/no-display.err")" -eq 1 ] && [ ! -s "$work/no-display.out" ] ||
  fail "without a display: status $code, stderr: $(cat "$work/no-display.err")"
# Anything else is refused with status 2 and one line naming it, before a display is asked
# for (none is set here, so a window attempt would end with status 1 instead).
for argument in --bogus -V --help=x lesson.txt; do
  code=0
  env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/tavi" "$argument" >"$work/argument.out" 2>"$work/argument.err" || code=$?
  [ "$code" -eq 2 ] && [ "$(wc -l <"$work/argument.err")" -eq 1 ] && [ ! -s "$work/argument.out" ] &&
    grep -qF -- "'$argument'" "$work/argument.err" && grep -qF -- "--help" "$work/argument.err" ||
    fail "tavi $argument: status $code, stderr: $(cat "$work/argument.err")"
done
# The launcher's answers copy nothing into the data folder.
for option in --help --version; do
  XDG_DATA_HOME="$work/answer-home" "$prefix/bin/tavi-start" "$option" >/dev/null || fail "tavi-start $option failed"
  [ ! -e "$work/answer-home" ] || fail "tavi-start $option made the data folder"
done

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
