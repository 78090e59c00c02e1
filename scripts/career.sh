#!/usr/bin/env bash
# Campaign careers: `karvo --career` plays the campaign from a fresh record as a player would
# (autopilot fights, upgrades and revives bought by its policy, lost levels replayed) for seeds
# 1..SEEDS in parallel, and a Markdown table sums them up per level: how many careers reached
# it, how many won it at the first attempt, the median attempts to the first win, the median
# match time (game seconds, every attempt), and the median coins and weapon level on the first
# attempt; then the matches each career needed.
# Usage: scripts/career.sh [--ads | --idle] [SEEDS=5] [JOBS=6]
#   --ads   the player watches every rewarded ad it is offered (the packaged sandbox ad networks;
#           each ad plays 5 s of wall time, so this variant takes minutes).
#   --idle  instead of careers: a player who touches nothing plays levels 1-3 once per seed.
# KARVO=path/to/karvo picks the binary (default: the default preset's build); LEVELS=N stops each
# career once level N is won (default 30); each seed's player keeps one weapon all career, seed s
# the s-th of WEAPONS in turn (default "sword spear axe boxer lancer"; the soccer ball is left
# out, as a player who keeps losing with it would change it).
set -euo pipefail
cd "$(dirname "$0")/.."
variant=plain
case "${1:-}" in
  --ads) variant=ads; shift ;;
  --idle) variant=idle; shift ;;
esac
seeds="${1:-5}"
jobs="${2:-6}"
levels="${LEVELS:-30}"
read -r -a weapons <<< "${WEAPONS:-sword spear axe boxer lancer}"
bin="${KARVO:-./build/default/app/karvo}"
if [[ ! -x "$bin" ]]; then
  echo "career: no game binary at $bin (build the default preset first, or set KARVO)" >&2
  exit 2
fi
started=$(date +%s.%N)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export bin work levels

if [[ "$variant" == idle ]]; then
  # Nobody holds the joystick (no --autopilot): the match runs until one side is down, at most
  # 900 s of loop time. "LEVEL SEED OUTCOME SECONDS".
  idle() {
    local level="$1" seed="$2" line
    line=$("$bin" --headless --campaign "$level" --seed "$seed" --seconds 900 --data-dir "$work/$level-$seed" \
      --log-level error 2>/dev/null | grep '^result: ' || true)
    if [[ "$line" =~ ^result:\ ([a-z]+)\ level\ [0-9]+\ in\ ([0-9.]+)\ s$ ]]; then
      echo "$level $seed ${BASH_REMATCH[1]} ${BASH_REMATCH[2]}"
    else
      echo "$level $seed crash 0"
    fi
  }
  export -f idle
  for level in 1 2 3; do for seed in $(seq 1 "$seeds"); do echo "$level $seed"; done; done |
    xargs -P "$jobs" -n 2 bash -c 'idle "$0" "$1"' > "$work/runs.txt"
  echo "| Level | Idle player wins/runs | Median time (s) | Other outcomes |"
  echo "|---:|---:|---:|---|"
  sort -n -k1,1 -k2,2 "$work/runs.txt" | awk '
    function median(a, n,   i, j, t) {
      for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
      return (n % 2) ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
    }
    function flush(   other, k) {
      if (level == "") return
      other = ""
      for (k in counts) if (k != "won") other = other (other == "" ? "" : ", ") k " " counts[k]
      printf "| %d | %d/%d | %.1f | %s |\n", level, counts["won"] + 0, runs, median(times, runs), other
    }
    $1 != level { flush(); level = $1; runs = 0; delete counts; delete times }
    { runs++; counts[$3]++; times[runs] = $4 }
    END { flush() }'
