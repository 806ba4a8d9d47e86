#!/usr/bin/env bash
# Records are never lost, however the Linux trainer ends: an A-Z entry, then SIGTERM
# (exit 0), kill -9, or the X server killed; each time the next start finds the entry
# in TAVI.ARE. SIGHUP, and SIGINT with the name dialog open, end it with 0 too. Two trainers in one folder, each
# making an entry: both entries are in the file.
#
# usage: linux_records.sh TAVI RECORDS_DUMP DATA_DIR WORK_DIR
set -euo pipefail

tavi=$1 dump=$2 data=$3 work=$4
. "$(dirname "$0")/linux_common.sh"
[ -x "$dump" ] || fail "records_dump is not built"

cp "$data/TAVI.INI" "$work/run/"
xset r off  # no auto-repeated letters in the name box

press() {
  xdotool keydown "$1"
  sleep 0.05
  xdotool keyup "$1"
}

# The A-Z drill in the window of process $1, entered under the name $2.
make_entry() {
  entry_pid=$1 entry_name=$2
  local window
  window=$(timeout 20 xdotool search --all --sync --onlyvisible --pid "$1" --name '^タヴィ$' | head -n1) ||
    fail "no window of process $1"
  xdotool windowfocus --sync "$window"
  for key in a b c d e f g h i j k l m n o p q r s t u v w x y z; do press "$key"; done
  local dialog
  dialog=$(timeout 20 xdotool search --all --sync --onlyvisible --pid "$1" --name '^歴代のアレとして認定$' | head -n1) ||
    fail "no name dialog for $2"
  wait_for 10 takes_keyboard "$dialog" || fail "the name dialog for $2 did not take the keyboard"
  xdotool type --delay 40 "$2"
  xdotool key Return
  dialog_gone() { ! xdotool search --all --onlyvisible --pid "$entry_pid" --name '^歴代のアレとして認定$' >/dev/null; }
  wait_for 10 dialog_gone || { import -window root "$work/shots/dialog-$2.png"; fail "the name dialog for $2 stayed open"; }
  # The entry is made once the result screen shows: no key face is left.
  result_shown() {
    import -window "$window" "$work/shots/result-$entry_name.png" &&
      [ "$(convert "$work/shots/result-$entry_name.png" -fill black +opaque '#E6E6FF' -fill white -opaque '#E6E6FF' \
        -format '%[fx:round(mean*w*h)]' info:)" -eq 0 ]
  }
  wait_for 10 result_shown || fail "no result screen after the entry of $2"
}

expect_entries() {  # what, then the names the A-Z table must hold
  local what=$1
  shift
  "$dump" "$work/run/TAVI.ARE" >"$work/records.txt" 2>&1 || fail "$what: records_dump could not read TAVI.ARE"
  for name in "$@"; do
    grep -Eq "^atoz [0-4] \"$name\" keys 26 " "$work/records.txt" ||
      fail "$what: TAVI.ARE has no entry of $name: $(cat "$work/records.txt")"
  done
}

# ---- SIGHUP: a session end, exit code 0 ------------------------------------------------------------
start_tavi '^タヴィ$'
kill -s HUP "$tavi_pid"
expect_exit 0

# ---- an entry, then SIGTERM ---------------------------------------------------------------------
start_tavi '^タヴィ$'
make_entry "$tavi_pid" term
kill -s TERM "$tavi_pid"
expect_exit 0
expect_entries "after SIGTERM" term

# ---- an entry, then kill -9: saved when the name dialog closed ----------------------------------
start_tavi '^タヴィ$'
make_entry "$tavi_pid" killed
kill -s KILL "$tavi_pid"
expect_exit 137
expect_entries "after kill -9" term killed

# ---- SIGINT while the name dialog is open: exit code 0, the entries before it kept -----------------
start_tavi '^タヴィ$'
window=$(xdotool search --all --onlyvisible --pid "$tavi_pid" --name '^タヴィ$' | head -n1)
xdotool windowfocus --sync "$window"
for key in a b c d e f g h i j k l m n o p q r s t u v w x y z; do press "$key"; done
timeout 20 xdotool search --all --sync --onlyvisible --pid "$tavi_pid" --name '^歴代のアレとして認定$' >/dev/null ||
  fail "no name dialog before SIGINT"
kill -s INT "$tavi_pid"
expect_exit 0
expect_entries "after SIGINT in the name dialog" term killed

# ---- two trainers in one folder, each with an entry ----------------------------------------------
start_tavi '^タヴィ$'
first=$tavi_pid
start_tavi '^タヴィ$'
second=$tavi_pid
two_windows() { [ "$(xdotool search --onlyvisible --name '^タヴィ$' | wc -l)" -eq 2 ]; }
wait_for 20 two_windows || fail "two windows did not open"
make_entry "$first" alice
make_entry "$second" bob
kill -s TERM "$first" "$second"
tavi_pid=$first expect_exit 0
tavi_pid=$second expect_exit 0
expect_entries "two trainers" term killed alice bob

# ---- an entry, then the X server killed ------------------------------------------------------------
start_tavi '^タヴィ$'
make_entry "$tavi_pid" nox
kill -s KILL "${children[0]}"  # Xvfb, started first
exited() { ! kill -0 "$tavi_pid" 2>/dev/null; }
wait_for 10 exited || fail "the program outlived its display"
expect_entries "after the X server went" nox
echo "linux records e2e: all checks passed"
