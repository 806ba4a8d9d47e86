#!/usr/bin/env bash
# Builds the Linux and the Windows program and runs every test; then builds
# everything again with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs the tests once more, where any sanitizer report fails its test.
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
  cmake --build build-windows --target package >/dev/null  # the zip that the package test unpacks
fi
ctest --test-dir build --output-on-failure -j"$jobs" "$@"

# ---- the sanitizer build ------------------------------------------------------------------
sanitize="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=g++ \
  -DCMAKE_CXX_FLAGS="$sanitize" -DCMAKE_EXE_LINKER_FLAGS="$sanitize" >/dev/null
cmake --build build-sanitize -j"$jobs"
# The first report ends the process with code 86, so the test that ran it fails: a unit test at
# once, an end-to-end test at the latest when it checks the program's exit code. Heap requests
# too large to serve answer NULL, as HeapAlloc's failure test expects.
report=exitcode=86
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=0:$report:detect_leaks=1:allocator_may_return_null=1"
export ASAN_OPTIONS="$ASAN_OPTIONS:detect_stack_use_after_return=1:check_initialization_order=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:$report"
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0:$report"
# The Wine test runs the Windows build, which has no sanitizers: the run above covered it.
ctest --test-dir build-sanitize --output-on-failure -j"$jobs" -E '^wine_' "$@"
unset ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS

if [ -x tools/fuzz.sh ]; then
  tools/fuzz.sh
fi
