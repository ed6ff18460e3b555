#!/usr/bin/env bash
# Builds (or finds built) a libFuzzer target for every reader of outside input (save file, settings, board file,
# catalogue, automation script, a board link's code and the create screen's typed words) with clang,
# AddressSanitizer and UBSan, and runs each for a short fixed time (TG_FUZZ_SECONDS, 20 by default) on its
# committed seeds in fuzz/corpus/<name>, as many at once as there are cores (two at most). README.md's
# development notes say how to run them longer.
set -euo pipefail
root=${TG_ROOT:-$(cd "$(dirname "$0")/../.." && pwd)}
seconds=${TG_FUZZ_SECONDS:-20}
targets="save_file:save settings:settings board_file:board catalogue:catalogue script:script board_code:code"
# The test run's sanitized tree has the targets (scripts/lib/sanitized.sh); run alone, the stage makes a
# tree of its own with only what they need.
source "$root/scripts/lib/sanitized.sh"
if [ -n "${TG_ASAN_BUILD:-}" ] && grep -q "TG_WITH_FUZZ:BOOL=ON" "$TG_ASAN_BUILD/CMakeCache.txt" 2>/dev/null; then
  build=$TG_ASAN_BUILD
else
  build="$root/build/fuzz"
  configure_sanitized "$build" -DTG_WITH_SDL=OFF -DTG_WITH_TESTS=OFF
fi
jobs=$(nproc); [ "$jobs" -gt 4 ] && jobs=4
names=""
for t in $targets; do names="$names ${t%%:*}_fuzzer"; done
# shellcheck disable=SC2086
cmake --build "$build" --target $names -j "$jobs"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# New inputs go to a scratch corpus; the committed seeds are only read.
run() {
  local name=$1 seeds=$2 dir="$work/$1"
  mkdir -p "$dir/corpus"
  if "$build/fuzz/${name}_fuzzer" -max_total_time="$seconds" -max_len=16384 -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$dir/" "$dir/corpus" "$root/fuzz/corpus/$seeds" 2>"$dir/log"; then
    echo "fuzz: ${name}_fuzzer ran ${seconds}s without a finding" \
      "($(grep -oE 'number_of_executed_units: *[0-9]+' "$dir/log" | grep -oE '[0-9]+$') inputs)"
    return 0
  fi
  tail -n 40 "$dir/log" >&2
  for artifact in "$dir"/crash-* "$dir"/timeout-* "$dir"/leak-* "$dir"/oom-*; do
    [ -e "$artifact" ] && { echo "fuzz: ${name}_fuzzer failing input $(basename "$artifact") (base64):" >&2; base64 "$artifact" >&2; }
  done
  echo "fuzz: ${name}_fuzzer FAILED" >&2
  return 1
}

parallel=$(nproc); [ "$parallel" -gt 2 ] && parallel=2
failed=0
pids=()
for t in $targets; do
  run "${t%%:*}" "${t##*:}" & pids+=($!)
  if [ "${#pids[@]}" -ge "$parallel" ]; then
    wait "${pids[0]}" || failed=1
    pids=("${pids[@]:1}")
  fi
done
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
exit "$failed"
