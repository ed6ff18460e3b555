#!/usr/bin/env bash
# Builds the browser version of the game into build/web/ (index.html, the .js, the .wasm and the packaged
# .data, the manifest, icons and service worker, each with gzip and brotli copies) with Emscripten, then
# serves it on this machine's port PORT (default 8080) for any browser on the network, printing the
# address: each file compressed as the browser accepts it, and always revalidated (web/tools/serve.py).
#   bash scripts/web.sh               build and serve
#   bash scripts/web.sh --build-only  build only
#   PORT=9000 bash scripts/web.sh     another port
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build_only=0
for arg in "$@"; do
  case "$arg" in
    --build-only) build_only=1 ;;
    -h|--help) sed -n '2,8p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "web.sh: unknown argument $arg (try --help)" >&2; exit 2 ;;
  esac
done
port=${PORT:-8080}
case "$port" in ''|*[!0-9]*) echo "web.sh: PORT must be a number, got \"$port\"" >&2; exit 2 ;; esac

bash scripts/setup-web-deps.sh
jobs=$(nproc)
# Emscripten's tools are Node scripts that need Debian's Node modules (acorn and friends).
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# The font comes from a small native build's packaged resources (TG_WEB_HOST_RESOURCES may name those of
# a native build made already).
host_resources=${TG_WEB_HOST_RESOURCES:-}
if [ -z "$host_resources" ]; then
  host="$root/build/web-host"
  cmake -S . -B "$host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTG_WITH_SDL=OFF -DTG_WITH_TESTS=OFF \
    -DTG_WITH_BENCH=OFF >/dev/null
  cmake --build "$host" -j "$jobs" --target tg_resources >/dev/null
  host_resources="$host/Resources"
fi

emcmake cmake -S . -B "$root/build/web-cmake" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel -DTG_WITH_SDL=OFF \
  -DTG_WITH_TESTS=OFF -DTG_WITH_BENCH=OFF -DTG_WEB_OUT="$root/build/web" \
  -DTG_WEB_HOST_RESOURCES="$host_resources" >/dev/null
cmake --build "$root/build/web-cmake" -j "$jobs"
echo "web.sh: built $root/build/web"
[ "$build_only" -eq 1 ] && exit 0

address=$(hostname -I 2>/dev/null | awk '{print $1}')
echo "web.sh: serving on http://localhost:$port/ (on the network: http://${address:-this-machine}:$port/; Ctrl-C stops)"
exec python3 web/tools/serve.py "$root/build/web" "$port" 0.0.0.0
