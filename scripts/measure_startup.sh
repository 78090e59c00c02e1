#!/usr/bin/env bash
# Start-up to the first menu frame and peak memory, as the median of several launches:
# windowed under Xvfb (real clock) and headless (virtual clock). Needs a built default preset.
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-5}"
bin=./build/default/app/karvo
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

median() { sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }

measure() {
  local label="$1"; shift
  local times=() mems=()
  for _ in $(seq "$runs"); do
    out=$("$@" --seconds 2.5 --data-dir "$data" 2>&1)
    times+=("$(grep -o 'First frame of StartMenu at [0-9]*' <<<"$out" | grep -o '[0-9]*$')")
    mems+=("$(grep -o 'peak memory [0-9]*' <<<"$out" | grep -o '[0-9]*$')")
  done
  printf '%-10s start-up to first menu frame: median %s ms; peak memory: median %s MB (%s runs)\n' "$label" \
    "$(printf '%s\n' "${times[@]}" | median)" "$(printf '%s\n' "${mems[@]}" | median)" "$runs"
}

measure headless "$bin" --headless
if command -v xvfb-run >/dev/null; then
  measure windowed xvfb-run -a -s "-screen 0 1280x720x24" "$bin"
fi
