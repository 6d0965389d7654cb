#!/usr/bin/env bash
# Builds the fuzz preset and runs every fuzz target for a bounded time each.
# Usage: scripts/run_fuzz.sh [seconds per target]
set -euo pipefail
cd "$(dirname "$0")/.."
secs="${1:-20}"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"
shopt -s nullglob
for bin in build/fuzz/fuzz/fuzz_*; do
  [ -x "$bin" ] || continue
  name=$(basename "$bin")
  corpus="build/fuzz/corpus/$name"
  mkdir -p "$corpus"
  seeds=()
  [ -d "fuzz/corpus/$name" ] && seeds=("fuzz/corpus/$name")
  echo "fuzz: $name for ${secs}s"
  "$bin" -max_total_time="$secs" -print_final_stats=0 "$corpus" "${seeds[@]}" >"build/fuzz/$name.log" 2>&1 || {
    tail -50 "build/fuzz/$name.log"; echo "fuzz: $name found a failure"; exit 1; }
done
