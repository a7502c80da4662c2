#!/usr/bin/env bash
# Installs every Debian package the build, the game and the tests need: clang and its
# sanitizer and libFuzzer runtimes build the fuzz targets (scripts/fuzz.sh); nginx serves a
# static cloud in one flow test.
# Used by the README commands and by CI; run as root (or with sudo available).
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
  libbox2d-dev libcurl4-openssl-dev libsqlite3-dev libzip-dev libsndfile1-dev
  nlohmann-json3-dev libpugixml-dev libcpp-httplib-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fontconfig libfontconfig-dev fonts-dejavu-core
  xvfb xauth libgl1-mesa-dri libegl-mesa0 ca-certificates
  clang libclang-rt-14-dev
  nginx
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends "${missing[@]}"