else
  # The packaged ads configuration's sandbox networks. The ad-free player is offline, so no ad
  # plays; with --ads connectivity is answered online and every ad fills and plays out (5 s of
  # wall time each). Ads never change a match: each try has its own seed.
  if [[ "$variant" == ads ]]; then
    echo '{"connectivity": "online"}' > "$work/sandbox.json"
    ads=(--rewarded-ads --ads-sandbox "$work/sandbox.json")
  else
    echo '{"connectivity": "offline"}' > "$work/sandbox.json"
    ads=(--ads-sandbox "$work/sandbox.json")
  fi
  export ads_flags="${ads[*]}"
  career() {
    # shellcheck disable=SC2086
    "$bin" --headless --career --career-levels "$levels" --seed "$1" --weapon "$2" --data-dir "$work/$1" \
      --log-level error $ads_flags > "$work/career-$1.txt" 2>/dev/null || true
  }
  export -f career
  for seed in $(seq 1 "$seeds"); do echo "$seed ${weapons[$(( (seed - 1) % ${#weapons[@]} ))]}"; done |
    xargs -P "$jobs" -n 2 bash -c 'career "$0" "$1"'
  for seed in $(seq 1 "$seeds"); do
    sed -n 's/^career: level \([0-9]*\) attempt \([0-9]*\) \([a-z]*\) in \([0-9.]*\) s (coins \([0-9]*\), weapon level \([0-9]*\), revives \([0-9]*\), potions \([0-9]*\))$/'"$seed"' \1 \2 \3 \4 \5 \6 \7 \8/p' \
      "$work/career-$seed.txt"
  done > "$work/matches.txt"
  played=$(sed -n 's/^career: seed \([0-9]*\), weapon \([a-z]*\),.*/\1:\2/p' "$work"/career-*.txt | sort -n | tr '\n' ' ')
  echo "Careers: $seeds seeds ($variant; seed:weapon $played), levels 1-$levels."
  echo
  echo "| Level | Reached | First-attempt wins | Median attempts to win | Most attempts | Median time (s) | Median coins on arrival | Median weapon level | Revives |"
  echo "|---:|---:|---:|---:|---:|---:|---:|---:|---:|"
  # seed level attempt outcome seconds coins weaponLevel revives potions
  sort -n -k2,2 -k1,1 -k3,3 "$work/matches.txt" | awk -v maxTries=20 '
    function median(a, n,   i, j, t) {
      if (n == 0) return 0
      for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
      return (n % 2) ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
    }
    function flush(   s, n, tries, most, medTries) {
      if (level == "") return
      n = 0; most = 0
      for (s in reached) {
        # A career that gave the level up counts as one attempt more than it was allowed.
        tries = (s in wonAt) ? wonAt[s] : maxTries + 1
        att[++n] = tries
        if (tries > most) most = tries
      }
      medTries = median(att, n)
      printf "| %d | %d | %d (%d%%) | %s | %s | %.1f | %d | %d | %d |\n", level, n, firstWins, 100 * firstWins / n, \
        (medTries > maxTries ? ">" maxTries : medTries), (most > maxTries ? ">" maxTries : most), \
        median(times, runs), median(coins, n), median(weapon, n), revives
    }
    $2 != level { flush(); level = $2; runs = 0; firstWins = 0; revives = 0
                  delete reached; delete wonAt; delete times; delete coins; delete weapon; delete att }
    {
      runs++; times[runs] = $5; revives += $8
      if (!($1 in reached)) { reached[$1] = 1; k = length(reached); coins[k] = $6; weapon[k] = $7; if ($4 == "won") firstWins++ }
      if ($4 == "won" && !($1 in wonAt)) wonAt[$1] = $3
    }
    END { flush() }'
  echo
  for seed in $(seq 1 "$seeds"); do
    end=$(grep -E '^career: (finished|gave up|cut short|the start)' "$work/career-$seed.txt" || echo "career: crashed")
    echo "- seed $seed (${weapons[$(( (seed - 1) % ${#weapons[@]} ))]}): ${end#career: }"
  done
  matches=$(sed -n 's/^career: finished .* in \([0-9]*\) matches$/\1/p' "$work"/career-*.txt | sort -n | tr '\n' ' ')
  echo
  echo "Careers finished: $(echo "$matches" | wc -w)/$seeds; matches to finish: ${matches:-none}."
fi
awk -v s="$started" -v e="$(date +%s.%N)" -v j="$jobs" \
  'BEGIN { printf "Wall time: %.1f s on %d parallel jobs.\n", e - s, j }'
