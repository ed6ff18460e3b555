# The one sanitized build of the test run: clang with AddressSanitizer + UBSan and libFuzzer's coverage
# hooks on every object, so that the same tree gives the unit tests, the game for the sanitized soak and
# the fuzz targets (one build instead of three). -O1 with line tables only compiles much faster than
# -O0 -g and runs the soak faster, and the sanitizers' reports still name file and line.
# Source it, then: configure_sanitized BUILD_DIR [more cmake arguments].
configure_sanitized() {
  local dir=$1
  shift
  cmake -S "$(dirname "${BASH_SOURCE[0]}")/../.." -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Fuzz \
    -DCMAKE_CXX_COMPILER=clang++ -DTG_SANITIZE=address,undefined -DTG_WITH_FUZZ=ON -DTG_WITH_BENCH=OFF \
    "-DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link -O1 -gline-tables-only" "$@" >/dev/null
}
