#!/usr/bin/env bash
# The generator's drawings, sound recipes and scores do not depend on the compiler: builds
# tools/assetgen/CompilerCheck.cpp with the drawing kit, the effects and the music by two
# compilers (g++ and clang++-16, or CXX_A and CXX_B) as the generator is built (-O2),
# runs both and compares what they print. A cheap stand-in for scripts/compare_packs.sh,
# which builds both whole packs: it catches two random draws in one call's arguments,
# whose order the compiler picks, and float paths that round apart.
#   scripts/compare_compilers.sh [folder]   (default: build/compare_compilers)
# Through the compiler cache when there is one. Exits 1 and prints the first lines that
# differ when the outputs differ, 2 when it cannot build or run.
set -euo pipefail
cd "$(dirname "$0")/.."
top="$PWD"
source scripts/ccache-env.sh  # (it unsets its own "root")
out="$(realpath -m "${1:-build/compare_compilers}")"
compilers=("${CXX_A:-g++}" "${CXX_B:-clang++-16}")
launcher=()
if command -v ccache >/dev/null; then launcher=(ccache); fi
fail() { echo "compare_compilers: $*" >&2; exit 2; }
flags=$(pkg-config --cflags cairo fluidsynth) || fail "pkg-config knows no cairo or fluidsynth (scripts/setup.sh)"
libs=$(pkg-config --libs cairo fluidsynth)
sources=(tools/assetgen/CompilerCheck.cpp tools/assetgen/kit/*.cpp tools/assetgen/Effects.cpp tools/assetgen/Music.cpp)
mkdir -p "$out"
# Every recipe of the effects' table, by the name it is filed under.
grep -o 't\["[a-z0-9_]*"\]' tools/assetgen/Effects.cpp | sed 's/^t\["//; s/"\]$//' | sort -u >"$out/recipes.txt"
[ -s "$out/recipes.txt" ] || fail "found no recipe in tools/assetgen/Effects.cpp"

build() {
    local cxx="$1" dir="$out/$(basename "$1")" objects=()
    command -v "$cxx" >/dev/null || { echo "no compiler $cxx" >"$dir.log"; return 1; }
    mkdir -p "$dir"
    for src in "${sources[@]}"; do
        local object="$dir/$(basename "$src" .cpp).o"
        # shellcheck disable=SC2086
        "${launcher[@]}" "$cxx" -std=c++20 -O2 -Wall -Wextra -I"$top" $flags -c "$src" -o "$object" || return 1
        objects+=("$object")
    done
    # shellcheck disable=SC2086
    "$cxx" "${objects[@]}" $libs -o "$dir/check" || return 1
    "$dir/check" "$out/recipes.txt" >"$dir.txt"
}
pids=()
for cxx in "${compilers[@]}"; do
    build "$cxx" >"$out/$(basename "$cxx").log" 2>&1 &
    pids+=($!)
done
for i in "${!pids[@]}"; do
    wait "${pids[$i]}" || { cat "$out/$(basename "${compilers[$i]}").log" >&2; fail "${compilers[$i]} did not build or run the check"; }
done
a="$out/$(basename "${compilers[0]}").txt" b="$out/$(basename "${compilers[1]}").txt"
if cmp -s "$a" "$b"; then
    echo "compare_compilers: ${compilers[0]} and ${compilers[1]} make the same $(wc -l <"$a") lines ($(wc -l <"$out/recipes.txt") recipes)"
else
    echo "compare_compilers: ${compilers[0]} and ${compilers[1]} differ in $(diff "$a" "$b" | grep -c '^<') of $(wc -l <"$a") lines; the first (< ${compilers[0]}, > ${compilers[1]}):" >&2
    diff "$a" "$b" | head -20 >&2
    exit 1
fi
