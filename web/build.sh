#!/usr/bin/env bash
# Builds the game for the browser (WebAssembly) into BUILD_DIR (default
# build/web): the libraries once (web/libs.sh, cached outside the clone), then
# the game. Prints the folder with windloft.js, .wasm and .data.
#
#   web/build.sh [BUILD_DIR]          (WINDLOFT_JOBS caps the parallel jobs)
# The headless game runs under node as on the desktop, from the build folder
# (the data file is looked for there; node's own fetch cannot read files):
#   cd build/web && node --no-experimental-fetch windloft.js --headless --scene Level1 --autoplay --report -
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$here/build/web}"
prefix="$("$here/web/libs.sh")"
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S "$here/web" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" >/dev/null
cmake --build "$out" -j "${WINDLOFT_JOBS:-$(nproc)}" >&2
echo "$out"
