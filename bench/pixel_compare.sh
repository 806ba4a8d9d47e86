#!/usr/bin/env bash
# Two builds of the trainer drawing the same drill screen: each in a private Xvfb of its own, at 640x480 and
# 1920x1080, the first alphabet lesson chosen, then screenshots at the start, after five letters typed, with
# a wrong key held and released, and with a key held and released; prints how many pixels differ between
# the builds' screenshots of each state (ImageMagick's compare -metric AE), which a change of the layer's
# drawing or presentation must leave at 0.
#
# usage: bench/pixel_compare.sh OLD_TAVI NEW_TAVI [OUT_DIR]   (screenshots kept in OUT_DIR, default a temporary one)
#   XVFB_OPTIONS="-extension MIT-SHM": a server without shared memory, where the backing store shows the window
set -euo pipefail
[ $# -ge 2 ] || { sed -n 2,9p "$0" >&2; exit 2; }
root=$(cd "$(dirname "$0")/.." && pwd)
old=$(realpath "$1") new=$(realpath "$2")
out=${3:-$(mktemp -d)}
for tool in Xvfb xdotool setxkbmap xdpyinfo import compare; do
  command -v "$tool" >/dev/null || { echo "missing $tool" >&2; exit 1; }
done

shoot() {  # program folder: the screenshots of one build
  (
    source "$root/bench/private_x.sh"
    cp "$root"/data/TAVI.INI "$work/run/"
    (cd "$work/run" && exec "$1") >"$work/tavi.log" 2>&1 &
    children+=($!)
    window=$(timeout 20 xdotool search --sync --onlyvisible --name '^タヴィ$' | head -n1)
    sleep 1
    for size in 640x480 1920x1080; do
      xdotool windowmove "$window" 0 0 windowsize "$window" "${size%x*}" "${size#*x}"
      sleep 1
      xdotool windowfocus --sync "$window"
      sleep 0.3
      xdotool key --delay 80 alt+t a 1
      sleep 0.8
      import -window "$window" "$2/$size-start.png"
      xdotool type --delay 120 fjdks
      sleep 0.5
      import -window "$window" "$2/$size-right.png"
      for state in wrong:j right:f; do
        xdotool keydown "${state#*:}"
        sleep 0.4
        import -window "$window" "$2/$size-${state%:*}-held.png"
        xdotool keyup "${state#*:}"
        sleep 0.4
        import -window "$window" "$2/$size-${state%:*}-released.png"
      done
    done
  )
}

mkdir -p "$out/old" "$out/new"
shoot "$old" "$out/old"
shoot "$new" "$out/new"
for shot in "$out"/old/*.png; do
  name=$(basename "$shot")
  printf '%-32s %s differing pixels\n' "$name" "$(compare -metric AE "$shot" "$out/new/$name" /dev/null 2>&1 || true)"
done
