#!/bin/bash
# Writes a PNG of every stop of the screen tour at 1024 x 768, taken once the stop is
# playable (a game past its opening) with nothing of the application over the screen:
# in Czech, Slovak and German every screen and every game at each of its difficulties,
# as <language>_<stop>.png; then one contact sheet per language (contact_<language>.png,
# every stop captioned with its name), with --objects one per game of the Czech pack's
# atlases too (objects/sheet_<game>.png, every region captioned with its name, to check by
# eye that each picture shows what its name says: tools/object_sheets.py; each game's
# table of what its pictures show, written from its sheet, is games/<game>/PICTURES.md); then reads
# every picture with tesseract in its language and fails where a region or texture
# name of the manifests shows.
#   tools/screenshots.sh [options] [folder]      (default: build/screenshots)
#     --languages "cs sk de"   the languages to take (default: all three)
#     --parts "main medium hard bonus"   the tour's files of each language to run (main:
#                              the screens with the games' tutorial and easy difficulty)
#     --only "stop,stop"       those stops only (the tour's TOUR_ONLY, e.g. "SAFE BONUS")
#     --no-build               the test build as it is, not configured or built again
#     --no-names               no reading of names
#     --plan                   names the program and test files, checks them, takes nothing
#     --objects                the games' sheets too (a few minutes more)
#     --objects-only           only the games' sheets of the built pack (no tour, no reading)
# The tour's test files and the program that runs them come from ctest, so that the script
# follows the tour into whichever program it is built. Builds in the test configuration
# first (BUILD_JOBS at a time, default all cores), then runs the tour's files JOBS at a time
# (default 2), and reads the pictures NAMES_JOBS at a time (default JOBS). Each stop that
# fails is named at the end (its file's output in tour.log), each picture that shows a
# name too (names.log), and the script exits 1. Every file plays whole, whatever share of
# the long sweeps a test run would draw (VELMORIA_FULL_SWEEPS=1): each writes what it
# promises (promised_<language>_<test>.txt, a picture a stop), and the tool exits 1 when a
# file promised nothing (skipped), a promised picture is missing, or a stop --only names
# is in no language's tour.
# The tour looks at every screen; scripts/walk.sh plays every control of them (README.md).
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
build="${BUILD_DIR:-$root/build/test}"
languages="cs sk de"
parts="main medium hard bonus"
only=""
do_build=1
names=1
plan=0
objects=0
objects_only=0
out=""
while [ $# -gt 0 ]; do
    case "$1" in
        --languages) languages="$2"; shift 2 ;;
        --parts) parts="$2"; shift 2 ;;
        --only) only="$2"; shift 2 ;;
        --no-build) do_build=0; shift ;;
        --no-names) names=0; shift ;;
        --plan) plan=1; do_build=0; shift ;;
        --objects) objects=1; shift ;;
        --objects-only) objects_only=1; shift ;;
        -*) echo "unknown option $1" >&2; exit 2 ;;
        *) out="$1"; shift ;;
    esac
done
out="$(realpath -m "${out:-build/screenshots}")"
jobs="${JOBS:-2}"

# The games' sheets: every region of the Czech pack's game atlases with its name.
object_sheets() {
    local pack
    pack=$(ls "$build"/assets/bundle/download/cs_*.zip 2>/dev/null | head -1)
    [ -n "$pack" ] || { echo "screenshots: no Czech pack in $build: build velmoria_assets first" >&2; return 1; }
    python3 tools/object_sheets.py "$pack" "$out/objects" >/dev/null
}
if [ "$objects_only" = 1 ]; then
    if [ "$do_build" = 1 ]; then
        bash scripts/setup.sh >/dev/null
        source scripts/ccache-env.sh
        cmake --preset test >/dev/null
        cmake --build "$build" --target velmoria_assets -j"${BUILD_JOBS:-$(nproc)}"
    fi
    object_sheets
    echo "games' sheets in $out/objects (sheet_<game>.png)"
    exit 0
