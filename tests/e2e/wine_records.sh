#!/usr/bin/env bash
# tavi.exe under Wine keeps its records however it ends: an A-Z entry, then SIGTERM;
# the next start finds the entry, in the file that TAVI.ARE links to. Two tavi.exe in one folder, each making an entry:
# both entries are in TAVI.ARE.
#
# usage: wine_records.sh TAVI_EXE RECORDS_DUMP DATA_DIR OUTPUT_DIR
set -euo pipefail

exe=$1 records_dump=$2 data=$3 out=$4
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine_lib.sh"

start_run

# The id of a visible main window that is not among $1 (ids, one a line).
new_main_window() {
  xdotool search --onlyvisible --name '^タヴィ$' 2>/dev/null | grep -vxF -f <(printf '%s\n' $1 0) | head -n1
}

# Starts tavi.exe in the run folder; sets main to its window.
start_trainer() {
  local before
  before=$(xdotool search --onlyvisible --name '^タヴィ$' 2>/dev/null || true)
  start_program "$run"
  found_main() { main=$(new_main_window "$before") && [ -n "$main" ]; }
  wait_until 60 found_main || fail "no new window タヴィ"
  wait_until 30 screen_shows_finger_colours "$out/drill.png" || fail "the keyboard was not drawn"
}

# The A-Z drill in window $main, entered under the name $1.
make_entry() {
  # A click activates the window for Wine (no window manager does it), then the keyboard goes to it.
  xdotool mousemove --window "$main" 300 120 click 1
  focus "$main"
  for key in a b c d e f g h i j k l m n o p q r s t u v w x y; do strike_right "$key"; done
  xdotool keydown z
  local dialog
  dialog=$(wait_for_window 30 '^歴代のアレとして認定$') || fail "no name dialog for $1"
  xdotool keyup z
  focus "$dialog"
  xdotool type --delay 80 "$1"
  xdotool key Return
  wait_until 30 window_gone "$dialog" || fail "the name dialog for $1 did not close"
  # The entry is made once the result screen shows.
  wait_until 30 screen_shows_result "$out/result-$1.png" || fail "no result screen after the entry of $1"
}

expect_entries() {  # what, then the names the A-Z table must hold
  local what=$1 name
  shift
  "$records_dump" "$run/TAVI.ARE" >"$out/records.txt" 2>&1 || records_fail "$what: records_dump failed" "$out/records.txt"
  for name in "$@"; do
    grep -Eq "^atoz [0-4] \"$name\" keys 26 " "$out/records.txt" || records_fail "$what: no entry of $name" "$out/records.txt"
  done
}

# ---- an entry, then SIGTERM; TAVI.ARE a link to a file elsewhere, which gets the records ----
mkdir -p "$work/shared"
: >"$work/shared/records.are"
ln -s "$work/shared/records.are" "$run/TAVI.ARE"
start_trainer
make_entry winterm
kill -s TERM "$program_pid"
wait_for_exit 30 || fail "tavi.exe did not end on SIGTERM"
[ -L "$run/TAVI.ARE" ] && [ "$(readlink "$run/TAVI.ARE")" = "$work/shared/records.are" ] ||
  fail "the link TAVI.ARE was replaced"
expect_entries "after SIGTERM" winterm

# ---- two trainers in one folder ------------------------------------------------------------
# Both start before either makes an entry. The second window covers the first, so the second
# makes its entry and ends first; the first, which read the file before that, then makes its own.
start_trainer
first_main=$main first_pid=$program_pid
start_trainer
make_entry winb
kill -s TERM "$program_pid"
wait_for_exit 30 || fail "the second tavi.exe did not end"
main=$first_main program_pid=$first_pid
make_entry wina
kill -s TERM "$program_pid"
wait_for_exit 30 || fail "the first tavi.exe did not end"
expect_entries "two trainers" winterm wina winb
echo "wine records e2e: all checks passed"
