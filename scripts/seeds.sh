#!/usr/bin/env bash
# Plays every game's driver over many seeds at every difficulty and prints, per game and
# difficulty, how many games reached the result dialog of how many were played.
#
#   scripts/seeds.sh [release|asan|both] [game...]
#
# release: 200 seeds (SEEDS_RELEASE) in an optimised build of the test programs,
#          build/seeds (configured from the release preset with the tests on);
# asan:    50 seeds (SEEDS_ASAN) in the test preset's build (ASan + UBSan), build/test;
# both:    the two, release first (the default).
# Games: the names below (all by default). JOBS processes run side by side (default 6);
# each plays CHUNK seeds (default 10). A failing seed is listed with its difficulty, and
# VELMORIA_SEEDS=<seed> replays it in the game's test. Logs stay in build/seeds-logs.
set -euo pipefail
cd "$(dirname "$0")/.."

mode="${1:-both}"
shift || true
JOBS="${JOBS:-6}"
CHUNK="${CHUNK:-10}"
SEEDS_RELEASE="${SEEDS_RELEASE:-200}"
SEEDS_ASAN="${SEEDS_ASAN:-50}"

# game  test file  test name
declare -A FILE=(
  [attention]=test_attention_game [crime_scene]=test_crime_scene_seeds [in_the_darkness]=test_dark_house_game
  [kidnapping]=test_kidnapping_game [memory]=test_memory_game [night_watch]=test_night_watch_game
  [on_the_trail]=test_trail_seeds [protocol]=test_protocol_seeds [pursuit]=test_pursuit_game
  [robbery]=test_robbery_game [runes]=test_runes_game [safe]=test_safe_game
  [shooting_range]=test_shooting_range_game)
games=("$@")
if [ ${#games[@]} -eq 0 ]; then games=(attention crime_scene in_the_darkness kidnapping memory night_watch on_the_trail
                                         protocol pursuit robbery runes safe shooting_range); fi
for g in "${games[@]}"; do
  [ -n "${FILE[$g]:-}" ] || { echo "unknown game: $g" >&2; exit 2; }
done

source scripts/ccache-env.sh
symbolizer=""
if command -v llvm-symbolizer >/dev/null 2>&1; then symbolizer=":external_symbolizer_path=$(command -v llvm-symbolizer)"; fi
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0:clear_shadow_mmap_threshold=1099511627776:allocator_release_to_os_interval_ms=-1$symbolizer}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export VELMORIA_SOURCE_DIR="$PWD" SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null

build() {  # build <dir>: configures (once) and builds the test program there
  local dir="$1"
  if [ "$dir" = build/seeds ] && [ ! -f build/seeds/CMakeCache.txt ]; then
    cmake --preset release -B build/seeds -DVELMORIA_TESTS=ON -DVELMORIA_BENCH=OFF >/dev/null
  elif [ "$dir" = build/test ] && [ ! -f build/test/CMakeCache.txt ]; then
    cmake --preset test >/dev/null
  fi
  cmake --build "$dir" -j "$JOBS" --target product_tests
}

# run_chunk <program> <file> <first> <last> <log>: one process over a range of seeds.
run_chunk() {
  local program="$1" file="$2" first="$3" last="$4" log="$5"
  VELMORIA_SEEDS="$first-$last" "$program" --test_file="$file.cpp" --gtest_filter='*AnySeed*' >"$log" 2>&1 || true
}
export -f run_chunk

# report <game> <logs...>: played and passed games per difficulty. A game counts as played
# when it started on its seed ("Start game data loading with: seed S and difficulty: D"),
# and as failed when a failure's trace names "D seed S" or its process ended in a
# sanitizer report or a crash.
report() {
  local game="$1"
  shift
  python3 - "$game" "$@" <<'EOF'
import re, sys
game, logs = sys.argv[1], sys.argv[2:]
played, failed, broken = {}, set(), []
for log in logs:
    text = open(log, errors="replace").read()
    started = re.findall(r"Start game data loading with: seed (-?\d+) and difficulty: (\w+)", text)
    for seed, difficulty in started:
        played.setdefault(difficulty, set()).add(seed)
    for difficulty, seed in re.findall(r": (\w+) seed (-?\d+)", text):
        failed.add((difficulty, seed))
    # A process that played no game (it failed before the first, e.g. in the fixture's
    # set-up) counts too: its seeds would be missing from the counts unseen.
    if re.search(r"ERROR: AddressSanitizer|runtime error:|ERROR: LeakSanitizer", text) or not started or \
            ("[  PASSED  ]" not in text and "[  FAILED  ]" not in text):
        broken.append(log)
        if started:  # the game running when it stopped
            failed.add((started[-1][1], started[-1][0]))
order = ["TUTORIAL", "EASY", "MEDIUM", "HARD", "BONUS"]
parts = []
for d in sorted(played, key=lambda d: order.index(d) if d in order else 9):
    seeds = played[d]
    bad = sorted((s for (dd, s) in failed if dd == d and s in seeds), key=int)
    parts.append(f"{d} {len(seeds) - len(bad)}/{len(seeds)}" + (f" (failed: {' '.join(bad[:10])})" if bad else ""))
print(f"{game:16s} " + ", ".join(parts))
for log in broken:
    print(f"{'':16s} stopped early, played nothing or a sanitizer report: {log}")
EOF
}

run_mode() {  # run_mode <release|asan>
  local which="$1" dir count
  if [ "$which" = release ]; then dir=build/seeds count="$SEEDS_RELEASE"; else dir=build/test count="$SEEDS_ASAN"; fi
  build "$dir"
  local program="$PWD/$dir/tests/product_tests" logs="build/seeds-logs/$which"
  rm -rf "$logs"
  mkdir -p "$logs"
  local start=$SECONDS
  for g in "${games[@]}"; do
    for ((first = 1; first <= count; first += CHUNK)); do
      local last=$((first + CHUNK - 1))
      [ "$last" -le "$count" ] || last="$count"
      echo "$program ${FILE[$g]} $first $last $logs/$g.$first.log"
    done
  done | xargs -P "$JOBS" -L 1 bash -c 'run_chunk "$@"' _
  echo "== $which: $count seeds a difficulty ($((SECONDS - start)) s)"
  for g in "${games[@]}"; do report "$g" "$logs/$g".*.log; done
}

case "$mode" in
  release) run_mode release ;;
  asan) run_mode asan ;;
  both) run_mode release; run_mode asan ;;
  *) echo "usage: scripts/seeds.sh [release|asan|both] [game...]" >&2; exit 2 ;;
esac
