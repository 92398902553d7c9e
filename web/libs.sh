#!/usr/bin/env bash
# Builds the libraries the game links, for the browser (emscripten), from
# Debian's own source packages, once, into a cache outside the clone:
#   ${WINDLOFT_WEB_CACHE:-${XDG_CACHE_HOME:-~/.cache}/windloft/web}/prefix
# emscripten's ports would download their sources; these come from the Debian
# archive the machine already uses, through a private apt configuration that
# leaves the machine's own untouched. Prints the prefix. WINDLOFT_JOBS caps the
# parallel jobs (default: every core).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cache="${WINDLOFT_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/windloft/web}"
prefix="$cache/prefix"
. "$here/cmake/deps.sh"
windloft_install_deps emscripten binaryen dpkg-dev python3-fonttools
# emcc's JavaScript tools need acorn, which Debian installs as a node module.
export NODE_PATH=/usr/share/nodejs
jobs=${WINDLOFT_JOBS:-$(nproc)}

# The versions served by the archive; the security pool drops superseded ones.
sources=(
  "zlib=1:1.2.13.dfsg-1"
  "libpng1.6=1.6.39-2+deb12u5"
  "freetype=2.12.1+dfsg-5+deb12u4"
  "libsdl2=2.26.5+dfsg-1"
  "libsdl2-image=2.6.3+dfsg-1"
  "libsdl2-ttf=2.20.1+dfsg-2"
  "libsdl2-mixer=2.6.2+dfsg-2"
  "box2d=2.4.1-3"
  "harfbuzz=6.0.0+dfsg-3"
)

apt_dir="$cache/apt"
if [ ! -f "$apt_dir/apt.conf" ]; then
  mkdir -p "$apt_dir/state/lists/partial" "$apt_dir/cache/archives/partial"
  # The same archive and suites as the machine's own deb lines, as deb-src.
  suites=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE)' 'Created-By: Packages' 2>/dev/null | sort -u -r)
  # (the main archive first: the security pool lists versions it no longer serves)
  : >"$apt_dir/sources.list"
  while read -r uri release; do
    [ -n "$uri" ] && echo "deb-src ${uri%/} $release main" >>"$apt_dir/sources.list"
  done <<<"$suites"
  cat >"$apt_dir/apt.conf" <<CONF
Dir::Etc::SourceList "$apt_dir/sources.list";
Dir::Etc::SourceParts "/nonexistent";
Dir::State "$apt_dir/state";
Dir::State::status "/var/lib/dpkg/status";
Dir::Cache "$apt_dir/cache";
CONF
fi
export APT_CONFIG="$apt_dir/apt.conf"

src="$cache/src"
mkdir -p "$src" "$prefix"
fetch() { # package=version -> the unpacked folder
  local pkg="${1%%=*}" ver="${1#*=}"
  local dir="$src/$pkg"
  if [ ! -f "$dir/.unpacked" ]; then
    [ -f "$apt_dir/.updated" ] || { apt-get update -q >&2; touch "$apt_dir/.updated"; }
    rm -rf "$dir" && mkdir -p "$dir"
    (cd "$dir" && apt-get source -q --download-only "$pkg=$ver" >&2 &&
       dpkg-source -x --no-check ./*.dsc tree >&2)
    touch "$dir/.unpacked"
  fi
  echo "$dir/tree"
}
# Each library's stamp holds the source version and options it was built
# with: a library whose line here changes is built again, from a fresh build
# folder (a stamp from before stamps held them, an empty one, counts as changed).
built() { # name what -> true when the prefix has name built as what
  [ -f "$prefix/.built-$1" ] && [ "$(cat "$prefix/.built-$1")" = "$2" ]
}
cmake_lib() { # name package=version cmake-args...
  local name="$1" spec="$2"; shift 2
  local what="$spec $*"
  built "$name" "$what" && return 0
  local dir
  dir="$(fetch "$spec")"
  echo "web libs: building $name" >&2
  rm -rf "$cache/build/$name" "$prefix/.built-$name"
  emcmake cmake -S "$dir" -B "$cache/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$cache/build-$name.log" 2>&1 &&
  cmake --build "$cache/build/$name" -j "$jobs" >>"$cache/build-$name.log" 2>&1 &&
  cmake --install "$cache/build/$name" >>"$cache/build-$name.log" 2>&1 ||
    { tail -n 40 "$cache/build-$name.log" >&2; echo "web libs: $name failed; see $cache/build-$name.log" >&2; exit 1; }
  echo "$what" >"$prefix/.built-$name"
}

for s in "${sources[@]}"; do fetch "$s" >/dev/null; done
# Debian's zlib source drops win32/, which zlib's CMakeLists names: its own configure.
zlib_what="${sources[0]} --static"
if ! built zlib "$zlib_what"; then
  echo "web libs: building zlib" >&2
  rm -f "$prefix/.built-zlib"
  (cd "$(fetch "${sources[0]}")" && emconfigure ./configure --static --prefix="$prefix" &&
     emmake make -j "$jobs" install) >"$cache/build-zlib.log" 2>&1 ||
    { tail -n 40 "$cache/build-zlib.log" >&2; echo "web libs: zlib failed" >&2; exit 1; }
  echo "$zlib_what" >"$prefix/.built-zlib"
fi
cmake_lib libpng "${sources[1]}" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DZLIB_ROOT="$prefix"
cmake_lib freetype "${sources[2]}" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON -DFT_REQUIRE_PNG=ON
cmake_lib box2d "${sources[7]}" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF
cmake_lib sdl2 "${sources[3]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
cmake_lib sdl2_image "${sources[4]}" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_BACKEND_STB=OFF
# SDL_ttf lays text out with HarfBuzz, as Debian builds it for the desktop:
# without it a bold line's every glyph advances by a tenth of the size more
# (the faux bold's overhang), so the game's bold Chinese ran visibly wider.
# (Debian's FreeType itself is built without HarfBuzz, and so is this one.)
# The page runs one thread: no locks (HB_NO_MT), and no Threads::Threads in
# HarfBuzz's exported target, which the game's CMake could not resolve. The
# include folder is named since the export reads it before GNUInstallDirs.
# -Os: the shaper is a sixth of the game's code and shapes a line once.
cmake_lib harfbuzz "${sources[8]}" -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF \
  -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF -DHB_HAVE_GRAPHITE2=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_Threads=ON -DCMAKE_CXX_FLAGS=-DHB_NO_MT -DCMAKE_CXX_FLAGS_RELEASE="-Os -DNDEBUG" \
  -DCMAKE_INSTALL_INCLUDEDIR=include
cmake_lib sdl2_ttf "${sources[5]}" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
  -DSDL2TTF_HARFBUZZ=ON
cmake_lib sdl2_mixer "${sources[6]}" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVE=ON
echo "$prefix"
