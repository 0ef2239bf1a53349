#!/usr/bin/env bash
# Sets up, builds the test configuration (ASan + UBSan), checks that every batched
# source compiles on its own, and runs every test through ctest, then the threading
# tests under ThreadSanitizer. Prints the time of each stage (docs/BUILD.md keeps the
# budget they are measured against).
set -euo pipefail
cd "$(dirname "$0")"

stages=()
stage() {  # stage <name> <command>...: runs the command and notes its time
  local name="$1" start=$SECONDS
  shift
  "$@"
  stages+=("$(printf '%-14s %5d s' "$name" $((SECONDS - start)))")
  echo "stage: ${stages[-1]}"
}

stage setup bash scripts/setup.sh
source scripts/ccache-env.sh

JOBS="${JOBS:-$(nproc)}"
# One test more than there are jobs: the tests rest between drawn frames and wait on
# their worker threads, and the extra one keeps the cores busy meanwhile (docs/BUILD.md).
TEST_JOBS="${TEST_JOBS:-$((JOBS + 1))}"
# The sanitizers' options come with each test from CTest (velmoria_sanitizer_environment
# in cmake/Velmoria.cmake); options in the environment are added after them and win.

log=$(mktemp)
# Every compiler call of this run, for the cache's hit rate at the end.
own_statslog=""
if [ -z "${CCACHE_STATSLOG:-}" ]; then
  own_statslog=$(mktemp)
  export CCACHE_STATSLOG="$own_statslog"
fi
trap 'rm -f "$log" $own_statslog' EXIT
status=0

configure() {
  cmake --preset "$1" >/dev/null
}

run_tests() {
  ctest --preset "$1" -j "$TEST_JOBS" 2>&1 | tee -a "$log" || status=1
}

# The libraries build in unity batches here, which can hide a source's missing include
# until a build without them (the release build of ./run.sh) fails: every batched
# source is also compiled alone, syntax only (docs/BUILD.md).
check_sources_alone() {
  python3 scripts/check_sources_alone.py build/test "$JOBS" 2>&1 | tee -a "$log" || status=1
}

run_preset() {
  stage "$1 configure" configure "$1"
  stage "$1 build" cmake --build --preset "$1" -j "$JOBS"
  if [ "$1" = test ]; then stage "sources alone" check_sources_alone; fi
  stage "$1 tests" run_tests "$1"
}

total=$SECONDS
run_preset test
run_preset tsan

echo "stages:"
printf '  %s\n' "${stages[@]}"
printf '  %-14s %5d s\n' total $((SECONDS - total))
if [ -s "$CCACHE_STATSLOG" ]; then
  ccache --show-log-stats 2>/dev/null | sed -n 's/^ *Hits: */  cache hits     /p' | head -1 || true
fi

# One closing line over both runs.
passed=0 failed=0
while read -r p f; do passed=$((passed + p)); failed=$((failed + f)); done < <(
  sed -n 's/.*tests passed, \([0-9]*\) tests\{0,1\} failed out of \([0-9]*\).*/\2 \1/p' "$log" |
    awk '{print $1 - $2, $2}')
echo "tests: $passed passed, $failed failed"
exit $status
