#!/usr/bin/env bash
# Builds the Debian package as a packager would (cmake --build --target package),
# lets lintian judge it, unpacks it into a scratch root and checks every path in
# it against what cmake --install puts under /usr and against the README's list;
# then starts the packaged program and launcher there and validates the packaged
# menu entry and AppStream metadata.
# Arguments: the build folder, this test's work folder, the version, the README.
set -euo pipefail
build=$1
work=$2
version=$3
readme=$4

fail() {
  echo "package test: $*" >&2
  exit 1
}

rm -rf "$work"
mkdir -p "$work"
cmake --build "$build" --target package >"$work/package.log" 2>&1 || fail "the package target failed: $(tail -n 20 "$work/package.log")"
deb=$build/tavi_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $deb"

# No error; the warnings stay in the log (the README says which and why).
lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 || fail "lintian: $(cat "$work/lintian.log")"
! grep '^E:' "$work/lintian.log" || fail "lintian reports errors"

root=$work/root
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb could not unpack $deb"
DESTDIR=$work/install cmake --install "$build" --prefix /usr >"$work/install.log" || fail "cmake --install"
# Every path with its type (file, folder, link), packaged and installed alike.
tree() { (cd "$1" && find . -mindepth 1 -printf '%y %P\n' | LC_ALL=C sort); }
tree "$root" >"$work/package.tree"
tree "$work/install" >"$work/install.tree"
diff -u "$work/install.tree" "$work/package.tree" >"$work/tree.diff" ||
  fail "the package differs from cmake --install under /usr: $(cat "$work/tree.diff")"
while read -r type path; do
  [ "$type" = d ] && continue
  grep -qF "/$path" "$readme" || fail "/$path is in the package but not in the README's list"
  [ "$type" = l ] || [ -s "$root/$path" ] || fail "/$path is empty"
done <"$work/package.tree"
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || fail "dpkg-shlibdeps found no Qt dependency"

# The packaged program answers without a display, and the launcher given an option
# leaves the data folder alone.
out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/tavi" --version) || fail "tavi --version failed"
[ "$out" = "tavi $version" ] || fail "tavi --version printed: $out"
XDG_DATA_HOME=$work/data-home "$root/usr/bin/tavi-start" --version >/dev/null || fail "tavi-start --version failed"
[ ! -e "$work/data-home" ] || fail "tavi-start --version made the data folder"

desktop=$root/usr/share/applications/tavi.desktop
desktop-file-validate "$desktop" || fail "invalid menu entry"
grep -qx 'Exec=/usr/bin/tavi-start' "$desktop" || fail "the menu entry does not start /usr/bin/tavi-start"
# --strict fails on any warning or note; of the pedantic hints only the capital in
# the component id is left (the id keeps the reverse-domain form it was published with).
appstreamcli validate-tree --strict --pedantic --no-net "$root" >"$work/appstream.log" 2>&1 ||
  fail "invalid AppStream metadata: $(cat "$work/appstream.log")"
hints=$(grep -E '^ +[EWIP]: ' "$work/appstream.log" | grep -v 'P: jp.tavi.Tavi:[0-9]*: cid-contains-uppercase-letter') || true
[ -z "$hints" ] || fail "AppStream hints: $hints"
echo "package: ok ($(basename "$deb"), $(grep -c '^W:' "$work/lintian.log") lintian warnings)"
