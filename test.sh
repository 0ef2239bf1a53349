#!/usr/bin/env bash
# Sets up, builds the test configuration (ASan + UBSan) and runs every test through
# ctest, then the threading tests under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/setup.sh
source scripts/ccache-env.sh

JOBS="${JOBS:-$(nproc)}"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}"

log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0

run_preset() {
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1" -j "$JOBS"
  ctest --preset "$1" -j "$JOBS" 2>&1 | tee -a "$log" || status=1
}

run_preset test
run_preset tsan

# One closing line over both runs.
passed=0 failed=0
while read -r p f; do passed=$((passed + p)); failed=$((failed + f)); done < <(
  sed -n 's/.*tests passed, \([0-9]*\) tests\{0,1\} failed out of \([0-9]*\).*/\2 \1/p' "$log" |
    awk '{print $1 - $2, $2}')
echo "tests: $passed passed, $failed failed"
exit $status
