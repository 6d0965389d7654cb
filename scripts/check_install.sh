#!/usr/bin/env bash
# Installs a build into a scratch prefix and uses it the way a host application's build
# would: checks the installed library (file names, SONAME, exported names, RUNPATH,
# its engine and player by name), that no installed file points into the source or
# build tree, then builds examples/consumer/ against the prefix through find_package
# and through pkg-config (and against the build tree through find_package) and runs it
# against the installed stand-ins. With --packages it also makes the Debian packages
# (cpack -G DEB), checks their names, dependencies and file lists, installs them into a
# scratch root with dpkg and builds and runs the consumer from there.
# Usage: scripts/check_install.sh [build dir] [--packages]   (build/default)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="build/default"
packages=0
for arg in "$@"; do
  case "$arg" in
    --packages) packages=1 ;;
    *) build="$arg" ;;
  esac
done
if [ ! -d "$build" ] && [ -d "$root/$build" ]; then build="$root/$build"; fi
build=$(cd "$build" && pwd)
[ -f "$build/CMakeCache.txt" ] || { echo "install: $build is no configured build directory" >&2; exit 1; }

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$build/CMakeCache.txt")
IFS=. read -r major minor patch _ <<<"$version"
soname="libqvnetsdk.so.$major"
real="libqvnetsdk.so.$major.$minor.$patch"
cc=$(sed -n 's/^CMAKE_C_COMPILER:[A-Z]*=//p' "$build/CMakeCache.txt")
cxx=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$build/CMakeCache.txt")
serial="QVSIM-DVR-0001"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "install: FAILED: $*"; failures=$((failures + 1)); }
log() { echo "install: $*"; }

# The dynamic section entries of one kind (NEEDED, SONAME, RUNPATH, RPATH) of an ELF file.
dyn() { readelf -d "$1" 2>/dev/null | sed -n "s/.*($2)[^[]*\[\(.*\)\]$/\1/p"; }

# check_prefix <prefix> <library dir relative to it>: the installed files.
check_prefix() {
  local prefix="$1" libdir="$1/$2" f
  for f in "$real" "$soname" libqvnetsdk.so libqvdvr.so libqvplaysdk.so; do
    [ -e "$libdir/$f" ] || fail "$2/$f is missing"
  done
  [ -L "$libdir/$soname" ] && [ "$(readlink "$libdir/$soname")" = "$real" ] ||
    fail "$2/$soname is not a link to $real"
  [ -L "$libdir/libqvnetsdk.so" ] && [ "$(readlink "$libdir/libqvnetsdk.so")" = "$soname" ] ||
    fail "$2/libqvnetsdk.so is not a link to $soname"
  [ "$(dyn "$libdir/$real" SONAME)" = "$soname" ] ||
    fail "the SONAME of $real is \"$(dyn "$libdir/$real" SONAME)\", not $soname"
  for f in libqvdvr.so libqvplaysdk.so; do
    [ "$(dyn "$libdir/$f" SONAME)" = "$f" ] || fail "the SONAME of $f is \"$(dyn "$libdir/$f" SONAME)\""
    dyn "$libdir/$real" NEEDED | grep -qx "$f" || fail "$real does not load $f by name"
  done
  [ -f "$prefix/include/qvnetsdk.h" ] && [ -f "$prefix/include/qvnetsdk/base.h" ] || fail "the headers are missing"
  [ -f "$libdir/cmake/qvnetsdk/qvnetsdkConfig.cmake" ] && [ -f "$libdir/cmake/qvnetsdk/qvnetsdkConfigVersion.cmake" ] ||
    fail "the CMake package is missing"
  [ -f "$libdir/pkgconfig/qvnetsdk.pc" ] || fail "qvnetsdk.pc is missing"
  [ -f "$prefix/share/qvnetsdk/qvnetsdk.def" ] || fail "the export-definition file is missing"
  # Every ELF file: a RUNPATH (or RPATH) only relative to $ORIGIN, libraries by name.
  while IFS= read -r -d '' f; do
    head -c 4 "$f" | grep -q 'ELF' || continue
    local kind entry
    for kind in RUNPATH RPATH; do
      for entry in $(dyn "$f" "$kind" | tr ':' ' '); do
        case "$entry" in
          '$ORIGIN' | '$ORIGIN/'*) ;;
          *) fail "${f#"$prefix"/} has the $kind entry $entry" ;;
        esac
      done
    done
    if dyn "$f" NEEDED | grep -q /; then
      fail "${f#"$prefix"/} needs a library by path: $(dyn "$f" NEEDED | grep /)"
    fi
  done < <(find "$prefix" -type f -print0)
  # No text file names the source or the build tree.
  local hits
  hits=$(grep -rlIF -e "$root" -e "$build" "$prefix" 2>/dev/null || true)
  [ -z "$hits" ] || fail "installed files point into the source or build tree: $hits"
  # Exactly the built names exported.
  bash "$root/scripts/check_exports.sh" "$libdir/$real" >"$tmp/exports.log" 2>&1 ||
    { cat "$tmp/exports.log"; fail "the installed library's exported names"; }
}

