#!/usr/bin/env bash
# Installs what the browser build and its test need: Emscripten, Chromium, Node with npm, fontTools (the
# font subsetter); does nothing when all are there. With --test, also the test's pinned npm packages.
set -euo pipefail
cd "$(dirname "$0")/.."
packages=(emscripten chromium fonttools python3 cmake ninja-build)
command -v npm >/dev/null 2>&1 || packages+=(nodejs npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi
# npm ci every time: it takes a second and never leaves packages that differ from the lock file.
if [ "${1:-}" = "--test" ]; then
  (cd web/test && npm ci --no-audit --no-fund --loglevel=error)
fi
