#!/usr/bin/env bash
# Builds only the board generator's test program under ThreadSanitizer and runs it: the generator is the
# one part of the game that runs worker threads.
set -euo pipefail
root=${TG_ROOT:-$(cd "$(dirname "$0")/../.." && pwd)}
build="$root/build/tsan"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTG_SANITIZE=thread \
  -DTG_WITH_SDL=OFF -DTG_WITH_BENCH=OFF -DTG_WERROR=ON >/dev/null
jobs=$(nproc); [ "$jobs" -gt 4 ] && jobs=4
cmake --build "$build" --target tests_game_Board -j "$jobs"
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" "$build/tests/tests_game_Board" --gtest_brief=1
