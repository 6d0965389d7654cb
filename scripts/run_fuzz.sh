#!/usr/bin/env bash
# Builds the fuzz preset and runs every fuzz target for a bounded time each. The
# targets are single-threaded, so several run side by side (half the cores).
# Every sanitizer finding (memory error, undefined behaviour, leak) and every input
# that takes longer than the per-input limit fails the target; the input that did
# it is kept under build/fuzz/artifacts.
# Usage: scripts/run_fuzz.sh [seconds per target] [targets at once] [seconds per input]
set -euo pipefail
cd "$(dirname "$0")/.."
secs="${1:-20}"
jobs="${2:-$(( ($(nproc) + 1) / 2 ))}"
input_secs="${3:-10}"
# Ours come last, so that options already set in the environment cannot turn halting off.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}halt_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:+$UBSAN_OPTIONS:}halt_on_error=1:print_stacktrace=1"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"
shopt -s nullglob

run_one() { # binary
  local bin="$1" name corpus
  name=$(basename "$bin")
  corpus="build/fuzz/corpus/$name"
  mkdir -p "$corpus" build/fuzz/artifacts
  local seeds=()
  [ -d "fuzz/corpus/$name" ] && seeds=("fuzz/corpus/$name")
  if "$bin" -max_total_time="$secs" -timeout="$input_secs" -print_final_stats=0 \
      -artifact_prefix="build/fuzz/artifacts/$name-" "$corpus" "${seeds[@]}" >"build/fuzz/$name.log" 2>&1; then
    echo "fuzz: $name ran ${secs}s"
  else
    tail -50 "build/fuzz/$name.log"
    echo "fuzz: $name found a failure"
    : >"$failures/$name"
  fi
}

# Each failing target leaves a mark here: the count does not depend on reaping the
# background runs one by one (a run the job table already forgot cannot be waited for).
failures="build/fuzz/failed"
rm -rf "$failures"
mkdir -p "$failures"
started=0
for bin in build/fuzz/fuzz/fuzz_*; do
  [ -x "$bin" ] || continue
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 0.2; done
  run_one "$bin" &
  started=$((started + 1))
done
wait
failed=$(find "$failures" -type f | wc -l)
if [ "$failed" -ne 0 ]; then
  echo "fuzz: $failed target(s) failed"
  exit 1
fi
echo "fuzz: $started targets, none failed"
