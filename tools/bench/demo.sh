#!/usr/bin/env bash
# The Demo scene's numbers against their goals:
#   cold start  fork of a real windloft process to its first presented frame
#               of the Demo, on a virtual X display (goal: 150 ms);
#   memory      its resident memory at that frame (goal: under 60 MB);
#   frame CPU   one frame built, drawn and presented at 1280x720 with the
#               software renderer (goal: under 2 ms), from benchmarks/demo_bench.cpp;
#               SDL's OpenGL renderer for information (Mesa on the CPU here).
#
#   tools/bench/demo.sh [BUILD_DIR] [RUNS]
#
# BUILD_DIR (default build/bench) is configured as Release and brought up to
# date first. The first frame is seen by a small preloaded library
# (first_frame.c) that notes the return of the first SDL_RenderPresent; the
# game itself is run unchanged.
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$here/build/bench}"
runs="${2:-15}"

. "$here/cmake/deps.sh"
windloft_install_deps libbenchmark-dev xvfb xauth
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DWINDLOFT_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target windloft windloft_bench >/dev/null

tools="$build/bench-tools"
mkdir -p "$tools"
cc -O2 -shared -fPIC -o "$tools/first_frame.so" "$here/tools/bench/first_frame.c" -ldl
cc -O2 -o "$tools/coldstart" "$here/tools/bench/coldstart.c"

scratch="$(mktemp -d "${TMPDIR:-/tmp}/windloft-bench-XXXXXX")"
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number once it is ready.
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp -noreset 3>"$scratch/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 100); do [ -s "$scratch/display" ] && break; sleep 0.1; done
[ -s "$scratch/display" ] || { echo "demo.sh: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(tr -d '[:space:]' <"$scratch/display")"

coldstart() {  # label, the game's extra option or "", then VAR=value settings for it
  local label="$1" option="$2"
  shift 2
  local line
  line="$(env "$@" "$tools/coldstart" "$runs" "$tools/first_frame.so" "$build/windloft" \
    --scene Demo --seconds 0 --data-dir "$scratch/data" ${option:+"$option"} 2>/dev/null | grep '^median')"
  printf '  %-34s %s\n' "$label" "${line#median }"
}

echo "Cold start of the Demo, median of $runs runs ($(nproc) CPUs, load $(cut -d' ' -f1 /proc/loadavg)):"
coldstart "as the game chooses, with sound" ""
coldstart "as the game chooses, --mute" --mute
coldstart "OpenGL renderer (information)" "" SDL_RENDER_DRIVER=opengl
echo "  goals: first_frame_ms <= 150, rss_first_frame_mb < 60"
echo
echo "CPU time of one Demo frame at 1280x720 (goal: under 2 ms with the software renderer):"
"$build/windloft_bench" --benchmark_filter='BM_DemoFrame' --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true 2>/dev/null | grep -E '_median|Benchmark|^-'
