#!/usr/bin/env bash
# Prints how many parallel build jobs this machine holds: $OG_JOBS when set, else one per core
# while each has 2 GiB of available memory (a C++ compile of the game takes up to ~1 GiB).
set -euo pipefail
if [ -n "${OG_JOBS:-}" ]; then echo "$OG_JOBS"; exit 0; fi
cores="$(nproc)"
mem_gib="$(awk '/^MemAvailable:/ {print int($2 / 1048576)}' /proc/meminfo 2>/dev/null || echo 2)"
jobs=$((mem_gib / 2))
[ "$jobs" -ge 1 ] || jobs=1
[ "$jobs" -le "$cores" ] || jobs="$cores"
echo "$jobs"
