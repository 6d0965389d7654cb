#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the checks need.
# Idempotent: when every package is already present it only checks and returns.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  uuid-dev libjsoncpp-dev libpugixml-dev libdeflate-dev nlohmann-json3-dev
  g++-mingw-w64-i686 binutils pkg-config lld dpkg-dev
  libopencore-amrnb-dev libspandsp-dev libsndfile1-dev libsoxr-dev
  libjpeg-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  if [ "$status" != "install ok installed" ]; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
