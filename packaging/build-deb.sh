#!/usr/bin/env bash
# Builds the Debian package in BUILD_DIR (default build/package): a Release build
# of the game alone, with Debian's hardening flags, then CPack. Prints the .deb's path.
#
#   packaging/build-deb.sh [BUILD_DIR]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$here/build/package}"
. "$here/cmake/deps.sh"
windloft_install_deps librsvg2-bin python3 dpkg-dev file
# Debian's own flags (stack protector, fortify, relro and bindnow), without
# debug info: the package ships a stripped binary and no debug symbols.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CXXFLAGS | sed 's/\(^\| \)-g\( \|$\)/ /') $(dpkg-buildflags --get CPPFLAGS)"
ldflags="$(dpkg-buildflags --get LDFLAGS)"
CXXFLAGS="$cxxflags" LDFLAGS="$ldflags" cmake -S "$here" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DWINDLOFT_TESTS=OFF -DWINDLOFT_BENCH=OFF -DWINDLOFT_PACKAGE=ON >/dev/null
cmake --build "$out" --target windloft windloft_package_files -j "$(nproc)" >&2
(cd "$out" && cpack -G DEB >&2)
ls "$out"/windloft_*.deb
