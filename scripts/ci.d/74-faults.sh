#!/usr/bin/env bash
# Storage faults while playing: the file store's test seam fails the Nth write, rename or sync during
# play; the game must keep running, log the failure once, and write all of the progress with the next
# save. Prints the table of fault x moment with what is on disk afterwards.
set -euo pipefail
root=${TG_ROOT:-$(cd "$(dirname "$0")/../.." && pwd)}
build=${TG_BUILD:-$root/build/test}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$root/tests/resilience/faults.py" --exe "$build/tollgrove-words" \
  --work "$work" --jobs 2
