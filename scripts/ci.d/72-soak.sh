#!/usr/bin/env bash
# The soak: a bot plays every shipped board to its end by drags that the test's own solver computes from
# the board files, under AddressSanitizer + LeakSanitizer (the build/asan tree of scripts/test.sh; the
# stage builds the program there when it is missing). Any sanitizer report or leak fails the stage.
set -euo pipefail
root=${TG_ROOT:-$(cd "$(dirname "$0")/../.." && pwd)}
asan=${TG_ASAN_BUILD:-$root/build/asan}
tests="$root/tests/resilience"
for t in test_solver test_savefile test_walk; do python3 "$tests/$t.py" -q 2>&1 | tail -n 1; done
python3 "$tests/solver.py" --check "$root/Resources/WordGameBoardFiles"

if [ ! -x "$asan/board-preview" ]; then
  cmake -S "$root" -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTG_SANITIZE=address,undefined \
    -DTG_WITH_BENCH=OFF >/dev/null
  cmake --build "$asan" --target board-preview -j "$(nproc)"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
python3 "$tests/soak_preview.py" --exe "$asan/board-preview" --resources "$root/Resources" --work "$work" --jobs 2
