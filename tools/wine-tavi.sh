#!/usr/bin/env bash
# Starts the Windows trainer under Wine, for Linux users who want the Windows program:
#
#   tools/wine-tavi.sh FOLDER
#
# FOLDER holds tavi.exe (with TAVI.INI, the cues and tavi-help.html, as the Windows
# package unpacks) and is the trainer's working folder, where its records go. The first
# start builds a ja_JP.UTF-8 locale of its own when the system has none, then makes a Wine
# prefix of its own in that locale, with the IPA fonts for ＭＳ ゴシック and ＭＳ Ｐゴシック;
# later starts reuse both.
#   TAVI_WINE_HOME  where they are kept (default: $XDG_DATA_HOME/tavi-wine,
#                   else ~/.local/share/tavi-wine)
set -euo pipefail

fail() {
  echo "wine-tavi: $*" >&2
  exit 1
}

[ $# -eq 1 ] || { echo "usage: $0 FOLDER   (the folder of tavi.exe)" >&2; exit 2; }
[ -f "$1/tavi.exe" ] || fail "no tavi.exe in $1"
folder=$(cd "$1" && pwd)
home=${TAVI_WINE_HOME:-${XDG_DATA_HOME:-$HOME/.local/share}/tavi-wine}
. "$(dirname "$(readlink -f "$0")")/wine_prefix.sh"

wine_programs
japanese_locale "$home/locale"
export WINEPREFIX=$home/prefix WINEDEBUG=${WINEDEBUG:--all}
# The mark is written last: a first start cut short leaves no mark, and its
# half-made prefix is made again.
if [ ! -f "$WINEPREFIX/.tavi-ready" ]; then
  rm -rf "$WINEPREFIX"
  mkdir -p "$home"
  echo "wine-tavi: making the Wine prefix $WINEPREFIX (once)" >&2
  make_prefix "$home/wineboot.log"
  touch "$WINEPREFIX/.tavi-ready"
fi
cd "$folder"
exec env "${wine_env[@]}" "$wine" tavi.exe
