#!/usr/bin/env bash
# The kill suite: the game plays levels as a player would (words, hints spent and earned, a category
# finished, the daily puzzle) and is killed with SIGKILL at seeded random moments; each time the save
# left behind must be one the unkilled run committed, and the next start must read it as it is.
# TG_KILLS=1000 for the long run; TG_KILL_SEED=N replays the moments of an earlier run.
set -euo pipefail
root=${TG_ROOT:-$(cd "$(dirname "$0")/../.." && pwd)}
build=${TG_BUILD:-$root/build/test}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
seed=()
[ -n "${TG_KILL_SEED:-}" ] && seed=(--seed "$TG_KILL_SEED")
python3 "$root/tests/resilience/kill.py" --exe "$build/tollgrove-words" \
  --work "$work" --kills "${TG_KILLS:-100}" --jobs 2 "${seed[@]}"
