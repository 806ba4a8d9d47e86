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

folder="${XDG_DATA_HOME:-$HOME/.local/share}/tavi"
mkdir -p "$folder"
# The first time only: the user's own settings and sounds are never replaced.
for file in data/TAVI.INI data/*.wav; do
  [ -e "$folder/$(basename "$file")" ] || cp "$file" "$folder/"
done

cd "$folder"
exec "$source/build/tavi"
