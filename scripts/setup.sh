#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the checks need.
# Idempotent: when every package and the locale below are already present it only
# checks and returns.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  uuid-dev libjsoncpp-dev libpugixml-dev libdeflate-dev nlohmann-json3-dev
  g++-mingw-w64-i686 binutils pkg-config lld dpkg-dev
  libopencore-amrnb-dev libspandsp-dev libsndfile1-dev libsoxr-dev
  libjpeg-dev locales llvm
)

# A locale whose decimal separator is a comma: the tests check that numbers the
# library reads and writes do not follow the host's locale.
COMMA_LOCALE="de_DE.UTF-8"

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

missing=()
for p in "${PACKAGES[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  if [ "$status" != "install ok installed" ]; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -ne 0 ]; then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# "de_DE.UTF-8" is listed by locale -a as "de_DE.utf8".
have_locale() {
  locale -a 2>/dev/null | grep -qix "$(echo "$COMMA_LOCALE" | sed 's/\.UTF-8$/.utf8/')"
}
if ! have_locale; then
  echo "setup: generating the locale $COMMA_LOCALE"
  entry="$COMMA_LOCALE UTF-8"
  if grep -qx "# *$entry" /etc/locale.gen; then
    $SUDO sed -i "s/^# *$entry\$/$entry/" /etc/locale.gen
  elif ! grep -qx "$entry" /etc/locale.gen; then
    echo "$entry" | $SUDO tee -a /etc/locale.gen >/dev/null
  fi
  $SUDO locale-gen >/dev/null
  have_locale || { echo "setup: the locale $COMMA_LOCALE could not be generated" >&2; exit 1; }
fi
