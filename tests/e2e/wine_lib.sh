# Helpers of the Wine end-to-end test: a virtual X server with a JIS keyboard,
# a fresh Wine prefix in Japanese, waits that poll instead of sleeping, and
# the checks on screenshots and records. Sourced by wine_e2e.sh.

poll=0.2
# The locale and the prefix, as tools/wine-tavi.sh makes them for users.
. "$(dirname "${BASH_SOURCE[0]}")/../../tools/wine_prefix.sh"

fail() {
  echo "wine e2e: $*" >&2
  exit 1
}

tool() {
  local name=$1 fallback=${2:-}
  command -v "$name" 2>/dev/null && return
  [ -n "$fallback" ] && [ -x "$fallback" ] && { echo "$fallback"; return; }
  fail "$name is not installed (./test.sh installs it)"
}

# wait_until SECONDS COMMAND...: true as soon as COMMAND succeeds.
wait_until() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep "$poll"
  done
}

stop_session() {
  if [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ]; then
    timeout 20 "$wineserver" -k >/dev/null 2>&1 || true
  fi
  if [ -n "${xvfb_pid:-}" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  [ -n "${work:-}" ] && rm -rf "$work"
}

# The X server (a free display of its own), its JIS keyboard and the prefix.
start_session() {
  start_display "$1"
  japanese_locale "$work/locale"
  export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  make_prefix "$logs/wineboot.log"
}

# start_display LOGS: the X server and its JIS keyboard, with the work folder.
start_display() {
  logs=$1
  wine_programs
  tool Xvfb >/dev/null
  tool xdotool >/dev/null
  tool setxkbmap >/dev/null
  tool xset >/dev/null
  tool import >/dev/null
  work=$(mktemp -d "${TMPDIR:-/tmp}/tavi-wine.XXXXXX")
  trap stop_session EXIT
  trap 'exit 130' INT TERM

  # -noreset keeps the keymap when the last client leaves.
  Xvfb -displayfd 3 -screen 0 1280x960x24 -nolisten tcp -noreset \
    3>"$work/display" >"$logs/xvfb.log" 2>&1 &
  xvfb_pid=$!
  wait_until 20 test -s "$work/display" || fail "Xvfb did not start (see $logs/xvfb.log)"
  export DISPLAY=:$(cat "$work/display")
  setxkbmap -model jp106 -layout jp || fail "setxkbmap could not set the JIS layout"
  # A key held while the program answers must not repeat.
  xset r off
}

# start_run, with exe, records_dump, data and out set: exits with 77 (skipped) without
# tavi.exe, starts the session with its logs in out, and makes the folder run with
# tavi.exe, its help document, the sample settings and the cues, as a user starts with them.
start_run() {
  if [ ! -f "$exe" ]; then
    echo "wine e2e: skipped, no $exe (build the Windows program: ./test.sh does)" >&2
    exit 77
  fi
  [ -n "$records_dump" ] && [ -x "$records_dump" ] || fail "records_dump is not built"
  rm -rf "$out"
  mkdir -p "$out"
  start_session "$out"
  run=$work/run
  mkdir -p "$run"
  cp "$exe" "$run/tavi.exe"
  cp "$(dirname "$exe")/tavi-help.html" "$run/" || fail "no tavi-help.html beside $exe"
  cp "$data/TAVI.INI" "$data"/*.wav "$run/"
}

# start_program FOLDER: tavi.exe from FOLDER, which is also its current directory.
start_program() {
  (cd "$1" && exec env "${wine_env[@]}" "$wine" tavi.exe) >"$logs/wine.log" 2>&1 &
  program_pid=$!
}

# wait_for_exit SECONDS: sets exit_status once tavi.exe has ended.
wait_for_exit() {
  wait_until "$1" program_ended || return 1
  exit_status=0
  wait "$program_pid" || exit_status=$?
}

program_ended() {
  ! kill -0 "$program_pid" 2>/dev/null
}

# wait_for_window SECONDS NAME_REGEX: prints the id of the visible window.
wait_for_window() {
  local deadline=$((SECONDS + $1)) id
  while :; do
    id=$(xdotool search --onlyvisible --name "$2" 2>/dev/null | head -n 1) || true
    [ -n "$id" ] && { echo "$id"; return; }
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep "$poll"
  done
}

# type_kana KEYSYM...: keys of X's kana keymap (JIS kana input), then the JIS keymap again.
type_kana() {
  setxkbmap -model jp106 -layout jp -variant kana || fail "setxkbmap could not set the kana layout"
  xdotool key --delay 80 "$@"
  setxkbmap -model jp106 -layout jp || fail "setxkbmap could not set the JIS layout"
}

# Without a window manager the keyboard goes to the X focus, set here.
focus() {
  timeout 10 xdotool windowfocus --sync "$1" || fail "could not give the keyboard to window $1"
}

window_gone() {
  ! xdotool search --onlyvisible --name '.' 2>/dev/null | grep -qx "$1"
}

# A popup menu is a nameless window of the program's class beside the main one.
menu_open() {
  [ "$(xdotool search --onlyvisible --classname '^tavi\.exe$' 2>/dev/null | wc -l)" -ge 2 ]
}

shoot() {
  timeout 20 import -window root "$1"
}

# The main window's own pixels, for the checks on colours.
shoot_main() {
  timeout 20 import -window "$main" "$1"
}

has_colours() {
  local file=$1 colour
  shift
  local present
  present=$(convert "$file" -unique-colors txt:- | grep -o '#[0-9A-F]\{6\}')
  for colour in "$@"; do
    grep -qx "$colour" <<<"$present" || return 1
  done
}

finger_colours=('#E6E6FF' '#FFE6E6' '#FFFFE6' '#E6FFFF')

# The drill screen: the keyboard painted with the four finger colours.
screen_shows_finger_colours() {
  shoot_main "$1" && has_colours "$1" "${finger_colours[@]}"
}

# The result screen covers the whole window: no key face is left, the text is.
screen_shows_result() {
  local colour
  shoot_main "$1" || return 1
  for colour in "${finger_colours[@]}"; do
    has_colours "$1" "$colour" && return 1
  done
  has_colours "$1" '#FFFFFF' '#000000'
}

# The sample settings' colours of a struck key: right, and wrong.
correct_colour='#00FFFF'
wrong_colour='#FF0000'

main_shows() {
  shoot_main "$logs/key.png" && has_colours "$logs/key.png" "$1"
}

main_lacks() {
  shoot_main "$logs/key.png" && ! has_colours "$logs/key.png" "$1"
}

# strike KEY COLOUR [SCREENSHOT]: a real key press, held until the program
# has lit the key in COLOUR, so that the light is seen however long a busy
# machine takes to show it.
strike() {
  xdotool keydown "$1"
  if ! wait_until 20 main_shows "$2"; then
    xdotool keyup "$1"
    fail "the key $1 was not lit in $2 (see $logs/key.png)"
  fi
  [ -z "${3:-}" ] || shoot "$3"
  xdotool keyup "$1"
}

# A right key: its face goes back to the finger colour when it is released.
strike_right() {
  strike "$1" "$correct_colour"
  wait_until 20 main_lacks "$correct_colour" || fail "the key $1 stayed lit after its release"
}

# The records as records_dump prints them: "atoz SLOT "NAME" keys K time T
# misses M check C" per entry, "row SLOT" and 25 times per split-time row.
records_fail() {
  fail "$1: $(cat "$2")"
}

# check_new_run DUMP NAME: the run typed here, in the A-Z table with its times.
check_new_run() {
  local dump=$1 name=$2 entry slot time row
  grep -q '^message box' "$dump" && records_fail "the reader refused the file" "$dump"
  entry=$(grep -E "^atoz [0-4] \"$name\" keys 26 time [0-9]+ misses 1 check [0-9]+\$" "$dump") ||
    records_fail "no A-Z entry of $name with 26 keys and 1 miss" "$dump"
  slot=$(cut -d' ' -f2 <<<"$entry")
  time=$(cut -d' ' -f7 <<<"$entry")
  row=$(grep -E "^row $slot( [0-9]+){25}\$" "$dump") || records_fail "no split-time row $slot" "$dump"
  # B to Z in the order typed; Z's time is the time of the whole run.
  awk -v time="$time" '{ for (i = 4; i <= NF; ++i) if ($i < $(i - 1)) exit 1; exit $NF != time }' <<<"$row" ||
    records_fail "row $slot does not rise to the run's time $time" "$dump"
  grep -qx 'graph 1' "$dump" || records_fail "the graph is not available" "$dump"
}

# check_kept BEFORE AFTER: every entry of the file the run started from is
# still there, field for field (check value included), with its own row.
check_kept() {
  local before=$1 after=$2 table slot rest now row
  while read -r table slot rest; do
    now=$(slot_of "$table" "$rest" "$after") ||
      records_fail "the entry $table $slot $rest of the Linux file was lost" "$after"
    [ "$table" = atoz ] || continue
    row=$(grep "^row $slot " "$before") || continue
    grep -qxF "row $now ${row#row $slot }" "$after" ||
      records_fail "the split times of $rest changed" "$after"
  done < <(grep -E '^(atoz|other) ' "$before")
}

# slot_of TABLE FIELDS DUMP: the slot where the entry with these fields stands.
slot_of() {
  awk -v table="$1" -v fields="$2" '
    $1 == table && substr($0, length($1 " " $2 " ") + 1) == fields { print $2; found = 1; exit }
    END { exit !found }' "$3"
}
