#!/usr/bin/env bash
# Installs the Debian 12 packages Morvandell needs to build, run, test and package.
# Idempotent: does nothing (and touches no network) when all are present.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsndfile1-dev libpng-dev
  qt6-base-dev qt6-base-dev-tools libgl1-mesa-dev qt6-multimedia-dev
  googletest libgtest-dev libbenchmark-dev
  clang-format
  clang-14 libclang-rt-14-dev
  fuse-emulator-utils mame-tools sox
  xvfb xauth
  librsvg2-bin desktop-file-utils appstream man-db bash-completion dpkg-dev file
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
