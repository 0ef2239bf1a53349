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

# One share for every test of the run (tests/support/TestShare.h): the sweeps' parts and
# the second language of the main road and the tour; VELMORIA_SHARE replays one.
share="${VELMORIA_SHARE:-$(date +%s)}"
run_tests() {
  echo "tests: share $share (VELMORIA_SHARE=$share replays it)" | tee -a "$log"
  VELMORIA_SHARE="$share" ctest --preset "$1" -j "$TEST_JOBS" 2>&1 | tee -a "$log" || status=1
}

# Runs a command at idle priority: it gets a core only while nothing else wants it.
idle() {
  if chrt --idle 0 true 2>/dev/null; then chrt --idle 0 "$@"; else nice -n 19 "$@"; fi
}

total=$SECONDS
stage "test configure" configure test
stage "test build" cmake --build --preset test -j "$JOBS"

# The libraries build in unity batches here, which can hide a source's missing include
# until a build without them (the release build of ./run.sh) fails: every batched
# source is also compiled alone, syntax only, or leads a batch of the threading build
# (docs/BUILD.md). That check and the
# threading build run beside the ASan tests, at idle priority: the tests leave cores idle while they rest between frames and wait on their
# workers, and these take only that time. What is left of them runs once the tests are
# done ("background wait"); their own stages count from the start of the tests.
background_stages=$(mktemp)
background_log=$(mktemp)
trap 'rm -f "$log" $own_statslog "$background_stages" "$background_log"' EXIT
(
  failed=0
  begin=$SECONDS
  idle_stage() {  # idle_stage <name> <command>...: as stage, in the background job
    local name="$1"
    shift
    local rc=0
    idle "$@" || rc=$?
    printf '%-14s %5d s\n' "$name" $((SECONDS - begin)) >> "$background_stages"
    return $rc
  }
  # The threading build is configured first: a source that leads one of its library
  # batches is compiled there as if alone, so the check leaves it out (and a failure of
  # that build fails the run as the check's would).
  led=()
  if idle_stage "tsan configure" cmake --preset tsan; then led=(--led-by build/tsan); fi
  idle_stage "sources alone" python3 scripts/check_sources_alone.py "${led[@]}" build/test "$JOBS" || failed=1
  if [ ${#led[@]} -gt 0 ] && idle_stage "tsan build" cmake --build --preset tsan -j "$JOBS"; then
    :
  else
    exit 2
  fi
  exit $failed
) > "$background_log" 2>&1 &
background=$!

stage "test tests" run_tests test
background_status=0
wait_background() { wait "$background" || background_status=$?; }
stage "background wait" wait_background
cat "$background_log" | tee -a "$log"
while read -r line; do stages+=("$line (from the tests' start)"); done < "$background_stages"
if [ "$background_status" -ne 0 ]; then status=1; fi
if [ "$background_status" -ne 2 ]; then
  stage "tsan tests" run_tests tsan
else
  echo "tsan: the threading build failed; its tests did not run" | tee -a "$log"
fi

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
