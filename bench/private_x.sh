# Sourced by the whole-process benchmarks: a temporary folder ($work, with run/ for the program's files),
# the clean-up of it and of every process put into $children, and a private Xvfb at 1920x1080 with the
# JIS keymap ($DISPLAY exported, its process id in $xvfb_pid). XVFB_OPTIONS adds options of the server, e.g.
# "-extension MIT-SHM" for one without shared memory, where the trainer shows its window through Qt's
# backing store.
work=$(mktemp -d)
children=()
cleanup() {
  for pid in "${children[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/run" "$work/runtime"
chmod 700 "$work/runtime"
# shellcheck disable=SC2086
Xvfb -displayfd 3 -screen 0 1920x1080x24 -noreset -nolisten tcp ${XVFB_OPTIONS:-} 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
children+=($xvfb_pid)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
setxkbmap -layout jp
