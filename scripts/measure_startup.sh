#!/usr/bin/env bash
# Start-up to the first menu frame and peak memory, as the median of several launches:
# windowed under Xvfb (real clock) and headless (virtual clock). Needs a built default preset.
#   measure_startup.sh [RUNS] [REFERENCE_BINARY]
# With a reference binary (another build's app/karvo) both are launched in turns, so the two
# figures share the machine's load. Start-up waits 100 ms after each service step by design;
# "without the step pauses" takes those out, so builds with a different step count compare fairly.
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-5}"
reference="${2:-}"
bin=./build/default/app/karvo
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
declare -A times pauses mems

median() { sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }

launch() {
  local key="$1"; shift
  local out first steps
  out=$("$@" --seconds 2.5 --data-dir "$data/${key// /_}" 2>&1)
  first=$(grep -o 'First frame of StartMenu at [0-9]*' <<<"$out" | grep -o '[0-9]*$')
  steps=0
  # Only a windowed launch waits on the wall clock; a headless one runs on a virtual clock.
  [[ $key == windowed* ]] && steps=$(grep -c '^\[info\] End Initialize[A-Za-z]* \[' <<<"$out" || true)
  times[$key]+="$first "
  pauses[$key]+="$((first - 100 * steps)) "
  mems[$key]+="$(grep -o 'peak memory [0-9]*' <<<"$out" | grep -o '[0-9]*$') "
}

report() {
  local key="$1"
  local without=""
  [[ $key == windowed* ]] && without=" ($(tr ' ' '\n' <<<"${pauses[$key]}" | grep . | median) ms without the step pauses)"
  printf '%-20s start-up to first menu frame: median %s ms%s; peak memory: median %s MB (%s runs)\n' \
    "$key" "$(tr ' ' '\n' <<<"${times[$key]}" | grep . | median)" "$without" \
    "$(tr ' ' '\n' <<<"${mems[$key]}" | grep . | median)" "$runs"
}

modes=(headless)
command -v xvfb-run >/dev/null && modes+=(windowed)
for mode in "${modes[@]}"; do
  for _ in $(seq "$runs"); do
    for build in this ${reference:+reference}; do
      binary=$bin
      [[ $build == reference ]] && binary=$reference
      if [[ $mode == headless ]]; then
        launch "$mode $build" "$binary" --headless
      else
        launch "$mode $build" xvfb-run -a -s "-screen 0 1280x720x24" "$binary"
      fi
    done
  done
  for build in this ${reference:+reference}; do report "$mode $build"; done
done
