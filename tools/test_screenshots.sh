#!/bin/bash
# The screenshot tool on the test build: its plan (the tour's program and files found
# through ctest, each holding the tour), then two stops taken in Czech, at a tablet's size,
# and put on the language's contact sheet, the second made to fail (TOUR_FAIL_AT): the
# tool exits 1 and names that stop, and the first's picture is there all the same.
#   tools/test_screenshots.sh <build folder>
set -euo pipefail
build="$(realpath "$1")"
tool="$(dirname "$0")/screenshots.sh"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
BUILD_DIR="$build" bash "$tool" --plan >"$scratch/plan.txt"
about="cz.pelnor.velmoria.screen.about.AboutScreen"
status=0
TOUR_FAIL_AT="game page" BUILD_DIR="$build" JOBS=2 bash "$tool" --no-build --no-names --languages cs --parts main \
    --only "$about,game page" "$scratch/out" >"$scratch/run.txt" 2>&1 || status=$?
show() { cat "$scratch/run.txt"; tail -40 "$scratch/out/tour.log" 2>/dev/null || true; }
[ "$status" = 1 ] || { show; echo "the tool exited $status with a stop failed, not 1"; exit 1; }
grep -A3 '^stops that failed:' "$scratch/run.txt" | grep -qx '  cs game page' ||
    { show; echo "the tool did not name the stop that failed"; exit 1; }
if grep -A3 '^stops that failed:' "$scratch/run.txt" | grep -q AboutScreen; then
    show; echo "the tool named a stop that passed"; exit 1
fi
picture="$scratch/out/cs_${about//./_}.png"
[ -f "$picture" ] || { echo "no picture $picture"; ls "$scratch/out"; exit 1; }
size=$(identify -format '%wx%h' "$picture")
[ "$size" = 1024x768 ] || { echo "$picture is $size, not 1024x768"; exit 1; }
[ -f "$scratch/out/contact_cs.png" ] || { echo "no contact sheet"; exit 1; }
echo "plan, picture, contact sheet and the failed stop named: fine"