# run_consumer <what> <program> <expect dir> [env...]: runs it and checks that it
# logged in, and (unless <expect dir> is empty) that it loaded the library and the
# stand-ins from <expect dir>.
run_consumer() {
  local what="$1" program="$2" expect="$3"
  shift 3
  local out
  if ! out=$(env -u LD_LIBRARY_PATH -u LD_PRELOAD "$@" "$program" 2>&1); then
    fail "$what: $(basename "$program") failed: $out"
    return
  fi
  grep -qF "Serial number: $serial" <<<"$out" || fail "$what: $(basename "$program") printed: $out"
  [ -n "$expect" ] || return 0
  local lib resolved
  for lib in "$soname" libqvdvr.so libqvplaysdk.so; do
    resolved=$(env -u LD_LIBRARY_PATH "$@" ldd "$program" | awk -v l="$lib" '$1 == l { print $3 }')
    [ "$(dirname "$resolved" 2>/dev/null)" = "$expect" ] ||
      fail "$what: $(basename "$program") loads $lib from \"$resolved\", not from $expect"
  done
}

# build_consumer <what> <binary dir> <VAR=value> [cmake arguments...]: configures and
# builds the consumer with only that search path set.
build_consumer() {
  local what="$1" dir="$2" search="$3"
  shift 3
  if ! env -u CMAKE_PREFIX_PATH -u PKG_CONFIG_PATH "$search" cmake -S "$root/examples/consumer" -B "$dir" \
      -G Ninja -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" "$@" >"$dir.log" 2>&1 ||
      ! cmake --build "$dir" >>"$dir.log" 2>&1; then
    cat "$dir.log"
    fail "$what: the consumer did not build"
    return 1
  fi
}

# consumer_both_ways <what> <prefix> <library dir>
consumer_both_ways() {
  local what="$1" prefix="$2" libdir="$3" p
  if build_consumer "$what, find_package" "$tmp/$what-cmake" CMAKE_PREFIX_PATH="$prefix"; then
    for p in qvnet-consumer-c qvnet-consumer-cxx; do
      run_consumer "$what, find_package" "$tmp/$what-cmake/$p" "$libdir"
    done
  fi
  if build_consumer "$what, pkg-config" "$tmp/$what-pc" PKG_CONFIG_PATH="$libdir/pkgconfig" \
      -DQVNET_CONSUMER_WITH_PKG_CONFIG=ON; then
    for p in qvnet-consumer-c qvnet-consumer-cxx; do
      run_consumer "$what, pkg-config" "$tmp/$what-pc/$p" "$libdir"
    done
  fi
  # The classic compiler line.
  local flags
  flags=$(env -u PKG_CONFIG_PATH PKG_CONFIG_PATH="$libdir/pkgconfig" pkg-config --cflags --libs qvnetsdk)
  # shellcheck disable=SC2086 # the flags are words
  if "$cc" -o "$tmp/$what-cc" "$root/examples/consumer/consumer.c" $flags 2>"$tmp/cc.log"; then
    run_consumer "$what, cc with pkg-config" "$tmp/$what-cc" "$libdir" LD_LIBRARY_PATH="$libdir"
  else
    cat "$tmp/cc.log"
    fail "$what: cc with pkg-config --cflags --libs did not build the consumer"
  fi
}

log "qvnetsdk $version from $build"
prefix="$tmp/prefix"
cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" 2>&1 || { cat "$tmp/install.log"; exit 1; }
libdir=$(dirname "$(find "$prefix" -name "$real" -print -quit)")
[ -d "$libdir" ] || { echo "install: $real was not installed" >&2; exit 1; }
check_prefix "$prefix" "${libdir#"$prefix"/}"
log "installed into a scratch prefix: $(find "$prefix" -type f | wc -l) files, SONAME $soname, RUNPATH \"$(dyn "$libdir/$real" RUNPATH)\""
consumer_both_ways prefix "$prefix" "$libdir"
log "consumer built through find_package and pkg-config, ran against the installed stand-ins"

