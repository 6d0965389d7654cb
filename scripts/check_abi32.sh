#!/usr/bin/env bash
# The 32-bit Windows layout check: compiles the public header and the engine blocks
# with MinGW i686 as C and as C++; the static_asserts in tests/abi32 hold every fixed
# record to its size and offsets on that target.
set -euo pipefail
cd "$(dirname "$0")/.."
CC=i686-w64-mingw32-gcc
CXX=i686-w64-mingw32-g++
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for f in tests/abi32/*.c; do
  $CC -std=c11 -Wall -Wextra -Werror -Iinclude -c "$f" -o "$out/$(basename "$f").o"
done
for f in tests/abi32/*.c tests/abi32/*.cc; do
  [ -e "$f" ] || continue
  $CXX -std=c++17 -x c++ -Wall -Wextra -Werror -Iinclude -Isrc -c "$f" -o "$out/$(basename "$f").xx.o"
done
# Every family header compiles alone on that target too.
bash scripts/check_headers.sh "$CC" "$CXX"
echo "abi32: public records and engine blocks keep their 32-bit layouts"
