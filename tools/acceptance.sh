#!/usr/bin/env bash
# Plays the levels with the built-in player and prints what came of it:
# Level1 and Level2 with the default character, and Level1 with each of the
# five characters stored as the chosen one. One table row per case, with
# each seed's outcome.
#
#   tools/acceptance.sh [-j JOBS] [-s "1 2 3 ..."] [-t SECONDS] [-g GEMS] [EXE [WINDLOFT_ARGS...]]
#
# -g stores that many gems before each run (by default none is stored, so a
# run starts with the first launch's 3); with -g 0 every rebirth goes through
# a video first. Arguments after EXE go to every run (--ads none,
# --package ID, ...). EXE defaults to a Release build made the way ./play
# makes it ("" for the default with arguments after it).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
jobs=2
seeds="1 2 3 4 5 6 7 8 9 10"
seconds=400
gems=""
while getopts "j:s:t:g:" opt; do
  case $opt in
    j) jobs=$OPTARG ;;
    s) seeds=$OPTARG ;;
    t) seconds=$OPTARG ;;
    g) gems=$OPTARG ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
exe=${1:-}
[[ $# -gt 0 ]] && shift
extra="$*"
if [[ -n $gems && ! $gems =~ ^[0-9]+$ ]]; then
  echo "acceptance.sh: -g wants a number of gems, not \"$gems\"" >&2
  exit 2
fi
if [[ -z $exe ]]; then
  cmake -S "$here" -B "$here/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DWINDLOFT_TESTS=OFF -DWINDLOFT_BENCH=OFF >/dev/null
  cmake --build "$here/build/release" --target windloft >&2
  exe="$here/build/release/windloft"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One run: scene, stored character ("-" for none), seed. Leaves the report in
# $work/<scene>-<character>-<seed>.json.
run() {
  local scene=$1 who=$2 seed=$3
  local dir="$work/$scene-$who-$seed"
  mkdir -p "$dir/data"
  local ints="{}" strings="{}"
  [[ -n $gems ]] && ints="{\"GemNumber\":$gems}"
  [[ $who != - ]] && strings="{\"ChoosenPlayer\":\"$who\"}"
  printf '{"version":1,"ints":%s,"strings":%s}' "$ints" "$strings" >"$dir/data/settings.json"
  # shellcheck disable=SC2086 # the extra arguments are split on purpose
  "$exe" --headless --scene "$scene" --autoplay --seed "$seed" --seconds "$seconds" \
    --data-dir "$dir/data" --report "$dir.json" $extra >/dev/null 2>"$dir.err" || true
}
export -f run
export exe work seconds gems extra

cases=("Level1 -" "Level2 -" "Level1 GreenHatBoy" "Level1 ApeMan" "Level1 YellowHatBoy" "Level1 WhiteNurse"
       "Level1 ColoredEgg")
for c in "${cases[@]}"; do
  for s in $seeds; do echo "$c $s"; done
done | xargs -P "$jobs" -L 1 bash -c 'run "$@"' _

field() { # field NAME FILE: a number, true/false or null from the compact report
  sed -n "s/.*\"$1\":\([^,}]*\).*/\1/p" "$2"
}
text() { # text NAME FILE: a string member, unquoted
  sed -n "s/.*\"$1\":\"\([^\"]*\)\".*/\1/p" "$2"
}

printf '%-7s %-13s %-9s %-10s %-11s %-13s %s\n' scene character finished right-text deaths/runs rebirths/runs \
  "per seed (F finished, d distance reached, x the character named wrongly, /g gems at the end)"
for c in "${cases[@]}"; do
  read -r scene who <<<"$c"
  finished=0 texts=0 deaths=0 rebirths=0 runs=0 line=""
  for s in $seeds; do
    f="$work/$scene-$who-$s.json"
    runs=$((runs + 1))
    if [[ ! -s $f ]]; then line+=" $s:?"; continue; fi
    fin=$(field finished "$f") dist=$(field distance "$f") score=$(field score "$f")
    d=$(field deaths "$f") name=$(text character "$f") ft=$(text finishText "$f")
    b=$(field rebirths "$f") g=$(field gems "$f")
    deaths=$((deaths + d)) rebirths=$((rebirths + b))
    mark=""
    [[ $who != - && $name != "$who" ]] && mark="x"
    # The gems are shown where a death moved them.
    [[ $d -gt 0 ]] && mark+="/$g"
    if [[ $fin == true && $dist == 100 ]]; then
      finished=$((finished + 1))
      if [[ $ft == "您的最终得分是：<color=#e75952>$score</color> 分" ]]; then texts=$((texts + 1)); line+=" $s:F$score$mark"
      else line+=" $s:F$score(no text)$mark"; fi
    else
      line+=" $s:d$dist$mark"
    fi
  done
  printf '%-7s %-13s %-9s %-10s %-11s %-13s%s\n' "$scene" "${who/#-/(default)}" "$finished/$runs" "$texts/$runs" \
    "$deaths/$runs" "$rebirths/$runs" "$line"
done