# The checks catch faults: a copy of the prefix whose library has the wrong SONAME, a
# build-tree RUNPATH and an export too many, and whose pkg-config file names the build
# tree, must fail each of them.
bad="$tmp/bad"
cp -a "$prefix" "$bad"
badlib="$bad/${libdir#"$prefix"/}"
printf 'int QVNET_NotAnExport(void) { return 0; }\n' >"$tmp/bad.c"
"$cc" -shared -fPIC -o "$badlib/$real" "$tmp/bad.c" -Wl,-soname,libqvnetsdk.so -Wl,-rpath,"$build/sim"
echo "Libs.private: -L$build/src" >>"$badlib/pkgconfig/qvnetsdk.pc"
before=$failures
bad_out=$(check_prefix "$bad" "${libdir#"$prefix"/}"; echo "count $((failures - before))")
failures=$before
[ -z "${QV_INSTALL_DEBUG:-}" ] || echo "$bad_out"
for want in "the SONAME of $real" "RUNPATH entry $build/sim" "exported names" "point into the source or build tree"; do
  grep -qF "$want" <<<"$bad_out" || fail "a broken prefix passed the check for: $want"
done
log "a prefix with a wrong SONAME, RUNPATH, exports or build-tree path fails the checks"

# The build tree as a package.
if build_consumer "build tree" "$tmp/tree" CMAKE_PREFIX_PATH="$build"; then
  run_consumer "build tree" "$tmp/tree/qvnet-consumer-c" ""
  log "consumer built through find_package against the build tree"
fi

if [ "$packages" -eq 1 ]; then
  deb="$tmp/deb"
  cpack -G DEB --config "$build/CPackConfig.cmake" -B "$deb" >"$tmp/cpack.log" 2>&1 || { cat "$tmp/cpack.log"; exit 1; }
  rm -rf "$deb/_CPack_Packages"
  runtime="libqvnetsdk$major"
  for pkg in "$runtime" libqvnetsdk-dev qvnetsdk-standins; do
    ls "$deb/${pkg}_${version}_"*.deb >/dev/null 2>&1 || fail "no package $pkg"
  done
  [ "$(find "$deb" -name '*.deb' | wc -l)" -eq 3 ] || fail "not three packages: $(ls "$deb")"
  file_of() { ls "$deb/$1_${version}_"*.deb 2>/dev/null | head -n 1; }
  field() { dpkg-deb -f "$(file_of "$1")" "$2"; }
  for want in "libjsoncpp" "libpugixml" "libc6"; do
    field "$runtime" Depends | grep -q "$want" || fail "$runtime does not depend on $want: $(field "$runtime" Depends)"
  done
  field libqvnetsdk-dev Depends | grep -qF "$runtime (= $version)" || fail "libqvnetsdk-dev does not depend on $runtime (= $version)"
  field qvnetsdk-standins Depends | grep -q "libc6" || fail "qvnetsdk-standins has no dependencies"

  # Installed with dpkg into a scratch root (unpacked only: the packages' ldconfig
  # call after a real install has no place there), then the file lists and the consumer.
  droot="$tmp/root"
  mkdir -p "$droot/var/lib/dpkg/info" "$droot/var/lib/dpkg/updates"
  : >"$droot/var/lib/dpkg/status"
  dpkg --root="$droot" --log=/dev/null --force-depends --force-not-root --unpack "$deb"/*.deb >"$tmp/dpkg.log" 2>&1 ||
    { cat "$tmp/dpkg.log"; fail "dpkg did not install the packages into a scratch root"; }
  listed() { dpkg --root="$droot" -L "$1" 2>/dev/null | grep -q "$2" || fail "$1 does not hold $2"; }
  listed "$runtime" "/$real\$"
  listed "$runtime" "/$soname\$"
  listed libqvnetsdk-dev "/libqvnetsdk.so\$"
  listed libqvnetsdk-dev "/include/qvnetsdk.h\$"
  listed libqvnetsdk-dev "/include/qvnetsdk/sessions.h\$"
  listed libqvnetsdk-dev "/qvnetsdkConfig.cmake\$"
  listed libqvnetsdk-dev "/qvnetsdk.pc\$"
  listed qvnetsdk-standins "/libqvdvr.so\$"
  listed qvnetsdk-standins "/libqvplaysdk.so\$"
  if dpkg --root="$droot" -L "$runtime" | grep -qE '\.h$|libqvdvr|libqvnetsdk\.so$'; then
    fail "$runtime holds development files or stand-ins"
  fi
  if dpkg --root="$droot" -L qvnetsdk-standins | grep -q libqvnetsdk; then
    fail "qvnetsdk-standins holds the library"
  fi
  dlib=$(dirname "$(find "$droot/usr" -name "$real" -print -quit)")
  check_prefix "$droot/usr" "${dlib#"$droot/usr"/}"
  consumer_both_ways packages "$droot/usr" "$dlib"
  log "three Debian packages installed into a scratch root; the consumer built and ran from it"
fi

if [ "$failures" -ne 0 ]; then
  log "$failures check(s) failed"
  exit 1
fi
log "OK"
