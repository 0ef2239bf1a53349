#!/bin/bash
# The screenshot tool on the test build: its plan (the tour's program and files found
# through ctest, each holding the tour), then one stop taken in Czech, at a tablet's size,
# and put on the language's contact sheet.
#   tools/test_screenshots.sh <build folder>
set -euo pipefail
build="$(realpath "$1")"
tool="$(dirname "$0")/screenshots.sh"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
BUILD_DIR="$build" bash "$tool" --plan >"$scratch/plan.txt"
about="cz.pelnor.velmoria.screen.about.AboutScreen"
if ! BUILD_DIR="$build" JOBS=2 bash "$tool" --no-build --no-names --languages cs --parts main --only "$about" "$scratch/out"; then
    cat "$scratch/out/tour.log" 2>/dev/null | tail -40
    exit 1
fi
picture="$scratch/out/cs_${about//./_}.png"
[ -f "$picture" ] || { echo "no picture $picture"; ls "$scratch/out"; exit 1; }
size=$(identify -format '%wx%h' "$picture")
[ "$size" = 1024x768 ] || { echo "$picture is $size, not 1024x768"; exit 1; }
[ -f "$scratch/out/contact_cs.png" ] || { echo "no contact sheet"; exit 1; }
echo "plan, picture and contact sheet: fine"
