#!/usr/bin/env bash
# Fresh Debian 12: installs what is missing, builds, and starts the game. Extra arguments go to karvo.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install_deps.sh
bash scripts/build.sh default
exec ./build/default/app/karvo "$@"
