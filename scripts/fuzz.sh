#!/usr/bin/env bash
# Runs every libFuzzer target with inputs up to 1 MB, seeded from fuzz/corpus/<target>/ plus
# generated hostile seeds (deep nesting, tens of thousands of keys, 1 MB documents), at most
# JOBS targets at once. Findings land in build/asan/fuzz-findings/<target>/.
# Usage: scripts/fuzz.sh [SECONDS=600] [JOBS=3]   (build the asan preset first)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-600}"
jobs="${2:-3}"
fuzz=build/asan/fuzz
work=build/asan/fuzz-work
rm -rf "$work"
mkdir -p "$work/seeds" build/asan/fuzz-findings

python3 - "$work/seeds" <<'PY'
import json, os, sys
out = sys.argv[1]
deep = "[" * 80000 + "1" + "]" * 80000
keys = "{" + ",".join('"k%d":"v"' % i for i in range(90000)) + "}"
level = {"level": 1, "mode": "duel", "boss_weapon": 0, "boss_hp": 0, "enemies": [1], "hps": [50]}
seeds = {
    "deep_array.json": deep,
    "deep_member.json": '{"coin":' + deep + "}",
    "many_keys.json": keys,
    "many_levels.json": json.dumps({"levels": [level] * 30000}),
    "remote_deep_value.json": json.dumps({"enemy_strategy": '{"levels":' + deep + "}"}),
    "remote_record.json": json.dumps({"last_fetch_status": "success",
                                      "fetched": {"fetch_time_ms": 9223372036854775807, "values": {"k": "v"}},
                                      "active": {"fetch_time_ms": -5, "values": {"enemy_strategy": keys}}}),
}
for name, text in seeds.items():
    with open(os.path.join(out, name), "w") as f:
        f.write(text[: 1 << 20])
PY

run() {
  local target="$1" name="${1#fuzz_}"
  local corpus="$work/corpus-$name"
  mkdir -p "$corpus" "build/asan/fuzz-findings/$name"
  cp "$work"/seeds/* "$corpus"/
  if [[ -d "fuzz/corpus/$name" ]]; then cp fuzz/corpus/"$name"/* "$corpus"/; fi
  local dict=()
  [[ -f "fuzz/$name.dict" ]] && dict=(-dict="fuzz/$name.dict")
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$fuzz/$target" -max_len=1048576 -max_total_time="$seconds" -timeout=30 -rss_limit_mb=4096 \
    -artifact_prefix="build/asan/fuzz-findings/$name/" -print_final_stats=1 "${dict[@]}" "$corpus" \
    >"$work/$name.log" 2>&1 || true
  local execs
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/$name.log" | grep -o '[0-9]*$' || echo 0)
  local found
  found=$(find "build/asan/fuzz-findings/$name" -type f | wc -l)
  echo "$target executions=$execs findings=$found"
}
export -f run
export fuzz work seconds
find "$fuzz" -maxdepth 1 -name 'fuzz_*' -type f -executable -printf '%f\n' | sort |
  xargs -P "$jobs" -I{} bash -c 'run {}'
