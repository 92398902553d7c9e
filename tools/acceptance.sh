#!/usr/bin/env bash
# The acceptance run: the built-in player plays Level1 and Level2 with each of
# the five characters stored as the chosen one, once a seed, each run from a
# fresh data folder. It prints a row per level and character (finished runs,
# median deaths, each seed's outcome) and fails below the bar: a level and
# character finished in fewer than 9 of 10 seeds (90% of the seeds asked
# for), or more than one death per run at the median, or a run that reports
# another character, a wrong finish text or no report at all.
#
#   tools/acceptance.sh [-j JOBS] [-s "1 2 3 ..."] [-t SECONDS] [-g GEMS] [-o FILE] [EXE [WINDLOFT_ARGS...]]
#
# -j runs that many games at once (default: the cores less one). -g stores
# that many gems before each run (by default none is stored, so a run starts
# with the first launch's 3; with -g 0 every rebirth goes through a video).
# -o writes every run's figures and the summary as one JSON object. Arguments
# after EXE go to every run (--ads none, --package ID, ...). EXE defaults to a
# Release build made the way ./play makes it ("" for the default with
# arguments after it). Exit: 0 at or above the bar, 1 below it, 2 for a bad
# command line.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
jobs=$(( $(nproc) > 1 ? $(nproc) - 1 : 1 ))
seeds="1 2 3 4 5 6 7 8 9 10"
seconds=400
gems=""
out=""
while getopts "j:s:t:g:o:" opt; do
  case $opt in
    j) jobs=$OPTARG ;;
    s) seeds=$OPTARG ;;
    t) seconds=$OPTARG ;;
    g) gems=$OPTARG ;;
    o) out=$OPTARG ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
