#!/usr/bin/env bash
# Builds the JSON reader's libFuzzer target with clang (AddressSanitizer + UBSan) and runs it for about
# 30 seconds on the committed seed corpus. For a longer run by hand:
#   build/fuzz/fuzz/save_file_fuzzer -max_len=16384 /tmp/corpus fuzz/corpus/save
set -euo pipefail
root=${TG_ROOT:-$(cd "$(dirname "$0")/../.." && pwd)}
build="$root/build/fuzz"
seconds=${TG_FUZZ_SECONDS:-30}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DTG_WITH_FUZZ=ON -DTG_WITH_SDL=OFF -DTG_WITH_TESTS=OFF -DTG_WITH_BENCH=OFF \
  -DTG_SANITIZE=address,undefined -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link >/dev/null
jobs=$(nproc); [ "$jobs" -gt 4 ] && jobs=4
cmake --build "$build" --target save_file_fuzzer -j "$jobs"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus"
# New inputs go to the scratch corpus; the committed seeds are only read.
"$build/fuzz/save_file_fuzzer" -max_total_time="$seconds" -max_len=16384 -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$work/" "$work/corpus" "$root/fuzz/corpus/save" 2>"$work/log" || {
  tail -n 60 "$work/log" >&2
  for artifact in "$work"/crash-* "$work"/timeout-* "$work"/leak-* "$work"/oom-*; do
    [ -e "$artifact" ] && { echo "fuzz: failing input $(basename "$artifact") (base64):" >&2; base64 "$artifact" >&2; }
  done
  exit 1
}
grep -E "stat::number_of_executed_units|stat::new_units_added" "$work/log" || true
echo "fuzz: save_file_fuzzer ran ${seconds}s without a finding"
