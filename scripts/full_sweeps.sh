#!/usr/bin/env bash
# Plays in full the sweeps of which a CI run plays a share (tests/support/TestShare.h):
# the robbery's rule seeds, the protocol's once-lost rounds and its seeds, the main road and
# the tour in Slovak and in German (a CI run plays one of the two), and the tour's texts
# measured in every language at every window shape (a CI run measures Czech at 4:3 and
# the second language at one shape). Run it once the
# test configuration is built.
#
#   scripts/full_sweeps.sh [build dir]     (default build/test)
#
# JOBS tests run side by side (default 4), at nice 10. Extra ctest arguments go in
# CTEST_ARGS (say, CTEST_ARGS="-V").
set -euo pipefail
cd "$(dirname "$0")/.."

build="${1:-build/test}"
JOBS="${JOBS:-4}"
if [ ! -f "$build/CTestTestfile.cmake" ]; then
  echo "full_sweeps: no test configuration in $build (cmake --preset test && cmake --build --preset test)" >&2
  exit 2
fi

tests='^(robbery/test_rules|protocol/test_protocol_lost_rounds|protocol/test_protocol_seeds|mainroad/test_main_road_(sk|de)|tour/test_tour_(names_)?(sk|de)(_medium|_hard|_bonus)?)$'
# shellcheck disable=SC2086
VELMORIA_FULL_SWEEPS=1 nice -n 10 ctest --test-dir "$build" -R "$tests" -j "$JOBS" --output-on-failure ${CTEST_ARGS:-}
for shape in 4:3 16:9 2:1 phone; do
  # shellcheck disable=SC2086
  TOUR_SHAPE="$shape" VELMORIA_FULL_SWEEPS=1 nice -n 10 ctest --test-dir "$build" \
    -R '^tour/test_tour_(cs|sk|de)(_medium|_hard|_bonus)?$' -j "$JOBS" --output-on-failure ${CTEST_ARGS:-}
done
