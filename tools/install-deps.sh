#!/usr/bin/env bash
# Installs every Debian package the build and the tests need. Idempotent and quiet.
set -euo pipefail
packages=(
  build-essential cmake ninja-build git pkg-config mold
  libgtest-dev libgmock-dev libbenchmark-dev
  libgl-dev libglu1-mesa-dev libegl-dev libegl-mesa0 libgl1-mesa-dri
  libfreetype-dev libfontconfig-dev fonts-dejavu-core
  clang libclang-rt-dev
  qt6-base-dev qt6-base-private-dev libqt6opengl6-dev qt6-qpa-plugins xvfb xauth libx11-dev libxtst-dev
  desktop-file-utils
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
