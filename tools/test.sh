#!/usr/bin/env bash
# Sets up, builds and runs every test of Otter Glade.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh debug
# No sound card on a build machine: SDL's silent driver keeps the mixer happy.
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
ctest --preset debug -j"$(bash tools/jobs.sh)"
