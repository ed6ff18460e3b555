#!/usr/bin/env bash
# The browser build in headless Chromium: builds build/web with Emscripten (reusing the test build's
# packaged resources), then the Playwright script loads the page, traces a word with real touch events,
# checks that progress survives a reload and that the page starts offline, and prints the browser
# benchmark figures (transfer size, time to the first frame, frame times during a drag).
set -euo pipefail
: "${TG_ROOT:?}" "${TG_BUILD:?}"
cd "$TG_ROOT"
start=$(date +%s)
bash scripts/setup-web-deps.sh --test
TG_WEB_HOST_RESOURCES="$TG_BUILD/Resources" bash scripts/web.sh --build-only
node build/web-cmake/web/web-number-text-test.js
# Each line of the browser test says when it came, in seconds since the stage began, so a slow check shows.
node web/test/browser-test.mjs "$TG_ROOT/build/web" 2>&1 |
  while IFS= read -r line; do printf '[%4d s] %s\n' "$(( $(date +%s) - start ))" "$line"; done
echo "web stage: $(( $(date +%s) - start )) s"
