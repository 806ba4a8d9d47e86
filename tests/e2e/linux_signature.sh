#!/usr/bin/env bash
# A damaged record file under Xvfb: the message "シグネチャ異常" comes first,
# with an empty caption and no owner; after OK the trainer opens, and closing
# it without a new entry leaves the file as it was.
#
# usage: linux_signature.sh TAVI DATA_DIR WORK_DIR
set -euo pipefail

tavi=$1 data=$2 work=$3
. "$(dirname "$0")/linux_common.sh"

cp "$data/TAVI.INI" "$work/run/"
head -c 600 /dev/zero | tr '\0' x >"$work/run/TAVI.ARE"
cp "$work/run/TAVI.ARE" "$work/damaged.ARE"

start_tavi '^ $'  # an empty caption: Qt would put the program's name there, so it is a blank
! xdotool search --onlyvisible --name '^タヴィ$' >/dev/null || fail "the window came before the message"
import -window root "$work/shots/signature.png"
xdotool key Return
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^タヴィ$' | head -n1) ||
  fail "no window after the message"
xdotool windowfocus "$window"
xdotool key alt+t x
expect_exit 0
cmp -s "$work/run/TAVI.ARE" "$work/damaged.ARE" || fail "closing without a new entry rewrote TAVI.ARE"
echo "linux signature e2e: all checks passed"
