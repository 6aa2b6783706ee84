#!/usr/bin/env bash
# Installs what building and testing Otter Glade needs on Debian 12 (only what is missing), then
# configures the given preset and builds the given targets (all when none are given):
#   tools/setup.sh debug|release|sanitizers [TARGET...]
# Parallel jobs: $OG_JOBS, else one per core while each has 2 GiB of free memory.
set -euo pipefail
preset="${1:-debug}"
shift || true
cd "$(dirname "$0")/.."

packages=(build-essential cmake ninja-build pkg-config
          libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libsqlite3-dev
          libgtest-dev libgmock-dev libbenchmark-dev fonts-motoya-l-maruberi fonts-quicksand)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      echo "setup.sh: these packages are missing and installing them needs root, but this system" \
           "has no sudo. Run as root:" >&2
      echo "  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
      echo "then run this command again." >&2
      exit 2
    fi
    sudo="sudo"
  fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake --preset "$preset" >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build --preset "$preset" "${targets[@]}" -- -j"$(bash tools/jobs.sh)"
