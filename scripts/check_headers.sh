#!/usr/bin/env bash
# The public headers: each family header under include/qvnetsdk/ compiles on its own
# (it includes the base header itself) as C11 and as C++17, the umbrella qvnetsdk.h
# includes every family, and every export marked built in
# src/core/exports/export_names.tsv is declared exactly once across the headers.
# Usage: scripts/check_headers.sh [C compiler] [C++ compiler]   (cc and c++)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cc="${1:-${CC:-cc}}"
cxx="${2:-${CXX:-c++}}"
inc="$root/include"
list="$root/src/core/exports/export_names.tsv"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0

for h in "$inc"/qvnetsdk/*.h "$inc/qvnetsdk.h"; do
  rel=${h#"$inc/"}
  printf '#include "%s"\nint qv_header_check;\n' "$rel" >"$tmp/one.c"
  if ! "$cc" -std=c11 -Wall -Wextra -Werror -pedantic -I"$inc" -c "$tmp/one.c" -o "$tmp/one.o" 2>"$tmp/err"; then
    echo "headers: $rel does not compile alone as C11:"; cat "$tmp/err"; failures=$((failures + 1))
  fi
  if ! "$cxx" -std=c++17 -x c++ -Wall -Wextra -Werror -pedantic -I"$inc" -c "$tmp/one.c" -o "$tmp/one.o" 2>"$tmp/err"; then
    echo "headers: $rel does not compile alone as C++17:"; cat "$tmp/err"; failures=$((failures + 1))
  fi
done

# The umbrella names every family header.
for h in "$inc"/qvnetsdk/*.h; do
  rel=${h#"$inc/"}
  if ! grep -qF "#include \"$rel\"" "$inc/qvnetsdk.h"; then
    echo "headers: qvnetsdk.h does not include $rel"; failures=$((failures + 1))
  fi
done

# Every built export is declared once: "QVNET_CALL name(" in exactly one place. The
# codec re-exports have headers of their own and are left out.
grep -v '^#' "$list" | awk -F'\t' 'NF == 6 && $6 == "1" && $4 != "codec" { print $1 }' | sort -u >"$tmp/built"
cat "$inc/qvnetsdk.h" "$inc"/qvnetsdk/*.h | tr -s ' \n' ' ' | grep -oE 'QVNET_CALL \*?[A-Za-z_][A-Za-z0-9_]*\(' |
  grep -v '\*' | sed -E 's/QVNET_CALL ([A-Za-z0-9_]+)\(/\1/' | sort >"$tmp/declared"
while read -r name; do
  n=$(grep -cxF "$name" "$tmp/declared" || true)
  if [ "$n" -ne 1 ]; then
    echo "headers: $name is built but declared $n times"; failures=$((failures + 1))
  fi
done <"$tmp/built"

if [ "$failures" -ne 0 ]; then
  echo "headers: FAILED ($failures)"
  exit 1
fi
echo "headers: $(ls "$inc"/qvnetsdk/*.h | wc -l) family headers compile alone; $(wc -l <"$tmp/built") built exports declared once each"