fi

if [ "$do_build" = 1 ]; then
    bash scripts/setup.sh >/dev/null
    source scripts/ccache-env.sh
    cmake --preset test >/dev/null
fi

# The tour's files of the languages: four a language (the screens with the games'
# tutorial and easy difficulty, then medium, hard and bonus), and their program.
alternatives=$(echo $languages | tr ' ' '|')
suffixes=""
for part in $parts; do
    case "$part" in
        main) suffixes+="|" ;;
        medium|hard|bonus) suffixes+="|_$part" ;;
        *) echo "unknown part $part" >&2; exit 2 ;;
    esac
done
tour_tests="^tour/test_tour_($alternatives)(${suffixes#|})\$"
names_test="^tour/test_tour_names\$"
fail() { echo "screenshots: $*" >&2; exit 1; }
# ctest names a file's program only once it is built: in a fresh build folder the build
# makes each file's own target first (tests/<dir>_<file>, which builds its program).
if [ "$do_build" = 1 ]; then
    targets=$(ctest --test-dir "$build" -N -R "$tour_tests|$names_test" | sed -n 's/^ *Test *#[0-9]*: *//p' | tr '/' '_')
    [ -n "$targets" ] || fail "ctest in $build lists none of the tour's files ($tour_tests)"
    cmake --build "$build" --target $targets velmoria_assets -j"${BUILD_JOBS:-$(nproc)}"
fi
listing=$(ctest --test-dir "$build" --show-only=json-v1 -R "$tour_tests|$names_test" | python3 -c '
import json, os, sys
for test in json.load(sys.stdin)["tests"]:
    command = test.get("command") or ["", ""]
    print(test["name"], command[0], command[1] if len(command) > 1 else "")')
wanted=$(( $(echo $languages | wc -w) * $(echo $parts | wc -w) ))
found=$(echo "$listing" | grep '^tour/test_tour_[a-z_]* ' | grep -vc '^tour/test_tour_names ' || true)
[ "$found" = "$wanted" ] || fail "ctest in $build lists $found of the tour's $wanted test files ($tour_tests)"
echo "$listing" | grep -q '^tour/test_tour_names ' || fail "ctest in $build lists no tour/test_tour_names"
programs=$(echo "$listing" | awk '{print $2}' | sort -u)
[ "$(echo "$programs" | wc -l)" = 1 ] || fail "the tour runs in several programs: $programs"
program="$programs"
[ -n "$program" ] || fail "ctest in $build names no program for the tour's files: build them first"
[ -x "$program" ] || fail "no program $program: build it first"

# Each file is one of the program's and holds the tour (a test of the tour's fixture),
# and the names test has the check over a folder.
while read -r name _ file; do
    list=$("$program" "$file" --gtest_list_tests 2>&1) || fail "$program $file: $list"
    case "$name" in
        tour/test_tour_names) echo "$list" | grep -q 'NoNameShowsInTheScreenshotsOfTheFolderGiven' ||
            fail "$program $file has no NoNameShowsInTheScreenshotsOfTheFolderGiven" ;;
        *) echo "$list" | grep -q '^TourTest\.' || fail "$program $file has no test of the tour" ;;
    esac
done <<<"$listing"
if [ "$plan" = 1 ]; then
    echo "$listing"
    exit 0
fi

