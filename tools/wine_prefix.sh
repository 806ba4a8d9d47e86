# Wine set up for the Windows trainer, shared by tools/wine-tavi.sh and the Wine
# end-to-end test: the programs (Debian 12 keeps wine64 in its own library
# folder, off PATH), a ja_JP.UTF-8 locale, and a prefix with the fonts and the
# file types the trainer needs. Sourced; the caller defines fail MESSAGE.

# wine_programs: sets wine and wineserver.
wine_programs() {
  wine=$(wine_program wine64 /usr/lib/wine/wine64)
  wineserver=$(wine_program wineserver /usr/lib/wine/wineserver)
}

wine_program() {
  command -v "$1" 2>/dev/null && return
  [ -x "$2" ] && { echo "$2"; return; }
  fail "$1 is not installed (Debian: apt-get install wine64)"
}

# japanese_locale DIR: sets wine_env. Wine takes the ANSI code page from the
# locale: ja_JP.UTF-8 gives 932, which the program's Shift-JIS texts need.
# Without an installed one a private copy is built in DIR (a second; no change
# to the system), once.
japanese_locale() {
  local dir=$1
  wine_env=(LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8)
  locale -a 2>/dev/null | grep -qix 'ja_JP\.utf-\?8' && return
  if [ ! -f "$dir/ja_JP.UTF-8/LC_CTYPE" ]; then
    mkdir -p "$dir"
    # localedef also fails on mere warnings: the files it wrote decide.
    localedef -i ja_JP -f UTF-8 "$dir/ja_JP.UTF-8" >/dev/null 2>&1 ||
      [ -f "$dir/ja_JP.UTF-8/LC_CTYPE" ] || fail "cannot build the ja_JP.UTF-8 locale (Debian: apt-get install locales)"
  fi
  wine_env+=(LOCPATH="$dir")
}

# make_prefix LOG: a new prefix at $WINEPREFIX, made in the Japanese locale
# (japanese_locale first: a prefix made without it keeps the wrong code page),
# without Wine's .NET and HTML engines, whose set-up would first ask to
# download them; then configured.
make_prefix() {
  local log=$1
  timeout 180 env "${wine_env[@]}" WINEDLLOVERRIDES="mscoree,mshtml=" "$wine" wineboot --init >"$log" 2>&1 ||
    fail "wineboot failed or took too long (see $log)"
  configure_prefix
}

# The faces the program and its dialogs ask for, shown with the IPA fonts (the
# dialog prompts keep their width and do not wrap); a crash ends the program
# with a backtrace instead of a dialog that waits for a click; .html documents
# open in the browser through winebrowser, as on Windows (without the HTML
# engine nobody registers them).
configure_prefix() {
  local reg=$WINEPREFIX/tavi-settings.reg
  {
    printf '\xff\xfe'
    printf '%s\r\n' 'Windows Registry Editor Version 5.00' '' \
      '[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes]' \
      '"ＭＳ ゴシック"="IPAGothic"' '"ＭＳ Ｐゴシック"="IPAPGothic"' '' \
      '[HKEY_CURRENT_USER\Software\Wine\WineDbg]' '"ShowCrashDialog"=dword:00000000' '' \
      '[HKEY_CLASSES_ROOT\.html]' '@="htmlfile"' '' '[HKEY_CLASSES_ROOT\.htm]' '@="htmlfile"' |
      iconv -f UTF-8 -t UTF-16LE
  } >"$reg"
  timeout 60 env "${wine_env[@]}" "$wine" regedit /S "$(winepath_of "$reg")" ||
    fail "regedit could not configure the prefix"
  rm -f "$reg"
}

winepath_of() {
  echo "Z:${1//\//\\}"
}
