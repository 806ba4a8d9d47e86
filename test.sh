#!/usr/bin/env bash
# Builds the Linux and the Windows program and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
. tools/packages.sh
ensure_packages "${TEST_PACKAGES[@]}"

jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"
if [ -f cmake/mingw-w64.cmake ]; then
  cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build-windows -j"$jobs"
fi
ctest --test-dir build --output-on-failure -j"$jobs" "$@"