exe=${1:-}
[[ $# -gt 0 ]] && shift
if [[ -n $gems && ! $gems =~ ^[0-9]+$ ]]; then
  echo "acceptance.sh: -g wants a number of gems, not \"$gems\"" >&2
  exit 2
fi
if [[ ! $jobs =~ ^[1-9][0-9]*$ ]]; then
  echo "acceptance.sh: -j wants a number of jobs, not \"$jobs\"" >&2
  exit 2
fi
for s in $seeds; do
  if [[ ! $s =~ ^[0-9]+$ ]]; then
    echo "acceptance.sh: -s wants seeds (whole numbers), not \"$s\"" >&2
    exit 2
  fi
done
command -v python3 >/dev/null || { echo "acceptance.sh: needs python3 to read the reports" >&2; exit 2; }
if [[ -z $exe ]]; then
  cmake -S "$here" -B "$here/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DWINDLOFT_TESTS=OFF -DWINDLOFT_BENCH=OFF >/dev/null
  cmake --build "$here/build/release" --target windloft >&2
  exe="$here/build/release/windloft"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
: >"$work/extra"
[[ $# -gt 0 ]] && printf '%s\n' "$@" >"$work/extra"

# One run: scene, stored character, seed. Leaves the report in
# $work/<scene>-<character>-<seed>.json and the exit code beside it.
run() {
  local scene=$1 who=$2 seed=$3
  local dir="$work/$scene-$who-$seed"
  mkdir -p "$dir/data"
  local ints="{}"
  [[ -n $gems ]] && ints="{\"GemNumber\":$gems}"
  printf '{"version":1,"ints":%s,"strings":{"ChoosenPlayer":"%s"}}' "$ints" "$who" >"$dir/data/settings.json"
  local extra=()
  mapfile -t extra <"$work/extra"
  local rc=0
  "$exe" --headless --scene "$scene" --autoplay --seed "$seed" --seconds "$seconds" \
    --data-dir "$dir/data" --report "$dir.json" "${extra[@]}" >/dev/null 2>"$dir.err" || rc=$?
  echo "$rc" >"$dir.rc"
  rm -rf "$dir"
}
export -f run
export exe work seconds gems

scenes=(Level1 Level2)
characters=(GreenHatBoy ApeMan YellowHatBoy WhiteNurse ColoredEgg)
for scene in "${scenes[@]}"; do
  for who in "${characters[@]}"; do
    for s in $seeds; do echo "$scene $who $s"; done
  done
done | xargs -P "$jobs" -L 1 bash -c 'run "$@"' _

python3 - "$work" "$out" "${scenes[*]}" "${characters[*]}" "$seeds" <<'EOF'
import json, math, os, statistics, sys

work, out, scenes, characters, seeds = sys.argv[1], sys.argv[2], sys.argv[3].split(), sys.argv[4].split(), sys.argv[5].split()
need = math.ceil(0.9 * len(seeds))
finish_text = "您的最终得分是：<color=#e75952>{}</color> 分"

rows, runs, below = [], [], []
print(f"{'scene':7} {'character':13} {'finished':9} {'median deaths':14} {'deaths/run':10}  per seed "
      "(F<score> finished, d<distance> not, +<deaths>, x another character, t a wrong finish text, ? no report)")
for scene in scenes:
    for who in characters:
        finished, deaths, marks, faults = 0, [], [], []
        for s in seeds:
            base = os.path.join(work, f"{scene}-{who}-{s}")
            try:
                with open(base + ".json", encoding="utf-8") as f:
                    r = json.load(f)
                rc = int(open(base + ".rc").read().strip() or "0")
            except (OSError, ValueError):
                marks.append(f"{s}:?")
                try:
                    lines = open(base + ".err", encoding="utf-8", errors="replace").read().strip().splitlines()
                    said = [l for l in lines if l.startswith("windloft: ")][:1] or lines[-1:]
                except OSError:
                    said = []
                faults.append(f"seed {s}: no report" + (f" ({said[0]})" if said else ""))
                deaths.append(math.inf)
                runs.append({"scene": scene, "character": who, "seed": int(s), "report": None})
                continue
            d = r.get("deaths") or 0
            deaths.append(d)
            ok = r.get("finished") is True and r.get("distance") == 100 and rc == 0
            mark = f"F{r.get('score')}" if ok else f"d{r.get('distance')}"
            if r.get("character") != who:
                mark += "x"
                faults.append(f"seed {s}: played {r.get('character')}")
                ok = False
            if r.get("finished") is True and r.get("finishText") != finish_text.format(r.get("score")):
                mark += "t"
                faults.append(f"seed {s}: finish text {r.get('finishText')!r}")
                ok = False
            if rc != 0:
                faults.append(f"seed {s}: exit {rc}")
            if d:
                mark += f"+{d}"
            finished += ok
            marks.append(f"{s}:{mark}")
            runs.append({"scene": scene, "character": who, "seed": int(s), "finished": ok, "deaths": d,
                         "distance": r.get("distance"), "score": r.get("score"), "rebirths": r.get("rebirths"),
                         "gems": r.get("gems")})
        median = statistics.median(deaths) if deaths else 0
        total = sum(x for x in deaths if x != math.inf)
        row = {"scene": scene, "character": who, "runs": len(seeds), "finished": finished,
               "medianDeaths": median if median != math.inf else None, "deathsPerRun": total / max(1, len(seeds))}
        rows.append(row)
        if finished < need:
            faults.append(f"finished {finished} of {len(seeds)}, the bar is {need}")
        if median > 1:
            faults.append(f"median deaths {median}, the bar is 1")
        if faults:
            below.append((scene, who, faults))
        print(f"{scene:7} {who:13} {f'{finished}/{len(seeds)}':9} {str(row['medianDeaths']):14} "
              f"{row['deathsPerRun']:<10.2f}  {' '.join(marks)}")

all_finished = sum(r["finished"] for r in rows)
print(f"\nfinished {all_finished} of {len(seeds) * len(rows)} runs; "
      f"deaths per run {sum(r['deathsPerRun'] for r in rows) / max(1, len(rows)):.2f}")
for scene, who, faults in below:
    print(f"below the bar: {scene} {who}: " + "; ".join(faults))
if out:
    with open(out, "w", encoding="utf-8") as f:
        json.dump({"summary": rows, "runs": runs, "passed": not below}, f, ensure_ascii=False, indent=1)
sys.exit(1 if below else 0)
EOF
