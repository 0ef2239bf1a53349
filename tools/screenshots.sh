#!/bin/bash
# Writes a PNG of every stop of the screen tour (the first frame after loading, with
# nothing of the application over the screen, 1024 x 768): in Czech, Slovak and German
# every screen and every game at each of its difficulties, as <language>_<stop>.png:
#   tools/screenshots.sh [folder]      (default: build/screenshots)
# Builds the tour in the test configuration first (BUILD_JOBS at a time, default all
# cores), then runs its files JOBS at a time (default 2). A file that fails is named at
# the end, and the script exits 1.
set -euo pipefail
cd "$(dirname "$0")/.."
out="$(realpath -m "${1:-build/screenshots}")"
jobs="${JOBS:-2}"
bash scripts/setup.sh >/dev/null
source scripts/ccache-env.sh
cmake --preset test >/dev/null
cmake --build build/test --target tour_tests velmoria_assets -j"${BUILD_JOBS:-$(nproc)}"
mkdir -p "$out"
files=()
for language in cs sk de; do
    for part in "" _medium _hard _bonus; do files+=("test_tour_${language}${part}"); done
done
run() {
    cd build/test/tests && VELMORIA_SOURCE_DIR="$PWD/../../.." SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null \
        ASAN_OPTIONS=intercept_tls_get_addr=0 TOUR_SCREENSHOTS="$out" \
        ./tour_tests --test_file="$1.cpp" >"$out/$1.log" 2>&1
}
export -f run
export out
failed=$(printf '%s\n' "${files[@]}" | xargs -P "$jobs" -I{} bash -c 'run {} || echo {}')
echo "screenshots in $out ($(ls "$out"/*.png | wc -l) pictures; each file's output in $out/<file>.log)"
if [ -n "$failed" ]; then
    echo "failed:" $failed
    exit 1
fi
