#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTG_WITH_TESTS=OFF -DTG_WITH_BENCH=OFF >/dev/null
cmake --build build/release --target tollgrove-words
exec build/release/tollgrove-words "$@"
