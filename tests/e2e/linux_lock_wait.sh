#!/usr/bin/env bash
# Another process holds the records' lock for 25 s (a POSIX record lock, as a second trainer or
# anyone who can open TAVI.ARE.lock could). A finish in that time waits a few seconds with its
# window alive (unmapped and mapped again, it is drawn anew), then tells the failed saves; the
# run is kept, and the next finish after the lock is free writes both runs.
#
# usage: linux_lock_wait.sh TAVI RECORDS_DUMP DATA_DIR WORK_DIR
set -euo pipefail

tavi=$1 dump=$2 data=$3 work=$4
. "$(dirname "$0")/linux_common.sh"
[ -x "$dump" ] || fail "records_dump is not built"
cp "$data/TAVI.INI" "$work/run/"
xset r off

press() {
  xdotool keydown "$1"
  sleep 0.05
  xdotool keyup "$1"
}
windows_of_trainer() { xdotool search --all --onlyvisible --pid "$tavi_pid" --name "$1" 2>/dev/null | wc -l; }
message_box_open() { [ "$(windows_of_trainer '^タヴィ$')" -ge 2 ]; }
no_message_box() { [ "$(windows_of_trainer '^タヴィ$')" -eq 1 ]; }
name_dialog_open() { [ "$(windows_of_trainer '^歴代のアレとして認定$')" -ge 1 ]; }
shows_keyboard() {
  import -window "$main" "$work/shots/$1.png" &&
    [ "$(convert "$work/shots/$1.png" -fill black +opaque '#E6E6FF' -fill white -opaque '#E6E6FF' \
      -format '%[fx:round(mean*w*h)]' info:)" -gt 0 ]
}
# Answers the message box in front with Enter.
dismiss_box() {
  wait_for 30 message_box_open || fail "$1: no message box"
  local box
  box=$(xdotool search --all --onlyvisible --pid "$tavi_pid" --name '^タヴィ$' | grep -vx "$main" | head -n1)
  shot "box-${1// /-}"
  xdotool windowfocus --sync "$box"
  xdotool key Return
  box_gone() { ! xdotool search --all --onlyvisible --pid "$tavi_pid" --name '^タヴィ$' | grep -qx "$box"; }
  wait_for 10 box_gone || fail "$1: the message box stayed"
}
type_alphabet() {
  xdotool windowfocus --sync "$main"
  for key in a b c d e f g h i j k l m n o p q r s t u v w x y z; do press "$key"; done
}
enter_name() {
  wait_for 30 name_dialog_open || fail "no name dialog for $1"
  xdotool windowfocus --sync "$(xdotool search --all --onlyvisible --pid "$tavi_pid" --name '^歴代のアレとして認定$' | head -n1)"
  sleep 0.5  # the dialog takes keys from the moment it shows
  xdotool type --delay 40 "$1"
  xdotool key Return
}

start_tavi '^タヴィ$'
main=$(xdotool search --onlyvisible --pid "$tavi_pid" --name '^タヴィ$' | head -n1)

python3 - "$work/run/TAVI.ARE.lock" "$work/held" <<'EOF' &
import fcntl, sys, time
with open(sys.argv[1], "a+") as lock:
    fcntl.lockf(lock, fcntl.LOCK_EX, 1, 0)
    open(sys.argv[2], "w").close()
    time.sleep(25)
EOF
holder=$!
children+=($holder)
wait_for 10 test -e "$work/held" || fail "the lock could not be taken"

# The finish waits for the lock: meanwhile the window, unmapped and mapped, is drawn again.
type_alphabet
xdotool windowunmap --sync "$main"
xdotool windowmap --sync "$main"
wait_for 10 shows_keyboard waiting || fail "the window was not drawn again while the save waited"
no_message_box || fail "the save gave up before the window was looked at"
# The key file and the history, then the records after the name dialog.
dismiss_box "the key file"
dismiss_box "the history"
enter_name first
dismiss_box "the records"
kill -0 "$holder" 2>/dev/null || fail "the lock was free before the saves failed"
[ ! -e "$work/run/TAVI.KEY" ] && [ ! -e "$work/run/TAVI.HIS" ] || fail "a file was written without the lock"

holder_gone() { ! kill -0 "$holder" 2>/dev/null; }
wait_for 40 holder_gone || fail "the lock holder did not end"
xdotool key Return  # back to the drill
wait_for 10 shows_keyboard drill || fail "no drill screen"
type_alphabet
enter_name second
result() { ! shows_keyboard result; }
wait_for 20 result || fail "no result screen after the second run"
no_message_box || fail "a save failed with the lock free"

strokes=$(python3 -c 'import struct,sys; b=open(sys.argv[1],"rb").read(); print(sum(struct.unpack_from("<I", b, 6 + 20 * i)[0] for i in range(48)))' "$work/run/TAVI.KEY")
[ "$strokes" -eq 52 ] || fail "TAVI.KEY counts $strokes strokes, 52 were typed"
[ "$(grep -c $'\tAZ\t26\t' "$work/run/TAVI.HIS")" -eq 2 ] || fail "TAVI.HIS lacks a run: $(cat "$work/run/TAVI.HIS")"
"$dump" "$work/run/TAVI.ARE" >"$work/records.txt" 2>&1 || fail "records_dump could not read TAVI.ARE"
for name in first second; do
  grep -Eq "^atoz [0-4] \"$name\" keys 26 " "$work/records.txt" || fail "TAVI.ARE has no entry of $name: $(cat "$work/records.txt")"
done
kill -s TERM "$tavi_pid"
expect_exit 0
echo "linux lock wait e2e: all checks passed"
