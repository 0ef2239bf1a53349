#!/bin/bash
# Writes a PNG of every stop of the screen tour (the first frame after loading, 1024 x
# 768): in Czech every screen and every game at each difficulty, in Slovak and German
# every screen and every game once, at its easy difficulty:
#   tools/screenshots.sh [folder]      (default: build/screenshots)
# Builds the tour in the test configuration first.
set -euo pipefail
cd "$(dirname "$0")/.."
out="$(realpath -m "${1:-build/screenshots}")"
bash scripts/setup.sh >/dev/null
source scripts/ccache-env.sh
cmake --preset test >/dev/null
cmake --build build/test --target tour_tests velmoria_assets -j"$(nproc)"
mkdir -p "$out"
# The Czech tour's harder difficulties are test files of their own.
for file in test_tour_cs test_tour_cs_medium test_tour_cs_hard test_tour_cs_bonus test_tour_sk test_tour_de; do
    (cd build/test/tests && VELMORIA_SOURCE_DIR="$PWD/../../.." SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null \
        ASAN_OPTIONS=intercept_tls_get_addr=0 TOUR_SCREENSHOTS="$out" ./tour_tests --test_file="${file}.cpp")
done
echo "screenshots in $out"
