#!/usr/bin/env bash
# The game's figures, measured on a Release build; prints one JSON object:
#   stepUs, stepRatio  one fixed step of Level1 in play, and its ratio to the
#                      same Box2D world stepped bare (goal: at most 2.0)
#   simSpeed           game seconds per wall second, headless autoplayed Level1
#                      (goal: at least 1000)
#   frameCpuMs         CPU time of one drawn and presented Level1 frame,
#                      software renderer, 1280x720 (goal: under 2)
#   firstFrameMs       cold start to the first presented frame of the start
#                      screen, median (goal: under 150)
#   rssMb              resident memory in Level1 in play (goal: under 60)
#   bareFirstFrameMs   the same cold start of a bare SDL program that opens the
#                      window, loads the font and one SVG: the floor
#   physicsUs, physicsBareUs, physicsRatio   the engine's physics alone on a
#                      level-sized world beside bare Box2D (goal: at most 1.3)
#   cores, load        the machine the figures come from
#
#   ./bench                  everything above (a few minutes)
#   ./bench --soak [S]       a soak of S seconds of game clock (default 3600)
#                            instead; prints its actions, scenes and resident
#                            memory at start, after warming up, and at the end
#
# The windows open on a virtual X display of their own (Xvfb).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
soak=""
case "${1:-}" in
  "") ;;
  --soak) soak="${2:-3600}" ;;
  *) echo "usage: ./bench [--soak [SECONDS]]" >&2; exit 2 ;;
esac

. "$here/cmake/deps.sh"
windloft_install_deps libbenchmark-dev xvfb xauth python3
build="$here/build/bench"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DWINDLOFT_TESTS=OFF >/dev/null
cmake --build "$build" --target windloft windloft_bench -j "$(nproc)" >&2

scratch="$(mktemp -d "${TMPDIR:-/tmp}/windloft-bench-XXXXXX")"
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT
say() { echo "bench: $*" >&2; }
fail() { cat "$1" >&2; echo "bench: $2 failed" >&2; exit 1; }

if [ -n "$soak" ]; then
  say "soak of $soak s of game clock"
  "$build/windloft" --headless --soak --seconds "$soak" --seed 1 --data-dir "$scratch/data" \
    --report "$scratch/soak.json" 2>"$scratch/soak.err" || fail "$scratch/soak.err" "the soak"
  python3 - "$scratch/soak.json" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))
s = r["soak"]
out = {"soakSeconds": round(s["seconds"], 1), "wallSeconds": round(r["wallMs"] / 1000, 1),
       "rssStartMb": round(s["rssStartMb"], 2), "rssWarmMb": round(s.get("rssWarmMb", 0), 2),
       "rssEndMb": round(s["rssEndMb"], 2), "rssGrowthMb": round(s.get("rssGrowthMb", 0), 2),
       "rssPeakMb": round(s["rssPeakMb"], 2), "actions": s["actions"], "loads": s["loads"], "scenes": s["scenes"]}
print(json.dumps(out))
PY
  exit 0
fi

say "step, frame and physics benchmarks"
"$build/windloft_bench" --benchmark_filter='BM_Level1Step|BM_Level1Frame|BM_PhysicsRatio' \
  --benchmark_repetitions=3 --benchmark_report_aggregates_only=true --benchmark_format=json \
  >"$scratch/gbench.json" 2>"$scratch/gbench.err" || fail "$scratch/gbench.err" "the benchmarks"

say "headless autoplayed Level1"
"$build/windloft" --headless --scene Level1 --autoplay --seed 3 --seconds 600 --data-dir "$scratch/sim" \
  --report "$scratch/sim.json" 2>"$scratch/sim.err" || fail "$scratch/sim.err" "the headless run"

say "cold starts and memory on a virtual display"
tools="$build/bench-tools"
mkdir -p "$tools"
cc -O2 -shared -fPIC -o "$tools/first_frame.so" "$here/tools/bench/first_frame.c" -ldl
cc -O2 -o "$tools/coldstart" "$here/tools/bench/coldstart.c"
# shellcheck disable=SC2046
cc -O2 -o "$tools/bare_sdl" "$here/benchmarks/level/bare_sdl.c" \
  $(pkg-config --cflags --libs sdl2 SDL2_image SDL2_ttf fontconfig)
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp -noreset 3>"$scratch/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 100); do [ -s "$scratch/display" ] && break; sleep 0.1; done
[ -s "$scratch/display" ] || { echo "bench: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(tr -d '[:space:]' <"$scratch/display")"
runs=15
# The start screen is the first scene, on a first launch's data folder.
"$tools/coldstart" "$runs" "$tools/first_frame.so" "$build/windloft" --seconds 0 --mute \
  --data-dir "$scratch/start" >"$scratch/game.start" 2>"$scratch/game.start.err" ||
  fail "$scratch/game.start.err" "the game's cold start"
"$tools/coldstart" "$runs" "$tools/first_frame.so" "$tools/bare_sdl" "$here/assets/art/plane/plane.svg" \
  >"$scratch/bare.start" 2>"$scratch/bare.start.err" || fail "$scratch/bare.start.err" "the bare cold start"
"$build/windloft" --scene Level1 --autoplay --mute --seed 3 --seconds 20 --data-dir "$scratch/rss" \
  --report "$scratch/rss.json" 2>"$scratch/rss.err" || fail "$scratch/rss.err" "the windowed Level1"

python3 - "$scratch" "$(nproc)" <<'PY'
import json, os, re, sys
d, cores = sys.argv[1], int(sys.argv[2])
bench = {b["name"]: b for b in json.load(open(os.path.join(d, "gbench.json")))["benchmarks"]
         if b.get("aggregate_name") == "median"}
def find(prefix):
    for name, b in bench.items():
        if name.startswith(prefix):
            return b
    raise SystemExit("bench: no result for " + prefix)
step, frame, phys = find("BM_Level1Step"), find("BM_Level1Frame"), find("BM_PhysicsRatio")
def median_ms(path):
    for line in open(path):
        if line.startswith("median"):
            return float(re.search(r"first_frame_ms=([0-9.]+)", line).group(1))
    raise SystemExit("bench: no median in " + path)
sim = json.load(open(os.path.join(d, "sim.json")))
rss = json.load(open(os.path.join(d, "rss.json")))
to_ms = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
print(json.dumps({
    "stepUs": round(step["stepUs"], 2),
    "stepRatio": round(step["stepRatio"], 2),
    "simSpeed": round(sim["gameSeconds"] / (sim["wallMs"] / 1000.0), 1),
    "frameCpuMs": round(frame["cpu_time"] * to_ms[frame["time_unit"]], 3),
    "firstFrameMs": median_ms(os.path.join(d, "game.start")),
    "rssMb": round(rss["rssMb"], 1),
    "bareFirstFrameMs": median_ms(os.path.join(d, "bare.start")),
    "physicsUs": round(phys["engineUs"], 2),
    "physicsBareUs": round(phys["bareUs"], 2),
    "physicsRatio": round(phys["ratio"], 3),
    "cores": cores,
    "load": float(open("/proc/loadavg").read().split()[0]),
}))
PY
