# Shared by the Linux end-to-end scripts: a private Xvfb with the JIS keymap,
# the trainer started in a fresh folder, polling and clean-up.
# Sourced after setting work (the test's own folder) and tavi (the program).

rm -rf "$work"
mkdir -p "$work/run" "$work/shots" "$work/runtime"
chmod 700 "$work/runtime"

children=()
cleanup() {
  for pid in "${children[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  [ -f "$work/tavi.log" ] && sed 's/^/  tavi: /' "$work/tavi.log" >&2
  exit 1
}

# Polls a condition every 50 ms for at most $1 seconds.
wait_for() {
  local seconds=$1
  shift
  local tries=$((seconds * 20))
  until "$@"; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || return 1
    sleep 0.05
  done
}

# ---- the X server ---------------------------------------------------------------------
# -displayfd picks a free display; -noreset keeps the keymap when clients come and go.
# xvfb_screen, when set before sourcing, gives another screen size.
Xvfb -displayfd 3 -screen 0 "${xvfb_screen:-1280x960x24}" -noreset -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
children+=($!)
display_ready() { [ -s "$work/display" ]; }
wait_for 10 display_ready || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$work/display")"
export XDG_RUNTIME_DIR="$work/runtime"
wait_for 10 xdpyinfo >/dev/null 2>&1 || fail "no connection to $DISPLAY"
have_xkb=false
if command -v setxkbmap >/dev/null; then
  setxkbmap -layout jp || fail "setxkbmap jp"
  have_xkb=true
else
  echo "note: setxkbmap missing, the server's default keymap is used" >&2
fi

# ---- the program -------------------------------------------------------------------------
# Starts the trainer in $work/run (which holds its settings) and waits for a
# visible window named $1; sets tavi_pid.
start_tavi() {
  (cd "$work/run" && exec "$tavi") >"$work/tavi.log" 2>&1 &
  tavi_pid=$!
  children+=($tavi_pid)
  timeout 20 xdotool search --sync --onlyvisible --name "$1" >/dev/null || fail "no window named $1"
}

# The visible window named $1: sets window and its place and size wx, wy, ww, wh, and gives it the focus.
find_window() {
  window=$(xdotool search --onlyvisible --name "$1" | head -n1)
  xdotool windowfocus "$window"
  read -r wx wy ww wh < <(xwininfo -id "$window" | awk '
    /Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
    /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}')
}

# ---- screenshots and keys ------------------------------------------------------------------------
shot() { import -window root "$work/shots/$1.png"; }
# Pixels of exactly one colour inside a region of a screenshot.
pixels() {
  convert "$work/shots/$1.png" -crop "$2" +repage -fill black +opaque "$3" -fill white -opaque "$3" \
    -format '%[fx:round(mean*w*h)]' info:
}
# True when a region differs between two screenshots. ImageMagick's policy refuses /dev/fd paths, so
# the crops go through files; an answer of compare that is no count fails the test.
differs() {  # shot shot region
  convert "$work/shots/$1.png" -crop "$3" +repage "$work/crop_a.png"
  convert "$work/shots/$2.png" -crop "$3" +repage "$work/crop_b.png"
  local ae
  ae=$(compare -metric AE "$work/crop_a.png" "$work/crop_b.png" null: 2>&1 || true)
  [[ $ae =~ ^[0-9] ]] || fail "compare: $ae"
  [ "${ae%% *}" != 0 ]
}
# takes_keyboard WINDOW: the X focus is on WINDOW, so keys typed now reach it (a dialog just shown
# may not have it yet).
takes_keyboard() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }

# choose MENU KEY...: Alt+MENU, then each KEY once the menu before it shows on the window. A key typed
# before its menu has the keyboard goes to the drill instead, which a busy machine makes likely.
choose() {
  local keys=("alt+$1" "${@:2}") i
  menu_shown() { shot menu_after; differs menu_before menu_after "$ww"x"$wh"+"$wx"+"$wy"; }
  for ((i = 0; i + 1 < ${#keys[@]}; i++)); do
    shot menu_before
    xdotool key "${keys[i]}"
    wait_for 5 menu_shown || fail "no menu showed after ${keys[i]}"
  done
  xdotool key "${keys[-1]}"
}

# decline_name LAST CAPTION RESULT DRILL: LAST, the drill's last key, is held until the name dialog
# CAPTION shows (a run that enters a table); once the dialog has the keyboard Esc declines the
# name. The commands RESULT and DRILL tell the result screen and the drill screen: Enter leaves the
# one for the other.
decline_name() {
  local last=$1 caption=$2 result=$3 drill=$4 dialog
  xdotool keydown "$last"
  dialog=$(timeout 20 xdotool search --sync --name "^$caption\$" | head -n1) ||
    { xdotool keyup "$last"; fail "no name dialog $caption after the key $last"; }
  xdotool keyup "$last"
  wait_for 10 takes_keyboard "$dialog" || fail "the name dialog $caption did not take the keyboard"
  xdotool key Escape
  name_dialog_gone() { ! xdotool search --name "^$caption\$" >/dev/null; }
  wait_for 10 name_dialog_gone || fail "Esc did not close the name dialog $caption"
  wait_for 10 "$result" || fail "no result screen after the name dialog $caption"
  press Return
  wait_for 10 "$drill" || fail "Enter did not bring the drill screen back after the result"
}

# type_kana KEYSYM...: keys of X's kana keymap (JIS kana input), then the JIS keymap again.
type_kana() {
  $have_xkb || fail "typing kana needs setxkbmap"
  setxkbmap -layout jp -variant kana || fail "setxkbmap jp(kana)"
  xdotool key --delay 80 "$@"
  setxkbmap -layout jp || fail "setxkbmap jp"
}

# A keystroke with a short hold, as a person's.
press() {
  xdotool keydown "$1"
  sleep 0.1
  xdotool keyup "$1"
}

# Waits for the program to end and checks its exit code.
expect_exit() {
  exited() { ! kill -0 "$tavi_pid" 2>/dev/null; }
  wait_for 10 exited || fail "the program did not end"
  local code=0
  wait "$tavi_pid" || code=$?
  [ "$code" -eq "$1" ] || fail "exit code $code, expected $1"
}