mkdir -p "$out"
# This run's pictures alone: what an earlier run left would pass for a promised one.
for language in $languages; do rm -f "$out/${language}"_*.png "$out/promised_${language}"_*.txt; done
export TOUR_SCREENSHOTS="$out"
# Every file of the tour plays, the Slovak and German ones too: no share of a test run's.
export VELMORIA_FULL_SWEEPS=1
unset VELMORIA_SHARE
export ASAN_OPTIONS="${ASAN_OPTIONS:-intercept_tls_get_addr=0}"
if [ -n "$only" ]; then export TOUR_ONLY="$only"; fi
status=0
# ctest runs each file with its own environment and folder, within its time limit.
ctest --test-dir "$build" -R "$tour_tests" -j "$jobs" --output-on-failure >"$out/tour.log" 2>&1 || status=1
if [ "$status" = 1 ]; then
    echo "failed:" $(sed -n 's/^[[:space:]]*[0-9]* - \(tour\/[a-z_]*\) .*/\1/p' "$out/tour.log")
    # The tour names each stop that failed; a file that failed before its stops has none.
    stops=$(sed -n 's/^tour: stop failed: //p' "$out/tour.log" | awk '!seen[$0]++')
    if [ -n "$stops" ]; then echo "stops that failed:"; echo "$stops" | sed 's/^/  /'; fi
    echo "(the failed files' output in $out/tour.log)"
fi

# A skipped file counts as a pass to ctest: here it promised nothing. Each promised
# picture is there, and each stop asked for by name is in every language's tour.
promises=$(ls "$out"/promised_*.txt 2>/dev/null | wc -l)
if [ "$promises" != "$wanted" ]; then
    echo "$promises of the tour's $wanted files played (one that skips promises nothing)"
    status=1
fi
missing=$(cat "$out"/promised_*.txt 2>/dev/null | sort -u | while read -r picture; do
    [ -z "$picture" ] || [ -f "$out/$picture.png" ] || echo "$picture"
done)
if [ -n "$missing" ]; then
    echo "promised pictures missing:"; echo "$missing" | sed 's/^/  /'
    status=1
fi
if [ -n "$only" ]; then
    IFS=',' read -ra asked <<<"$only"
    for stop in "${asked[@]}"; do
        for language in $languages; do
            name="${language}_$(echo "$stop" | sed 's/[^A-Za-z0-9]/_/g')"
            grep -qx "$name" "$out"/promised_"${language}"_*.txt 2>/dev/null ||
                { echo "no stop named \"$stop\" in the $language tour"; status=1; }
        done
    done
fi
taken=$(cat "$out"/promised_*.txt 2>/dev/null | sort -u | grep -c . || true)
echo "$((taken - $(echo -n "$missing" | grep -c . || true))) of $taken promised pictures taken"

# One contact sheet a language, every stop captioned with its name.
for language in $languages; do
    args=()
    for picture in "$out/${language}"_*.png; do
        [ -e "$picture" ] || continue
        stop="$(basename "$picture" .png)"
        stop="${stop#"${language}"_}"
        stop="${stop#cz_pelnor_velmoria_screen_*_}"
        args+=(-label "${stop//_/ }" "$picture")
    done
    [ ${#args[@]} -gt 0 ] || continue
    montage -depth 8 -font DejaVu-Sans -pointsize 14 -background '#202020' -fill white -geometry 256x192+6+6 -tile 8x \
        "${args[@]}" "$out/contact_${language}.png"
done

if [ "$objects" = 1 ]; then object_sheets || status=1; fi

if [ "$names" = 1 ]; then
    names_file=$(echo "$listing" | awk '$1 == "tour/test_tour_names" {print $3}')
    if ! TOUR_NAMES_FOLDER="$out" TOUR_NAMES_LANGUAGES="$languages" TOUR_NAMES_JOBS="${NAMES_JOBS:-$jobs}" \
        "$program" "$names_file" \
        --gtest_filter='*NoNameShowsInTheScreenshotsOfTheFolderGiven' >"$out/names.log" 2>&1; then
        echo "names show on pictures:"
        grep ' shows names:' "$out/names.log" || tail -5 "$out/names.log"
        status=1
    fi
fi
echo "screenshots in $out ($(ls "$out"/*.png 2>/dev/null | grep -vc /contact_) pictures, contact sheets contact_<language>.png)"
if [ "$objects" = 1 ]; then echo "games' sheets in $out/objects (sheet_<game>.png)"; fi
exit $status
