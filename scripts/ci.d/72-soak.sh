#!/usr/bin/env bash
# The soak: a bot plays the first category's every level in order, every other category's last level (from
# a save with the rest done) and a spread of daily boards (content/sample.py), through the game's screens,
# by drags that the test's own solver computes from the board files (every board is solved first). It runs
# on the build under test for the memory and frame-time figures, then under AddressSanitizer +
# LeakSanitizer (the build/asan tree of scripts/test.sh; the stage builds the game there when it is
# missing), where any report or leak fails the stage.
set -euo pipefail
root=${TG_ROOT:-$(cd "$(dirname "$0")/../.." && pwd)}
build=${TG_BUILD:-$root/build/test}
asan=${TG_ASAN_BUILD:-$root/build/asan}
tests="$root/tests/resilience"
for t in test_solver test_savefile test_walk; do python3 "$tests/$t.py" -q 2>&1 | tail -n 1; done
python3 "$tests/solver.py" --check "$root/Resources/WordGameBoardFiles"

if [ ! -x "$asan/tollgrove-words" ]; then
  source "$root/scripts/lib/sanitized.sh"
  configure_sanitized "$asan"
  cmake --build "$asan" --target tollgrove-words -j "$(nproc)"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "soak on $(basename "$build"):"
python3 "$tests/soak.py" --exe "$build/tollgrove-words" --work "$work/plain" --window 180x320 --jobs 2
echo "soak under AddressSanitizer + LeakSanitizer (memory and frame times are the sanitizer's):"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  python3 "$tests/soak.py" --exe "$asan/tollgrove-words" --work "$work/asan" --window 180x320 --jobs 2 --sanitized
