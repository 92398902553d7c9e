#!/usr/bin/env bash
# Instruction counts of one Level1 step and one drawn Level1 frame in play,
# counted by callgrind: unlike times they hold on a busy machine, so they are
# the figures to compare before and after a change. Prints one JSON object:
#   stepInstructions    one fixed step (BM_Profile_Level1Step), nothing drawn
#   stepLongInstructions  the same on the course 8 times as long
#                       (BM_Profile_Level1LongStep, tools/bench/long_course.py)
#   frameInstructions   one frame built, drawn with the software renderer and
#                       presented to a 1280x720 window on a virtual display
#                       (BM_Profile_Level1Frame)
# Each is the count inside the profiled function over its 50 calls, divided
# by 50.
#
#   tools/bench/instructions.sh [BUILD_DIR]
#
# BUILD_DIR (default build/bench) is configured as Release and brought up to
# date first. WINDLOFT_ASSETS=DIR counts another assets folder, as ./bench
# does: the steps read it and the long course is generated from it. Rasters and data go to a scratch folder, never the user's.
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$here/build/bench}"

. "$here/cmake/deps.sh"
windloft_install_deps libbenchmark-dev xvfb xauth valgrind
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DWINDLOFT_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target windloft_bench -j "${BENCH_JOBS:-$(nproc)}" >&2

scratch="$(mktemp -d "${TMPDIR:-/tmp}/windloft-instructions-XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/cache" "$scratch/data" "$scratch/config"
export XDG_CACHE_HOME="$scratch/cache" XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config"

# Prints the instructions counted inside `fn` while running `filter`, per call.
count() {
  local fn="$1" filter="$2" out="$scratch/$1.out"
  xvfb-run -a -s "-screen 0 1280x720x24" valgrind --tool=callgrind --callgrind-out-file="$out" \
    --collect-atstart=no --toggle-collect="*$fn*" "$build/windloft_bench" --benchmark_filter="$filter" \
    >"$scratch/$fn.log" 2>&1 || { cat "$scratch/$fn.log" >&2; echo "instructions: $filter failed" >&2; exit 1; }
  grep -q 'inPlay=1' "$scratch/$fn.log" || { echo "instructions: $filter did not end in play" >&2; exit 1; }
  awk '/^summary:/ { print int($2 / 50) }' "$out"
}
step="$(count ProfiledSteps 'BM_Profile_Level1Step/')"
python3 "$here/tools/bench/long_course.py" "${WINDLOFT_ASSETS:-$here/assets}" "$scratch/long-assets" >&2
export WINDLOFT_BENCH_LONG_ASSETS="$scratch/long-assets"
stepLong="$(count ProfiledSteps BM_Profile_Level1LongStep)"
frame="$(count ProfiledFrames BM_Profile_Level1Frame)"
echo "{\"stepInstructions\": $step, \"stepLongInstructions\": $stepLong, \"frameInstructions\": $frame}"
