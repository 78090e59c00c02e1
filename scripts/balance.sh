#!/usr/bin/env bash
# Campaign balance: the autopilot plays every level with a few seeds, in parallel, and a Markdown
# table gives each level's wins, win rate and median match time (game seconds, all runs).
# Usage: scripts/balance.sh [SEEDS=3] [JOBS=nproc]; KARVO=path/to/karvo picks the binary
# (default: the default preset's build). Runs draw nothing (headless), so each is CPU-bound on its
# own core; the report ends with the wall time of the whole batch.
set -euo pipefail
cd "$(dirname "$0")/.."
seeds="${1:-3}"
jobs="${2:-$(nproc)}"
bin="${KARVO:-./build/default/app/karvo}"
if [[ ! -x "$bin" ]]; then
  echo "balance: no game binary at $bin (build the default preset first, or set KARVO)" >&2
  exit 2
fi
started=$(date +%s.%N)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One run: "LEVEL SEED OUTCOME SECONDS". A run that prints no result line counts as a crash.
play() {
  local level="$1" seed="$2" line
  line=$("$bin" --headless --campaign "$level" --autopilot --seed "$seed" --data-dir "$work/$level-$seed" \
    --log-level error 2>/dev/null | grep '^result: ' || true)
  if [[ "$line" =~ ^result:\ ([a-z]+)\ level\ [0-9]+\ in\ ([0-9.]+)\ s$ ]]; then
    echo "$level $seed ${BASH_REMATCH[1]} ${BASH_REMATCH[2]}"
  else
    echo "$level $seed crash 0"
  fi
}
export -f play
export bin work

for level in $(seq 1 30); do
  for seed in $(seq 1 "$seeds"); do
    echo "$level $seed"
  done
done | xargs -P "$jobs" -n 2 bash -c 'play "$0" "$1"' > "$work/runs.txt"

echo "| Level | Wins/runs | Win rate | Median time (s) | Other outcomes |"
echo "|---:|---:|---:|---:|---|"
sort -n -k1,1 -k2,2 "$work/runs.txt" | awk '
  function flush(   n, i, j, t, median, other) {
    if (level == "") return
    n = runs
    for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (times[j] < times[i]) { t = times[i]; times[i] = times[j]; times[j] = t }
    median = (n % 2) ? times[(n + 1) / 2] : (times[n / 2] + times[n / 2 + 1]) / 2
    other = ""
    for (k in counts) if (k != "won") other = other (other == "" ? "" : ", ") k " " counts[k]
    printf "| %d | %d/%d | %d%% | %.1f | %s |\n", level, counts["won"] + 0, runs, 100 * (counts["won"] + 0) / runs, median, other
    totalWins += counts["won"]; totalRuns += runs
  }
  $1 != level { flush(); level = $1; runs = 0; delete counts; delete times }
  { runs++; counts[$3]++; times[runs] = $4 }
  END { flush(); printf "\nAll levels: %d/%d won (%d%%).\n", totalWins, totalRuns, 100 * totalWins / totalRuns }'
awk -v s="$started" -v e="$(date +%s.%N)" -v j="$jobs" -v n="$(wc -l < "$work/runs.txt")" \
  'BEGIN { printf "Wall time: %.1f s for %d matches on %d parallel jobs.\n", e - s, n, j }'
