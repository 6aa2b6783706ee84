#!/usr/bin/env bash
# Sets up, builds and starts Otter Glade in a window. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh release otterglade  # the game only; tests and benchmarks come with test.sh
exec build/release/otterglade "$@"
