#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need; does nothing when all are there.
set -euo pipefail
source "$(dirname "$0")/lib/apt.sh"
packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  zlib1g-dev
  xvfb xdotool imagemagick python3
  wordnet-base wamerican-small wamerican wamerican-large wamerican-huge wbritish
)
apt_install_missing "${packages[@]}"
