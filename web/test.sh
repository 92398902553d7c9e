#!/usr/bin/env bash
# The browser test: builds the web version (web/build.sh) and plays it in
# headless Chromium (web/browser_test.mjs). The first time it installs
# Debian's chromium and npm's puppeteer-core (pinned, into the web cache
# beside the libraries, outside the clone).
#
#   web/test.sh [BUILD_DIR] [SHOTS_DIR]
# BUILD_DIR defaults to build/web; the screenshots (start.png,
# level-choice.png, level1.png, tilt.png) go to SHOTS_DIR, by default
# BUILD_DIR/browser-test.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$here/build/web}"
shots="${2:-$out/browser-test}"
cache="${WINDLOFT_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/windloft/web}"
. "$here/cmake/deps.sh"
windloft_install_deps chromium nodejs
command -v npm >/dev/null || windloft_install_deps npm

puppeteer_version=26.3.0
npm_dir="$cache/npm"
installed="$(node -p "require('$npm_dir/node_modules/puppeteer-core/package.json').version" 2>/dev/null || true)"
if [ "$installed" != "$puppeteer_version" ]; then
  echo "web test: installing puppeteer-core $puppeteer_version into $npm_dir" >&2
  mkdir -p "$npm_dir"
  npm install --prefix "$npm_dir" --no-audit --no-fund --loglevel=error "puppeteer-core@$puppeteer_version" >&2
fi

"$here/web/build.sh" "$out" >/dev/null
rm -rf "$shots"
NODE_PATH="$npm_dir/node_modules" CHROMIUM="${CHROMIUM:-/usr/bin/chromium}" \
  node "$here/web/browser_test.mjs" "$out" "$shots"
echo "web test: screenshots in $shots" >&2
