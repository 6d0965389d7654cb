#!/usr/bin/env bash
# Runs every benchmark program once, briefly (a smoke run: each must work and report).
# Usage: scripts/run_bench.sh [build dir] [min time per benchmark in seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:-build/default}"
mintime="${2:-0.05}"
shopt -s nullglob
for bin in "$dir"/bench/bench_*; do
  [ -x "$bin" ] || continue
  echo "bench: $(basename "$bin")"
  "$bin" --benchmark_min_time="$mintime" --benchmark_counters_tabular=true
done
