# The Debian packages the build, the tests and the program need; sourced by
# test.sh and run.sh.
BUILD_PACKAGES=(cmake g++ make pkg-config libgtest-dev libgmock-dev libbenchmark-dev libxtst-dev libxdamage-dev
  qt6-base-dev libfontconfig-dev libxcb1-dev libxcb-shm0-dev qt6-multimedia-dev libqt6multimedia6
  fonts-ipafont-gothic fonts-noto-cjk
  librsvg2-bin)  # rsvg-convert: the icons from 48 pixels up
TEST_PACKAGES=("${BUILD_PACKAGES[@]}" g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  wine64 locales xvfb xdotool x11-utils x11-xserver-utils x11-xkb-utils xauth imagemagick desktop-file-utils
  python3)  # python3: the ink boxes of tests/e2e/ink_lines.py
TEST_PACKAGES+=(appstream groff-base)  # the install test: the AppStream metadata and the manual pages
TEST_PACKAGES+=(dpkg-dev file lintian)  # the package test: CPack's dpkg-shlibdeps (which reads file's answers), lintian
TEST_PACKAGES+=(unzip)  # the Windows package test
TEST_PACKAGES+=(clang libclang-rt-14-dev)  # tools/fuzz.sh
TEST_PACKAGES+=(python3-pyatspi at-spi2-core dbus-daemon)  # the accessibility test: the AT-SPI bus and its reader
RUN_PACKAGES=("${BUILD_PACKAGES[@]}")
# The whole-process benchmarks (bench/*.sh), run on demand: not installed by test.sh or run.sh.
BENCH_PACKAGES=("${TEST_PACKAGES[@]}" hyperfine linux-perf)

# Installs the missing ones as root; otherwise prints the one command to run.
ensure_packages() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q >/dev/null
    apt-get install -y -q "${missing[@]}" >/dev/null
  else
    echo "Missing packages. Run: sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
}
