#!/usr/bin/env bash
# The walk's own check: each fault the test build can put into the product
# (app/shell/FaultSwitch.h, VELMORIA_FAULT=<name>) is put in alone, CI's walk of the
# places it touches runs, and the walk must fail on it with the check that names it.
# A mutant the walk passes, or fails for another reason only, fails this script.
#
# Usage: scripts/walk_mutants.sh [build dir]   (default build/test, the test preset's)
#   MUTANTS="dead start button,..."  only those; WALK_JOBS=3 at a time.
# Each run's output and log go to <build>/walk-mutants/<fault>.{out,log}.
set -u
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$root/build/test}" && pwd)" || exit 2
program="$build/tests/product_tests"
[ -x "$program" ] || { echo "walk_mutants.sh: no $program (cmake --build --preset test)"; exit 2; }
grep -q "VELMORIA_FAULT_SWITCH:BOOL=ON" "$build/CMakeCache.txt" 2>/dev/null ||
  { echo "walk_mutants.sh: $build was not configured with VELMORIA_FAULT_SWITCH=ON (the test preset)"; exit 2; }
out="$build/walk-mutants"
mkdir -p "$out"

# shellcheck source=scripts/walk_env.sh
source "$root/scripts/walk_env.sh"

# <fault> | <walk file> | <places walked (WALK_ONLY)> | <the fault line the walk must log>
mutants=(
  "dead statistics row|test_walk_screens_de.cpp|statistics|FAULT: the step did not do what it must at statistics"
  "dead start button|test_walk_screens_de.cpp|game page|FAULT: the step did not do what it must at game page ROBBERY > screen/GamePageGroup#0/\"start button\""
  "dead start button|test_walk_games_de.cpp|ROBBERY|FAULT: the step did not do what it must at game ROBBERY EASY > start button"
  "czech menu row|test_walk_de.cpp|main menu|FAULT: text of another language at main menu"
  "control off the screen|test_walk_screens_de.cpp|encyclopedia|FAULT: control out of the view at encyclopedia"
  "control off the screen|test_walk_screens_de.cpp|encyclopedia|FAULT: expected control not played at encyclopedia"
  "drop target moved|test_walk_de.cpp|form|FAULT: drop not taken at form > stamp"
)

jobs="${WALK_JOBS:-3}"
run_one() {
  local i="$1" fault="$2" file="$3" only="$4"
  local name="${i}_${fault// /_}"
  VELMORIA_FAULT="$fault" WALK_ONLY="$only" WALK_LOG="$out/$name.log" \
    "$program" --test_file="$file" >"$out/$name.out" 2>&1
  echo "$?" >"$out/$name.rc"
}
names=() expects=()
i=0
for m in "${mutants[@]}"; do
  IFS='|' read -r fault file only expect <<<"$m"
  if [ -n "${MUTANTS:-}" ] && [[ ",$MUTANTS," != *",$fault,"* ]]; then continue; fi
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 1; done
  run_one "$i" "$fault" "$file" "$only" &
  names+=("${i}_${fault// /_}") expects+=("$expect|$fault|$file")
  i=$((i + 1))
done
wait
failed=0
for k in "${!names[@]}"; do
  IFS='|' read -r expect fault file <<<"${expects[$k]}"
  rc="$(cat "$out/${names[$k]}.rc" 2>/dev/null)"
  if [ "$rc" != 0 ] && grep -qF "$expect" "$out/${names[$k]}.log"; then
    echo "caught: $fault ($file): $(grep -F "$expect" "$out/${names[$k]}.log" | head -1 | cut -c1-220)"
  else
    echo "MISSED: $fault ($file): exit $rc, no line \"$expect\" in $out/${names[$k]}.log"
    failed=$((failed + 1))
  fi
done
echo "walk_mutants.sh: ${#names[@]} mutant runs, $failed missed"
[ "$failed" -eq 0 ]
