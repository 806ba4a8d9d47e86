#!/usr/bin/env bash
# Runs a test program on Qt's X11 platform, on a private Xvfb at the display it picks; XVFB_OPTIONS
# adds options of the server (-extension MIT-SHM: a server without shared memory).
set -euo pipefail
command -v Xvfb >/dev/null || { echo "missing Xvfb" >&2; exit 1; }
work=$(mktemp -d)
# shellcheck disable=SC2086
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp ${XVFB_OPTIONS:-} 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; wait; rm -rf "$work"' EXIT
for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
DISPLAY=":$(head -n1 "$work/display")" QT_QPA_PLATFORM=xcb "$@"
