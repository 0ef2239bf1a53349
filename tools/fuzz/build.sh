#!/usr/bin/env bash
# Builds one libFuzzer program per reader of outside files (clang, libFuzzer, ASan and
# UBSan): the modules are compiled with coverage for the fuzzer, the programs are
# fuzz_<reader> in the build folder, each linking only the modules its reader needs
# (the engine's readers none of the application's). Usage:
#   tools/fuzz/build.sh [build-folder] [jobs] [reader...]   (default build/fuzz, 4 jobs, all)
# Fuzz one reader from its seed corpus, new inputs going to a scratch folder:
#   mkdir -p /tmp/ktx && build/fuzz/fuzz_ktx /tmp/ktx tools/fuzz/corpus/ktx -max_total_time=300 -rss_limit_mb=2048
# A crash leaves crash-<hash> in the working folder; a refused file never crashes.
# Only files that read cleanly go into tools/fuzz/corpus: tests/fuzz_replay replays
# them in the normal test build.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
OUT="${1:-$ROOT/build/fuzz}"
JOBS="${2:-4}"
if [ -f "$ROOT/scripts/ccache-env.sh" ]; then source "$ROOT/scripts/ccache-env.sh"; fi
# The product's readers bring the whole application in, which needs the clang of the
# sanitizer presets (16); the system's default clang is older.
CC_BIN=clang; CXX_BIN=clang++
if command -v clang++-16 >/dev/null; then CC_BIN=clang-16; CXX_BIN=clang++-16; fi
cmake -S "$ROOT" -B "$OUT" -G Ninja \
  -DCMAKE_C_COMPILER="$CC_BIN" -DCMAKE_CXX_COMPILER="$CXX_BIN" \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DCMAKE_C_FLAGS_DEBUG="-O1 -g" \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link" -DCMAKE_C_FLAGS="-fsanitize=fuzzer-no-link" \
  -DVELMORIA_SANITIZE=address -DVELMORIA_TESTS=OFF -DVELMORIA_BENCH=OFF \
  -DCMAKE_PROJECT_INCLUDE="$ROOT/tools/fuzz/targets.cmake"
readers=("${@:3}")
if [ ${#readers[@]} -eq 0 ]; then
  readers=(ktx zktx etc1 cim image ubjson properties atlas bmfont skin particle obj g3dj g3db
           report reportstore json sync dbrows unzip salvage screenstate encyclopedia)
fi
programs=()
for t in "${readers[@]}"; do programs+=("fuzz_$t"); done
cmake --build "$OUT" -j "$JOBS" --target "${programs[@]}"
echo "built ${programs[*]} in $OUT"
