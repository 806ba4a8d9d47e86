#!/usr/bin/env bash
# Runs the layer probe twice, on our layer and as layer_probe.exe under Wine in a fresh Japanese
# prefix (code page 932), each in a folder of its own, and compares the answers line by line.
#   wine_layer_probe.sh NATIVE_PROBE WINDOWS_PROBE LOG_DIR
set -euo pipefail
native=$1 windows=$2 logs=$3
[ -f "$windows" ] || { echo "no $windows: build the Windows program first (./test.sh does)"; exit 77; }

. "$(dirname "$0")/../e2e/wine_lib.sh"
fail() {
  echo "wine layer probe: $*" >&2
  exit 1
}
wine=$(tool wine64 /usr/lib/wine/wine64)
wineserver=$(tool wineserver /usr/lib/wine/wineserver)
rm -rf "$logs"
mkdir -p "$logs"
work=$(mktemp -d "${TMPDIR:-/tmp}/tavi-probe.XXXXXX")
cleanup() {
  [ -d "$work/prefix" ] && WINEPREFIX=$work/prefix timeout 20 "$wineserver" -k >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/ours" "$work/windows"
(cd "$work/ours" && "$native") >"$logs/ours.txt" || fail "the probe on our layer failed"

japanese_locale "$work/locale"
# No display: the probe opens no window.
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
cp "$windows" "$work/windows/layer_probe.exe"
(cd "$work/windows" && timeout 90 env "${wine_env[@]}" "$wine" layer_probe.exe) >"$work/windows.out" \
  2>"$logs/wine.log" || fail "layer_probe.exe failed under Wine (see $logs/wine.log)"
tr -d '\r' <"$work/windows.out" >"$logs/windows.txt"

[ -s "$logs/windows.txt" ] || fail "layer_probe.exe printed nothing (see $logs/wine.log)"

# The known differences out of both sides; each listed line must be there to be taken out.
known=$(dirname "$0")/known_differences.txt
take_out() {
  local side=$1 file=$2 line
  export LC_ALL=C
  cp "$file" "$file.compared"
  while IFS= read -r line; do
    grep -aqxF -- "$line" "$file.compared" || fail "known difference not printed by $side: $line"
    grep -avxF -- "$line" "$file.compared" >"$file.rest" || true
    mv "$file.rest" "$file.compared"
  done < <(sed -n "s/^$side: //p" "$known")
}
take_out wine "$logs/windows.txt"
take_out ours "$logs/ours.txt"
if ! diff -u --label wine "$logs/windows.txt.compared" --label ours "$logs/ours.txt.compared" >"$logs/diff.txt"; then
  cat "$logs/diff.txt" >&2
  fail "our layer answers differently from Windows under Wine (above: - Wine, + ours)"
fi
echo "$(wc -l <"$logs/ours.txt.compared") answers of Wine and ours equal, besides $(grep -c '^ours: ' "$known") known differences:"
cat "$logs/ours.txt.compared"
