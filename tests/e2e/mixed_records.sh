#!/usr/bin/env bash
# The Linux trainer and tavi.exe under Wine in one folder, finishing A-Z runs at the same moment,
# ROUNDS times: both type into their own windows at once, and every name dialog is answered at
# once too, so their saves of TAVI.KEY, TAVI.HIS and TAVI.ARE meet on the lock. Afterwards every
# stroke is counted once in TAVI.KEY, every run has its line in TAVI.HIS, and TAVI.ARE's A-Z
# table holds the five fastest runs of the history, each under the name typed for it.
#
# usage: mixed_records.sh TAVI TAVI_EXE RECORDS_DUMP DATA_DIR OUTPUT_DIR [ROUNDS]
set -euo pipefail

tavi=$1 exe=$2 records_dump=$3 data=$4 out=$5 rounds=${6:-3}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine_lib.sh"

start_run
export XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

(cd "$run" && exec "$tavi") >"$out/linux.log" 2>&1 &
linux_pid=$!
linux_window() { linux_main=$(xdotool search --onlyvisible --pid "$linux_pid" --name '^タヴィ$' 2>/dev/null | head -n1) && [ -n "$linux_main" ]; }
wait_until 30 linux_window || fail "no window of the Linux trainer"
before=$(xdotool search --onlyvisible --name '^タヴィ$' 2>/dev/null || true)
start_program "$run"
wine_window() {
  wine_main=$(xdotool search --onlyvisible --name '^タヴィ$' 2>/dev/null | grep -vxF -f <(printf '%s\n' $before 0) | head -n1) &&
    [ -n "$wine_main" ]
}
wait_until 60 wine_window || fail "no window of tavi.exe"
main=$wine_main
wait_until 30 screen_shows_finger_colours "$out/wine-drill.png" || fail "tavi.exe drew no keyboard"
xdotool windowmove "$linux_main" 0 0
xdotool windowmove "$wine_main" 640 0

shows_keyboard() { timeout 20 import -window "$1" "$out/ready.png" && has_colours "$out/ready.png" "${finger_colours[@]}"; }
dialogs() { xdotool search --onlyvisible --name '^歴代のアレとして認定$' 2>/dev/null || true; }
no_dialog() { [ -z "$(dialogs)" ]; }

# Both runs are over: each window shows its result, or its name dialog is open.
settled() {
  local finished window
  finished=$(dialogs | wc -l)
  for window in "$linux_main" "$wine_main"; do
    main=$window
    if screen_shows_result "$out/settled.png"; then finished=$((finished + 1)); fi
  done
  [ "$finished" -ge 2 ]
}

alphabet=abcdefghijklmnopqrstuvwxyz
[ -z "${MIXED_DEBUG:-}" ] || set -x
for ((round = 1; round <= rounds; ++round)); do
  for window in "$linux_main" "$wine_main"; do
    wait_until 30 shows_keyboard "$window" || fail "round $round: window $window shows no drill"
  done
  # Each at a pace of its own, so that the runs rank apart; both end together give or take a key.
  # The Linux trainer takes real key events (XTEST, to the window with the focus), tavi.exe the
  # events sent to its window.
  timeout 10 xdotool windowfocus --sync "$linux_main"
  xdotool type --delay $((30 + RANDOM % 40)) "$alphabet" &
  linux_typing=$!
  xdotool type --window "$wine_main" --delay $((30 + RANDOM % 40)) "$alphabet"
  wait "$linux_typing"
  # A dialog for each run that ranks, both answered at once; a result screen for each.
  wait_until 60 settled || { shoot "$out/unsettled-$round.png"; fail "round $round: not both runs finished"; }
  names=() answering=()
  sleep 0.5  # the dialogs take keys from the moment they show
  for dialog in $(dialogs); do
    name="r${round}w${dialog: -3}"
    names+=("$name")
    if [ "$dialog" = "$(xdotool search --onlyvisible --pid "$linux_pid" --name '^歴代のアレとして認定$' 2>/dev/null | head -n1)" ]; then
      timeout 10 xdotool windowfocus --sync "$dialog"
      (xdotool type --delay 20 "$name"; xdotool key Return) &
    else
      (xdotool type --window "$dialog" --delay 20 "$name"; xdotool key --window "$dialog" Return 2>/dev/null || true) &
    fi
    answering+=($!)
  done
  for pid in "${answering[@]}"; do wait "$pid"; done
  wait_until 30 no_dialog || { shoot "$out/stuck-$round.png"; fail "round $round: a name dialog stayed open"; }
  printf '%s\n' "${names[@]}" >>"$out/names.txt"
  for window in "$linux_main" "$wine_main"; do
    main=$window
    wait_until 30 screen_shows_result "$out/result.png" || fail "round $round: no result screen in $window"
    # Enter, until the drill is back: a key sent while the result screen is still being set up is not seen.
    back=false
    for try in 1 2 3 4 5; do
      if [ "$window" = "$linux_main" ]; then
        timeout 10 xdotool windowfocus --sync "$window"
        xdotool key Return
      else
        xdotool key --window "$window" Return
      fi
      if wait_until 3 shows_keyboard "$window"; then back=true; break; fi
    done
    $back || fail "round $round: Enter did not bring the drill back in $window"
  done
