#!/usr/bin/env bash
# The contrast and target walk: every screen of the game in each state a script reaches is dumped; each
# text must stand out from what lies beneath it and each control must be at least 44 x 44 reference px.
set -euo pipefail
root=${TG_ROOT:-$(cd "$(dirname "$0")/../.." && pwd)}
build=${TG_BUILD:-$root/build/test}
tests="$root/tests/resilience"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$tests/walk.py" --exe "$build/tollgrove-words" --work "$work"
