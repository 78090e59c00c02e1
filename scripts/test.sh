#!/usr/bin/env bash
# Fresh Debian 12: installs what is missing, builds the release and the sanitizer presets, and runs
# the whole test suite in both. Everything runs headless.
set -euo pipefail
cd "$(dirname "$0")/.."
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
bash scripts/install_deps.sh
for preset in default asan; do
  echo "== $preset: build"
  bash scripts/build.sh "$preset"
  echo "== $preset: tests"
  ctest --preset "$preset" -j "$(nproc)"
done
