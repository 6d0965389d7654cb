#!/usr/bin/env bash
# Checks the list of exported names (src/core/exports/export_names.tsv) on its own:
# columns, kinds, counts, duplicates and the decorated forms (cmake/QvExports.cmake).
# Usage: scripts/check_export_list.sh [list file]
#        scripts/check_export_list.sh --self-test   (the check rejects broken lists)
#        scripts/check_export_list.sh --def <generated qvnetsdk.def>
#          links a 32-bit Windows stand-in DLL with the module-definition file
#          (clang and lld-link) and compares its export table with the win32
#          column; exits 77 (skipped) when those tools are missing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
list="$root/src/core/exports/export_names.tsv"

check() { cmake -DQV_EXPORTS_LIST="$1" -P "$root/cmake/QvExports.cmake"; }

if [ "${1:-}" = "--def" ]; then
  def="${2:?usage: check_export_list.sh --def <qvnetsdk.def>}"
  for tool in clang lld-link llvm-objdump; do
    if ! command -v "$tool" >/dev/null; then
      echo "def check: $tool not found, skipped"
      exit 77
    fi
  done
  tmp=$(mktemp -d)
  trap 'rm -rf "$tmp"' EXIT
  # Plain and codec names are ordinary __stdcall functions, which the linker matches
  # to their undecorated entries; decorated names are given as they stand.
  grep -v '^#' "$list" | awk -F'\t' 'NF == 6 {
    if ($4 == "plain" || $4 == "codec") printf "int __stdcall %s(int a) { return a; }\n", $1
    else printf "void qv_f%d(void) __asm__(\"%s\");\nvoid qv_f%d(void) {}\n", NR, $2, NR }' >"$tmp/stand_in.c"
  clang --target=i686-pc-windows-msvc -c "$tmp/stand_in.c" -o "$tmp/stand_in.o"
  lld-link /dll /noentry /nodefaultlib /machine:x86 /def:"$def" "$tmp/stand_in.o" /out:"$tmp/qvnetsdk.dll"
  llvm-objdump -p "$tmp/qvnetsdk.dll" |
    awk '/^Export Table:/ { on = 1; next } on && /^ *[0-9]+ +0x[0-9a-f]+ +[^ ]/ { print $3 }' |
    sort >"$tmp/exported"
  grep -v '^#' "$list" | awk -F'\t' 'NF == 6 { print $2 }' | sort >"$tmp/listed"
  if ! diff -u "$tmp/listed" "$tmp/exported"; then
    echo "def check: the DLL linked with $def does not export the win32 names of the list (- listed, + exported)"
    exit 1
  fi
  echo "def check: $(wc -l <"$tmp/exported") names exported on 32-bit Windows, as listed"
  exit 0
fi

if [ "${1:-}" != "--self-test" ]; then
  check "${1:-$list}"
  exit 0
fi

# Self-test: each case breaks a copy of the list in one way; the check must fail
# and name the fault.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
passed=0
tab=$'\t'

# case <description> <expected message part> <sed expression>
case_() {
  local what="$1" expect="$2" expr="$3" out
  sed -e "$expr" "$list" >"$tmp/list.tsv"
  if cmp -s "$list" "$tmp/list.tsv"; then
    echo "self-test: '$what' did not change the list (the case is stale)"
    failures=$((failures + 1))
    return
  fi
  if out=$(check "$tmp/list.tsv" 2>&1); then
    echo "self-test: '$what' was accepted"
    failures=$((failures + 1))
  elif ! grep -qF -- "$expect" <<<"$out"; then
    echo "self-test: '$what' failed without saying \"$expect\":"
    echo "$out" | sed 's/^/    /'
    failures=$((failures + 1))
  else
    passed=$((passed + 1))
  fi
}

if ! check "$list" >/dev/null 2>&1; then
  echo "self-test: the list itself does not pass the check"
  check "$list" || true
  exit 1
fi

case_ "a line twice" "also stands on line" "/^QVNET_Init${tab}/p"
case_ "a line dropped" "286 plain names, 287 expected" "/^QVNET_Logout${tab}/d"
case_ "a wrong argument size" "is not one of the decorated names" \
  "s/_QVNET_BackupOperate@8/_QVNET_BackupOperate@12/"
case_ "a size form of another name" "decorates another name" \
  "s/^QVNET_BackupRecords${tab}_QVNET_BackupRecords@8/QVNET_BackupRecords${tab}_QVNET_BackupOperate@8/"
case_ "a plain name decorated" "exported as itself on both systems" \
  "s/^QVNET_Logout${tab}QVNET_Logout/QVNET_Logout${tab}_QVNET_Logout@4/"
case_ "a plain name of kind size" "is not _<name>@<bytes>" \
  "/^QVNET_Logout${tab}/s/${tab}plain${tab}/${tab}size${tab}/"
case_ "a Linux form that misses the struct tag" "does not match the Windows prototype" \
  "s/P21QVNET_DEVICE_NET_INFO/P22_QVNET_DEVICE_NET_INFO/"
case_ "a Windows form with another parameter" "is not one of the type-decorated names" \
  "s/YGHJPBU_QVNET_IVA_OSD_CONFIG@@@Z/YGHJPAU_QVNET_IVA_OSD_CONFIG@@@Z/"
case_ "an unknown kind" "is not plain, size, type or codec" \
  "/^QVNET_Logout${tab}/s/${tab}plain${tab}/${tab}cdecl${tab}/"
case_ "a built flag of 2" "built is 0 or 1" "/^QVNET_Logout${tab}/s/[01]\$/2/"
case_ "a missing column" "6 tab-separated columns expected" "/^QVNET_Logout${tab}/s/${tab}core\/login//"
case_ "a pending count too low" "codec entries (with pending ones), 10 expected" \
  "s/^#pending codec 5/#pending codec 4/"
case_ "a codec name with a QVNET_ kind" "only codec entries may lack the QVNET_ prefix" \
  "/^AMR_Encode_Init${tab}/s/${tab}codec${tab}/${tab}plain${tab}/"
case_ "an area outside the source folders" "is not <source folder>/<group>" \
  "/^QVNET_Logout${tab}/s/core\/login/login/"
case_ "a semicolon in a name" "semicolon, bracket or backslash" "s/^QVNET_Logout${tab}/QVNET_Log;out${tab}/"

echo "self-test: $passed cases rejected as they should be, $failures not"
[ "$failures" -eq 0 ]