done
main=$wine_main

# Both end, each saving what it holds.
kill -s TERM "$linux_pid" "$program_pid"
linux_ended() { ! kill -0 "$linux_pid" 2>/dev/null; }
wait_until 30 linux_ended || fail "the Linux trainer did not end"
wait_for_exit 30 || fail "tavi.exe did not end"

runs=$((2 * rounds))
"$records_dump" "$run/TAVI.ARE" >"$out/records.txt" 2>&1 || records_fail "records_dump failed" "$out/records.txt"
python3 - "$run" "$runs" "$out/records.txt" "$out/names.txt" <<'EOF' || fail "the files do not hold every run (see above)"
import re, struct, sys
run, runs, records, names = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
ok = True
def check(what, good):
    global ok
    if not good:
        print("mixed records:", what, file=sys.stderr)
        ok = False

key = open(run + "/TAVI.KEY", "rb").read()
h = 2166136261
for b in key[:-4]:
    h = ((h ^ b) * 16777619) & 0xFFFFFFFF
check("TAVI.KEY is no sound key file", len(key) == 970 and key[:4] == b"TK10" and struct.unpack("<I", key[-4:])[0] == h)
strokes = sum(struct.unpack_from("<I", key, 6 + 20 * i)[0] for i in range(48))
check(f"TAVI.KEY counts {strokes} strokes, {26 * runs} were typed", strokes == 26 * runs)

lines = open(run + "/TAVI.HIS", "rb").read().split(b"\r\n")
check("TAVI.HIS does not end with a line end", lines[-1] == b"")
lines = [l.split(b"\t") for l in lines[:-1]]
check(f"TAVI.HIS has {len(lines)} lines for {runs} runs", len(lines) == runs)
check("a line of TAVI.HIS is not a whole A-Z run", all(len(l) == 7 and l[1] == b"AZ" and l[2] == b"26" for l in lines))
speeds = sorted((int(l[6]) for l in lines), reverse=True)

entries = [m.groups() for m in re.finditer(r'^atoz \d "([^"]*)" keys (\d+) time (\d+) ', open(records).read(), re.M)]
typed = set(open(names).read().split())
stored = sorted((int(k) * 1000000 // int(t) for _, k, t in entries), reverse=True)
check(f"TAVI.ARE holds the speeds {stored}, the five best runs were {speeds[:5]}", stored == speeds[:5])
check("a name in TAVI.ARE was never typed, or twice", len({n for n, _, _ in entries}) == len(entries) and all(n in typed for n, _, _ in entries))
sys.exit(0 if ok else 1)
EOF
echo "mixed records e2e: $rounds rounds, all checks passed"
