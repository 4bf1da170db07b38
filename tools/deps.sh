#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need, asking dpkg first so
# that a machine that already has everything never touches apt.
set -euo pipefail

KORVANE_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libgl-dev libgl1-mesa-dri
  libopenal-dev libvorbis-dev libogg-dev
  libsqlite3-dev libxml2-dev libcurl4-openssl-dev libc-ares-dev libenet-dev libmicrohttpd-dev libssl-dev
  libfreetype-dev libpng-dev libjpeg-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth clang-format
  clang lld
)

missing=()
for p in "${KORVANE_PACKAGES[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "Installing missing packages: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
