#!/usr/bin/env bash
# Installs what is missing, builds everything from scratch and runs every test: the unit tests, the
# same tests under AddressSanitizer + UndefinedBehaviorSanitizer, then each stage in scripts/ci.d in
# name order (end-to-end runs, sanitizer and fuzz builds, content checks, the real-window smoke test).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
started=$(date +%s)
# Each stage's heading says how long the run has taken so far, so a slow stage shows in CI's log.
heading() { echo "== $1 (at $(( $(date +%s) - started )) s)"; }
bash scripts/setup-deps.sh
jobs=$(nproc)
# No stage may take more than this; on a 2-core machine the longest takes about a third of it.
stage_limit=${TG_STAGE_LIMIT:-1500}
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software

heading "build (RelWithDebInfo)"
rm -rf build/test
# Line tables only (-g1): a quarter less compile time than full debug information, and backtraces still
# name functions, files and lines.
# Warnings are errors here (gcc), so none creeps in unseen.
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" \
  -DTG_WERROR=ON >/dev/null
cmake --build build/test -j "$jobs"
heading "unit and end-to-end tests"
ctest --test-dir build/test --output-on-failure -j "$jobs" --timeout 300

heading "unit tests under AddressSanitizer + UndefinedBehaviorSanitizer (clang, with the fuzz targets)"
rm -rf build/asan
source scripts/lib/sanitized.sh
configure_sanitized build/asan
cmake --build build/asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build/asan --output-on-failure -j "$jobs" -L unit --timeout 300

for stage in scripts/ci.d/*.sh; do
  [ -e "$stage" ] || continue
  heading "$(basename "$stage")"
  # A stage that hangs fails here, named, instead of using up the whole run's time.
  if ! TG_ROOT="$root" TG_BUILD="$root/build/test" TG_ASAN_BUILD="$root/build/asan" timeout --kill-after=30 "$stage_limit" bash "$stage"; then
    echo "== $(basename "$stage") FAILED (or ran past its ${stage_limit} s)" >&2
    exit 1
  fi
done
heading "all tests passed"
