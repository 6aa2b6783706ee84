#!/usr/bin/env bash
# The window's first frame against a bare SDL program's first present of the same window, run as
# interleaved pairs: tools/first_frame.sh [PAIRS] [BUILD_DIR]   (default 10 pairs, build/release).
# Without a DISPLAY it starts Xvfb (Debian's xvfb) for the run.
set -euo pipefail
pairs="${1:-10}"
build="${2:-build/release}"
cd "$(dirname "$0")/.."
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
xvfb_pid=""
if [ -z "${DISPLAY:-}" ]; then
  export DISPLAY=:93
  Xvfb "$DISPLAY" -screen 0 1280x1100x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  sleep 1
fi
work="$(mktemp -d)"
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The game's first frame: its log line, then the game is closed.
game_ms() {
  local data="$work/data" log="$work/game.log" pid i
  "$build/otterglade" --verbose --data-dir "$data" >"$log" 2>&1 &
  pid=$!
  for i in $(seq 1 200); do
    if grep -q "first frame drawn" "$log"; then break; fi
    sleep 0.02
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  sed -n 's/.*first frame drawn \([0-9]*\) ms.*/\1/p' "$log" | head -1
}
bare_ms() {
  "$build/bench/og_bare_first_present" | sed -n 's/.*presented \([0-9]*\) ms.*/\1/p'
}

game_ms >/dev/null  # a first start writes the store and warms the page cache for both
bare_ms >/dev/null
games=() bares=()
for i in $(seq 1 "$pairs"); do
  if [ $((i % 2)) -eq 1 ]; then
    g=$(game_ms); b=$(bare_ms)
  else
    b=$(bare_ms); g=$(game_ms)
  fi
  games+=("$g") bares+=("$b")
  echo "pair $i: game $g ms, bare $b ms"
done
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }
mg=$(median "${games[@]}") mb=$(median "${bares[@]}")
echo "median: game $mg ms, bare $mb ms, ratio $(awk -v g="$mg" -v b="$mb" 'BEGIN {printf "%.2f", g/b}')"
