#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (every file instrumented, with address and undefined
# behaviour sanitizers) and runs them side by side for SECONDS each (default 60).
#   tools/fuzz.sh [--seconds N] [--build-dir DIR] [timestamp|store_rows|scenario|text_file|transfer ...]
# A crash leaves its input as DIR/crash-TARGET-*; replay it with DIR/tools/fuzz_TARGET FILE.
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
seconds=60
build="$src/build/fuzz"
targets=()
while [[ $# -gt 0 ]]; do
  case "$1" in
    --seconds) seconds="$2"; shift 2 ;;
    --build-dir) build="$2"; shift 2 ;;
    timestamp|store_rows|scenario|text_file|transfer) targets+=("$1"); shift ;;
    *) echo "fuzz.sh: unknown argument \"$1\"" >&2; exit 2 ;;
  esac
done
[[ ${#targets[@]} -gt 0 ]] || targets=(timestamp store_rows scenario text_file transfer)
clangxx="$(command -v clang++ || command -v clang++-14 || true)"
clangc="$(command -v clang || command -v clang-14 || true)"
if [[ -z "$clangxx" || -z "$clangc" ]]; then
  echo "fuzz.sh: clang is needed for libFuzzer" >&2
  exit 2
fi
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER="$clangc" -DCMAKE_CXX_COMPILER="$clangxx" \
  -DOG_BUILD_FUZZ=ON -DOG_BUILD_TESTS=OFF -DOG_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target "${targets[@]/#/fuzz_}" -- -j"${FUZZ_JOBS:-4}" >/dev/null

pids=()
for t in "${targets[@]}"; do
  mkdir -p "$build/corpus/$t"
  seeds=()
  [[ -d "$src/tools/fuzz/corpus/$t" ]] && seeds=("$src/tools/fuzz/corpus/$t")
  [[ $t == text_file ]] && seeds=("$src/assets/text")  # the game's own language files
  "$build/tools/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/crash-$t-" \
    "$build/corpus/$t" "${seeds[@]}" >"$build/fuzz_$t.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
  t="${targets[$i]}"
  if wait "${pids[$i]}"; then result=ok; else result=FAILED; status=1; fi
  execs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/fuzz_$t.log" | tail -1)"
  echo "fuzz_$t: $result, ${execs:-?} runs in ${seconds} s (log: $build/fuzz_$t.log)"
  if [[ $result == FAILED ]]; then grep -E "ERROR|SUMMARY|Test unit written" "$build/fuzz_$t.log" | head -5; fi
done
exit $status
