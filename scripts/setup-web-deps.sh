#!/usr/bin/env bash
# Installs what the browser build and its test need: Emscripten, Chromium, Node with npm, fontTools (the
# font subsetter); does nothing when all are there. With --test, also the test's pinned npm packages.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/apt.sh
packages=(emscripten chromium fonttools python3 cmake ninja-build)
command -v npm >/dev/null 2>&1 || packages+=(nodejs npm)
apt_install_missing "${packages[@]}"
# npm ci every time: it takes a second and never leaves packages that differ from the lock file.
if [ "${1:-}" = "--test" ]; then
  (cd web/test && npm ci --no-audit --no-fund --loglevel=error)
fi
