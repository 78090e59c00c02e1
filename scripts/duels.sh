#!/usr/bin/env bash
# Versus outcomes: the autopilot (the CPU's steering rule on the player's joystick) duels the CPU
# with every weapon pairing over every map and several seeds, in parallel, headless; a Markdown
# table gives per map the wins, losses and timeouts, the median match time (game seconds) and how
# often the wedge rule freed a fighter.
# Usage: scripts/duels.sh [SEEDS=6] [JOBS=4]; KARVO=path/to/karvo picks the binary.
# Each weapon pairing plays SEEDS seeds, the map going round 1-5 with the pairing and the seed,
# so every pairing meets every map once SEEDS reaches 5. 36 pairings x 6 seeds = 216 duels.
set -euo pipefail
cd "$(dirname "$0")/.."
seeds="${1:-6}"
jobs="${2:-4}"
bin="${KARVO:-./build/default/app/karvo}"
if [[ ! -x "$bin" ]]; then
  echo "duels: no game binary at $bin (build the default preset first, or set KARVO)" >&2
  exit 2
fi
started=$(date +%s.%N)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
weapons=(boxer soccer sword lancer spear axe)

# One duel: "MAP SEED PLAYER ENEMY OUTCOME SECONDS FREES". No result line counts as a crash.
duel() {
  local map="$1" seed="$2" mine="$3" theirs="$4" dir="$work/$1-$2-$3-$4" line frees
  line=$(SDL_AUDIODRIVER=dummy "$bin" --headless --versus "$map" --weapon "$mine" --enemy-weapon "$theirs" --autopilot \
    --seed "$seed" --data-dir "$dir" --log-level error 2>/dev/null | grep '^result: ' || true)
  frees=$(grep -c 'A wedged fighter is freed' "$dir/karvo.log" 2>/dev/null || true)
  if [[ "$line" =~ ^result:\ ([a-z]+)\ versus\ map\ [0-9]+\ in\ ([0-9.]+)\ s$ ]]; then
    echo "$map $seed $mine $theirs ${BASH_REMATCH[1]} ${BASH_REMATCH[2]} ${frees:-0}"
  else
    echo "$map $seed $mine $theirs crash 0 ${frees:-0}"
  fi
  rm -rf "$dir"
}
export -f duel
export bin work

pairing=0
for mine in "${weapons[@]}"; do
  for theirs in "${weapons[@]}"; do
    for seed in $(seq 1 "$seeds"); do
      echo "$(( (pairing + seed) % 5 + 1 )) $seed $mine $theirs"
    done
    pairing=$((pairing + 1))
  done
done | xargs -P "$jobs" -n 4 bash -c 'duel "$0" "$1" "$2" "$3"' > "$work/runs.txt"

echo "| Map | Duels | Won | Lost | Timeout | Crash | Median time (s) | Longest (s) | Wedge frees |"
echo "|---:|---:|---:|---:|---:|---:|---:|---:|---:|"
sort -n -k1,1 "$work/runs.txt" | awk '
  function flush(   i, j, t, median) {
    if (map == "") return
    for (i = 1; i <= runs; i++) for (j = i + 1; j <= runs; j++) if (times[j] < times[i]) { t = times[i]; times[i] = times[j]; times[j] = t }
    median = (runs % 2) ? times[(runs + 1) / 2] : (times[runs / 2] + times[runs / 2 + 1]) / 2
    printf "| %d | %d | %d | %d | %d | %d | %.1f | %.1f | %d |\n", map, runs, c["won"] + 0, c["lost"] + 0, c["timeout"] + 0, c["crash"] + 0, median, times[runs], freesum
    for (k in c) all[k] += c[k]; allRuns += runs; allFrees += freesum
  }
  $1 != map { flush(); map = $1; runs = 0; freesum = 0; delete c; delete times }
  { runs++; c[$5]++; times[runs] = $6; freesum += $7 }
  END {
    flush()
    printf "| all | %d | %d | %d | %d | %d | | | %d |\n", allRuns, all["won"] + 0, all["lost"] + 0, all["timeout"] + 0, all["crash"] + 0, allFrees
  }'
awk -v s="$started" -v e="$(date +%s.%N)" -v j="$jobs" -v n="$(wc -l < "$work/runs.txt")" \
  'BEGIN { printf "\nWall time: %.1f s for %d duels on %d parallel jobs.\n", e - s, n, j }'
