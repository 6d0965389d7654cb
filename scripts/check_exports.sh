#!/usr/bin/env bash
# Compares the names the built libqvnetsdk.so exports with the names of the exports
# that are built (src/core/exports/built_exports.txt, generated from the checked list
# of all 446 names). Any difference fails.
# Usage: scripts/check_exports.sh [build dir]
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:-build/default}"
lib="$dir/src/libqvnetsdk.so"
want=src/core/exports/built_exports.txt
have=$(mktemp); expect=$(mktemp)
trap 'rm -f "$have" "$expect"' EXIT
nm -D --defined-only "$lib" | awk '$2 ~ /^[TWi]$/ {print $3}' | c++filt | sed 's/(.*//' | sort -u >"$have"
if [ -f "$want" ]; then grep -v '^#' "$want" | sed '/^$/d' | sort -u >"$expect"; else : >"$expect"; fi
if ! diff -u "$expect" "$have"; then
  echo "exports: libqvnetsdk.so does not export exactly the built names (- missing, + unexpected)"
  exit 1
fi
echo "exports: $(wc -l <"$have") names, as listed"
