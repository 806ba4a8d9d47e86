#!/usr/bin/env bash
# Installs what is missing, builds, and starts the trainer in the user's data
# folder with the sample settings and sound cues.
set -euo pipefail
cd "$(dirname "$0")"
source=$(pwd)

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); start it from a desktop session." >&2
  exit 1
fi

. tools/packages.sh
ensure_packages "${RUN_PACKAGES[@]}"

cmake -S . -B build >/dev/null
cmake --build build -j"$(nproc 2>/dev/null || echo 2)" --target tavi

TAVI_PROGRAM="$source/build/tavi" TAVI_SAMPLES="$source/data" exec tools/tavi-start
