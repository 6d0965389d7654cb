#!/usr/bin/env bash
# Builds the project and runs every test: the README's test command.
# Usage: scripts/test.sh [preset]   (default, asan or tsan; default when omitted)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
bash scripts/setup.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
ctest --preset "$preset" -j "$(nproc)"
