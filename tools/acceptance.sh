#!/usr/bin/env bash
# Plays the levels with the built-in player and prints what came of it:
# Level1 and Level2 with the default character, and Level1 with each of the
# five characters stored as the chosen one. One line per run, one table row
# per case.
#
#   tools/acceptance.sh [-j JOBS] [-s "1 2 3 ..."] [-t SECONDS] [EXE]
#
# EXE defaults to a Release build made the way ./play makes it.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
jobs=2
seeds="1 2 3 4 5 6 7 8 9 10"
seconds=400
while getopts "j:s:t:" opt; do
  case $opt in
    j) jobs=$OPTARG ;;
    s) seeds=$OPTARG ;;
    t) seconds=$OPTARG ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
exe=${1:-}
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
  if [[ $who != - ]]; then
    printf '{"version":1,"ints":{},"strings":{"ChoosenPlayer":"%s"}}' "$who" >"$dir/data/settings.json"
  fi
  "$exe" --headless --scene "$scene" --autoplay --seed "$seed" --seconds "$seconds" \
    --data-dir "$dir/data" --report "$dir.json" >/dev/null 2>"$dir.err" || true
}
export -f run
export exe work seconds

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

printf '%-7s %-13s %-9s %-10s %-11s %s\n' scene character finished right-text deaths/runs "per seed (F finished, d distance reached, x the character named wrongly)"
for c in "${cases[@]}"; do
  read -r scene who <<<"$c"
  finished=0 texts=0 deaths=0 runs=0 line=""
  for s in $seeds; do
    f="$work/$scene-$who-$s.json"
    runs=$((runs + 1))
    if [[ ! -s $f ]]; then line+=" $s:?"; continue; fi
    fin=$(field finished "$f") dist=$(field distance "$f") score=$(field score "$f")
    d=$(field deaths "$f") name=$(text character "$f") ft=$(text finishText "$f")
    deaths=$((deaths + d))
    mark=""
    [[ $who != - && $name != "$who" ]] && mark="x"
    if [[ $fin == true && $dist == 100 ]]; then
      finished=$((finished + 1))
      if [[ $ft == "您的最终得分是：<color=#e75952>$score</color> 分" ]]; then texts=$((texts + 1)); line+=" $s:F$score$mark"
      else line+=" $s:F$score(no text)$mark"; fi
    else
      line+=" $s:d$dist$mark"
    fi
  done
  printf '%-7s %-13s %-9s %-10s %-11s%s\n' "$scene" "${who/#-/(default)}" "$finished/$runs" "$texts/$runs" "$deaths/$runs" "$line"
done
