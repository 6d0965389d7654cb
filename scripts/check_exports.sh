#!/usr/bin/env bash
# Compares the dynamic symbols that a built libqvnetsdk.so exports with the names
# marked built in the list of exported names (src/core/exports/export_names.tsv,
# the Linux column: plain C names, mangled names for the C++ exports). A name that
# is built but not exported, or exported but not built, fails the check; so does an
# export that is defined in the library but not marked built (the version script
# then hides it) and a QVNET_ or codec function that the list does not know.
# The list itself is checked first (scripts/check_export_list.sh).
# Usage: scripts/check_exports.sh [build dir | path of libqvnetsdk.so]   (build/default)
#        scripts/check_exports.sh --self-test   (the check tells each fault apart)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
arg="${1:-build/default}"
list="$root/src/core/exports/export_names.tsv"

if [ "$arg" = "--self-test" ]; then
  # Builds small stand-in libraries whose symbols carry the listed names (asm labels
  # give C functions the mangled names too) and runs the check on them.
  tmp=$(mktemp -d)
  trap 'rm -rf "$tmp"' EXIT
  cc="${CC:-cc}"
  grep -v '^#' "$list" | awk -F'\t' 'NF == 6 && $6 == "1" { print $3 }' >"$tmp/built"
  # One awk over the whole file: an early exit in a pipeline would break its writer's
  # pipe, which pipefail turns into a failure.
  unbuilt=$(awk -F'\t' '!/^#/ && NF == 6 && $6 == "0" && !found { print $3; found = 1 }' "$list")
  define() { # name visibility index
    printf 'void qv_f%s(void) __asm__("%s");\n' "$3" "$1"
    printf '__attribute__((visibility("%s"))) void qv_f%s(void) {}\n' "$2" "$3"
  }
  i=0
  : >"$tmp/good.c"
  : >"$tmp/bad.c"
  first=$(head -n 1 "$tmp/built")
  while read -r sym; do
    i=$((i + 1))
    define "$sym" default "$i" >>"$tmp/good.c"
    [ "$sym" = "$first" ] || define "$sym" default "$i" >>"$tmp/bad.c"
  done <"$tmp/built"
  define QVNET_NotAnExport default x >>"$tmp/bad.c"
  [ -n "$unbuilt" ] && define "$unbuilt" hidden y >>"$tmp/bad.c"
  "$cc" -shared -fPIC -o "$tmp/good.so" "$tmp/good.c"
  "$cc" -shared -fPIC -o "$tmp/bad.so" "$tmp/bad.c"
  failures=0
  if ! out=$(bash "$0" "$tmp/good.so" 2>&1); then
    echo "self-test: a library with exactly the built names failed:"; echo "$out"
    failures=$((failures + 1))
  fi
  if out=$(bash "$0" "$tmp/bad.so" 2>&1); then
    echo "self-test: a library with wrong exports passed"
    failures=$((failures + 1))
  else
    for want in ${first:+"missing" "$first"} "unexpected" "QVNET_NotAnExport" \
        "not in the list" ${unbuilt:+"not marked built" "$unbuilt"}; do
      if ! grep -qF -- "$want" <<<"$out"; then
        echo "self-test: the report on wrong exports does not mention \"$want\":"; echo "$out"
        failures=$((failures + 1))
      fi
    done
  fi
  [ "$failures" -eq 0 ] && echo "self-test: the export check tells every fault apart"
  [ "$failures" -eq 0 ]
  exit
fi

case "$arg" in
  *.so | *.so.*) lib="$arg" ;;
  *) if [ ! -d "$arg" ] && [ -d "$root/$arg" ]; then arg="$root/$arg"; fi
     lib="$arg/src/libqvnetsdk.so" ;;
esac

bash "$root/scripts/check_export_list.sh" 2>&1
# Every built name is declared exactly once across the public headers.
bash "$root/scripts/check_headers.sh" 2>&1

if [ ! -f "$lib" ]; then
  echo "exports: $lib not found: build the library first" >&2
  exit 1
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# The list: the Linux form of every entry, and of the built ones.
grep -v '^#' "$list" | awk -F'\t' 'NF == 6 { print $3 }' | sort -u >"$tmp/listed"
grep -v '^#' "$list" | awk -F'\t' 'NF == 6 && $6 == "1" { print $3 }' | sort -u >"$tmp/built"

# The library: the defined dynamic symbols (what a host can link against), and every
# defined symbol of its symbol table, hidden ones included (when it has one).
nm -D --defined-only "$lib" | awk 'NF >= 3 && $2 != "A" { print $3 }' | sort -u >"$tmp/exported"
# Compiler-made clones of a function (foo.cold, foo.part.0, foo.constprop.0) are
# pieces of that function, not symbols of their own.
nm --defined-only "$lib" 2>/dev/null | awk 'NF >= 3 && $2 != "A" { print $3 }' |
  grep -vE '\.(cold|part|constprop|isra|lto_priv)(\.[0-9]+)?$' | sort -u >"$tmp/defined" || true

comm -23 "$tmp/built" "$tmp/exported" >"$tmp/missing"
comm -13 "$tmp/built" "$tmp/exported" >"$tmp/unexpected"
# Listed, defined, not built: the export exists but the version script hides it.
comm -12 "$tmp/listed" "$tmp/defined" | comm -23 - "$tmp/built" >"$tmp/unmarked"
# Functions named like exports (C names, or C++ free functions) that the list lacks.
grep -E '^(QVNET_|HI_VOICE_|AMR_Encode_|_Z[0-9]+(QVNET_|HI_VOICE_|AMR_Encode_))' "$tmp/defined" |
  comm -23 - "$tmp/listed" >"$tmp/unlisted" || true

show() { # title file hint
  local n
  n=$(wc -l <"$2")
  [ "$n" -eq 0 ] && return 0
  echo "  $1: $n"
  while read -r sym; do
    case "$sym" in
      _Z*) echo "    $sym   ($(echo "$sym" | c++filt))" ;;
      *) echo "    $sym" ;;
    esac
  done <"$2"
  [ -n "$3" ] && echo "    -> $3"
  return 0
}

if [ -s "$tmp/missing" ] || [ -s "$tmp/unexpected" ] || [ -s "$tmp/unmarked" ] || [ -s "$tmp/unlisted" ]; then
  echo "exports: $(basename "$lib") does not export exactly the names marked built in src/core/exports/export_names.tsv"
  show "missing (built in the list, not exported by the library)" "$tmp/missing" \
    "define these exports (public, C linkage for all but the type kind) or set their built column to 0"
  show "unexpected (exported, not built in the list)" "$tmp/unexpected" \
    "mark them built in the list if they are exports, otherwise keep them hidden"
  show "defined in the library but not marked built (hidden by the version script)" "$tmp/unmarked" \
    "set their built column to 1"
  show "defined like an export but not in the list" "$tmp/unlisted" \
    "check the spelling, and for the type kind the parameter types, against the list"
  echo "exports: FAILED ($(wc -l <"$tmp/exported") exported, $(wc -l <"$tmp/built") built in the list)"
  exit 1
fi
echo "exports: $(wc -l <"$tmp/exported") names exported, exactly the built names of the list"
