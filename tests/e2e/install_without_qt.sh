#!/usr/bin/env bash
# Configuring on a machine without Qt: one message naming what is missing and a
# failed configure, never a build that silently lacks the program; and with
# TAVI_HEADLESS_ONLY the headless build configures.
# Arguments: the source folder, this test's work folder.
set -euo pipefail
source=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
fail() {
  echo "configure without Qt: $*" >&2
  exit 1
}

code=0
cmake -G "Unix Makefiles" -S "$source" -B "$work/desktop" -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON >"$work/desktop.log" 2>&1 || code=$?
[ "$code" -ne 0 ] || fail "the configure succeeded without Qt"
[ "$(grep -c 'CMake Error' "$work/desktop.log")" -eq 1 ] && grep -q 'TAVI_HEADLESS_ONLY' "$work/desktop.log" &&
  grep -q 'Qt 6' "$work/desktop.log" || fail "not one message naming Qt and the option: $(cat "$work/desktop.log")"

cmake -G "Unix Makefiles" -S "$source" -B "$work/headless" -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON -DTAVI_HEADLESS_ONLY=ON \
  >"$work/headless.log" 2>&1 || fail "the headless configure failed: $(cat "$work/headless.log")"
grep -q 'tavi_tests' "$work/headless/Makefile" || fail "the headless build has no tests"
! grep -q 'tavi_qt_driver' "$work/headless/Makefile" || fail "the headless build has the Qt driver"
echo "configure without Qt: ok"
