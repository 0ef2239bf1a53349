#!/bin/bash
# The screenshot tool on the test build: its plan (the tour's program and files found
# through ctest, each holding the tour), then two stops taken in Czech and Slovak, at a
# tablet's size, and put on the language's contact sheet, the second made to fail
# (TOUR_FAIL_AT): the tool exits 1 and names that stop, and the first's picture is there
# all the same, the Slovak one too under a share that skips Slovak in a test run; a third
# stop asked for by a name no stop has makes the tool say so.
#   tools/test_screenshots.sh <build folder>
set -euo pipefail
build="$(realpath "$1")"
tool="$(dirname "$0")/screenshots.sh"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
BUILD_DIR="$build" bash "$tool" --plan >"$scratch/plan.txt"
about="cz.pelnor.velmoria.screen.about.AboutScreen"
status=0
# Share 1 skips the Slovak files of a test run (tests/support/TestShare.h).
VELMORIA_SHARE=1 TOUR_FAIL_AT="game page" BUILD_DIR="$build" JOBS=2 bash "$tool" --no-build --no-names \
    --languages "cs sk" --parts main --only "$about,game page,no such stop" "$scratch/out" >"$scratch/run.txt" 2>&1 ||
    status=$?
show() { cat "$scratch/run.txt"; tail -40 "$scratch/out/tour.log" 2>/dev/null || true; }
[ "$status" = 1 ] || { show; echo "the tool exited $status with a stop failed, not 1"; exit 1; }
grep -A3 '^stops that failed:' "$scratch/run.txt" | grep -qx '  cs game page' ||
    { show; echo "the tool did not name the stop that failed"; exit 1; }
if grep -A3 '^stops that failed:' "$scratch/run.txt" | grep -q AboutScreen; then
    show; echo "the tool named a stop that passed"; exit 1
fi
grep -qx 'no stop named "no such stop" in the cs tour' "$scratch/run.txt" ||
    { show; echo "the tool did not name the stop no tour has"; exit 1; }
grep -qx '4 of 4 promised pictures taken' "$scratch/run.txt" || { show; echo "the tool's count is not 4 of 4"; exit 1; }
for language in cs sk; do
    picture="$scratch/out/${language}_${about//./_}.png"
    [ -f "$picture" ] || { show; echo "no picture $picture"; ls "$scratch/out"; exit 1; }
done
picture="$scratch/out/cs_${about//./_}.png"
size=$(identify -format '%wx%h' "$picture")
[ "$size" = 1024x768 ] || { echo "$picture is $size, not 1024x768"; exit 1; }
[ -f "$scratch/out/contact_cs.png" ] || { echo "no contact sheet"; exit 1; }
echo "plan, pictures in both languages, contact sheet, the count, the failed and the unknown stop named: fine"
