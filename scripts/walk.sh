#!/usr/bin/env bash
# The full walk of the product: every language, shape and number of profiles, every game
# at every difficulty (CI walks German at 4:3 in walk/test_walk_de, _screens_de and
# _games_de). Each walk runs as a process of its own, WALK_JOBS at a time, with the
# sanitizer options of ./test.sh; its output and its log of steps go to <build>/walk/. A
# failed walk replays from its log, each game with the seed the log names:
#   WALK_REPLAY=<build>/walk/<walk>.log WALK_LANGUAGE=.. WALK_SHAPE=.. WALK_PROFILES=.. \
#     <build>/tests/product_tests --test_file=test_walk_matrix.cpp
#
# Usage: scripts/walk.sh [build dir]          (default build/test, built by the test preset)
#   WALK_LANGUAGES="cs sk de" WALK_SHAPES="4:3 16:9 2:1 phone" WALK_PROFILE_COUNTS="1 8 20"
#   WALK_JOBS=3 WALK_EASY_ONLY=1 (every game at its easy difficulty only)
#   WALK_PART=games (the games alone, every difficulty) or places (no games), WALK_RUNS=<n> (each walk n times,
#   each run with seeds of its own), WALK_MOUSE=1 (every tap and drag as the mouse's SDL events)
# A walk whose frames stop for 90 s (WALK_STALL_DUMP=<s>, 0 for none) writes every thread's
# stack beside its log (<walk>.log.stacks, by gdb): a stuck main thread shows where it stands.
# The games' sweep before an issue closes, 200 fresh runs at 4:3 and 16:9:
#   WALK_PART=games WALK_SHAPES="4:3 16:9" WALK_PROFILE_COUNTS=1 WALK_RUNS=34 nice scripts/walk.sh
set -u
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$root/build/test}" && pwd)" || exit 2
program="$build/tests/product_tests"
[ -x "$program" ] || { echo "walk.sh: no $program (cmake --build --preset test)"; exit 2; }
out="$build/walk"
mkdir -p "$out"

# shellcheck source=scripts/walk_env.sh
source "$root/scripts/walk_env.sh"

jobs="${WALK_JOBS:-3}"
failed=()
walk_one() {
  local language="$1" shape="$2" profiles="$3" run="$4"
  local name="walk_${language}_${shape//[^a-z0-9]/_}_${profiles}${run}"
  rm -f "$out/$name.rc"
  WALK_LANGUAGE="$language" WALK_SHAPE="$shape" WALK_PROFILES="$profiles" WALK_LOG="$out/$name.log" \
    "$program" --test_file=test_walk_matrix.cpp >"$out/$name.out" 2>&1
  # Each walk keeps its own exit status: bash forgets a finished job's status once the
  # job table has reported it, so a later `wait` on its pid would say 127.
  echo "$?" >"$out/$name.rc"
}
runs="${WALK_RUNS:-1}"
pids=() names=()
for ((r = 1; r <= runs; r++)); do
  suffix=""
  [ "$runs" -gt 1 ] && suffix="_run$r"
  for language in ${WALK_LANGUAGES:-cs sk de}; do
    for shape in ${WALK_SHAPES:-4:3 16:9 2:1 phone}; do
      for profiles in ${WALK_PROFILE_COUNTS:-1 8 20}; do
        while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 1; done
        walk_one "$language" "$shape" "$profiles" "$suffix" &
        pids+=("$!") names+=("$language $shape $profiles $suffix")
      done
    done
  done
done
wait
for i in "${!pids[@]}"; do
  read -r language shape profiles suffix <<<"${names[$i]}"
  rc="$(cat "$out/walk_${language}_${shape//[^a-z0-9]/_}_${profiles}${suffix}.rc" 2>/dev/null)"
  [ "$rc" = 0 ] || failed+=("${names[$i]}")
done
echo "walk.sh: ${#pids[@]} walks, ${#failed[@]} failed; outputs and logs in $out"
for f in "${failed[@]}"; do echo "  failed: $f"; done
grep -h "^FAULT" "$out"/*.log 2>/dev/null | sort | uniq -c | sort -rn | head -50
[ "${#failed[@]}" -eq 0 ]
