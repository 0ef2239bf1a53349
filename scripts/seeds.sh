#!/usr/bin/env bash
# Plays every game's driver over many seeds at every difficulty and window shape and prints,
# per game, shape and difficulty, how many games reached the result dialog of how many were
# played, then each failing seed with the command that replays it.
#
#   scripts/seeds.sh [release|asan|both] [game...]
#
# release: seeds 1..SEEDS_RELEASE (200) in the sweep preset's tree, build/sweep (the game
#          optimised as released, the test programs beside it, no sanitizers);
# asan:    seeds 1..SEEDS_ASAN (50) in the test preset's tree, build/test (ASan + UBSan);
# both:    the two, release first (the default).
# SEEDS ("first-last" or "a,b,c", or the two mixed: "1-20,164") plays those seeds instead.
# SHAPES ("4:3,16:9,2:1,phone", the default) names the window shapes: each seed is played at
# each of them, a process playing one shape (VELMORIA_SHAPES).
# Games: the names below (all by default). JOBS processes run side by side (default 4) at
# nice 10; each plays CHUNK seeds (default 10) at every difficulty. A process stopped by a
# fatal failure, a crash, a sanitizer report or its time limit (TIMEOUT seconds) leaves
# the games it did not reach: they are played again in new processes, each difficulty on
# its own (VELMORIA_DIFFICULTIES), until every one is played or no process gets further.
# Logs stay in LOGS (default: a new folder under build/seeds-logs for each run), a summary
# in LOGS/<mode>/summary.md. A run holds its LOGS for as long as it plays: a second run
# given the same folder stops at once instead of clearing and reading the first one's logs.
set -euo pipefail
cd "$(dirname "$0")/.."

mode="${1:-both}"
shift || true
JOBS="${JOBS:-4}"
CHUNK="${CHUNK:-10}"
SEEDS_RELEASE="${SEEDS_RELEASE:-200}"
SEEDS_ASAN="${SEEDS_ASAN:-50}"
LOGS="${LOGS:-build/seeds-logs/$(date -u +%Y%m%d-%H%M%S)-$$}"
SHAPES="${SHAPES:-4:3,16:9,2:1,phone}"

# game: its test file (the *AnySeed* test in it plays the game)
declare -A FILE=(
  [attention]=test_attention_shapes [crime_scene]=test_crime_scene_seeds [in_the_darkness]=test_dark_house_seeds
  [kidnapping]=test_kidnapping_game [memory]=test_memory_game [night_watch]=test_night_watch_game
  [on_the_trail]=test_trail_seeds [protocol]=test_protocol_seeds [pursuit]=test_pursuit_shapes
  [robbery]=test_robbery_game [runes]=test_runes_shapes [safe]=test_safe_game
  [shooting_range]=test_shooting_range_game)
games=("$@")
if [ ${#games[@]} -eq 0 ]; then games=(attention crime_scene in_the_darkness kidnapping memory night_watch on_the_trail
                                         protocol pursuit robbery runes safe shooting_range); fi
for g in "${games[@]}"; do
  [ -n "${FILE[$g]:-}" ] || { echo "unknown game: $g" >&2; exit 2; }
done
case "$mode" in
  release|asan|both) ;;
  *) echo "usage: scripts/seeds.sh [release|asan|both] [game...]" >&2; exit 2 ;;
esac

mkdir -p "$LOGS"
exec 9>"$LOGS/.held"
flock -n 9 || { echo "another run plays with the logs in $LOGS: give this one its own LOGS=..." >&2; exit 2; }
echo "logs in $LOGS"

source scripts/ccache-env.sh
symbolizer=""
if command -v llvm-symbolizer >/dev/null 2>&1; then symbolizer=":external_symbolizer_path=$(command -v llvm-symbolizer)"; fi
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0:clear_shadow_mmap_threshold=1099511627776:allocator_release_to_os_interval_ms=-1$symbolizer}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export VELMORIA_SOURCE_DIR="$PWD" SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null
# The software rasteriser on each process's main thread alone: the processes side by side
# already fill the cores, and its workers cost some 15 % more processor time for the
# same pixels.
export LP_NUM_THREADS="${LP_NUM_THREADS:-0}"

build() {  # build <release|asan>: configures (once) and builds the test program, one run at a time
  flock -w 3600 8 || { echo "another run has built in this tree for an hour: stopped" >&2; exit 2; }
  if [ "$1" = release ]; then
    [ -f build/sweep/CMakeCache.txt ] || cmake --preset sweep >/dev/null
    cmake --build --preset sweep -j "$JOBS"
  else
    [ -f build/test/CMakeCache.txt ] || cmake --preset test >/dev/null
    cmake --build build/test -j "$JOBS" --target product_tests
  fi
  flock -u 8
}
mkdir -p build
exec 8>build/.seeds-build.held

run_mode() {  # run_mode <release|asan>
  local which="$1" dir seeds timeout
  if [ "$which" = release ]; then
    dir=build/sweep seeds="${SEEDS:-1-$SEEDS_RELEASE}" timeout="${TIMEOUT:-3600}"
  else
    dir=build/test seeds="${SEEDS:-1-$SEEDS_ASAN}" timeout="${TIMEOUT:-7200}"
  fi
  build "$which"
  local pairs=()
  for g in "${games[@]}"; do pairs+=("$g=${FILE[$g]}"); done
  python3 - "$which" "$PWD/$dir/tests/product_tests" "$LOGS/$which" "$seeds" "$JOBS" "$CHUNK" "$timeout" "$SHAPES" \
    "${pairs[@]}" <<'EOF'
import concurrent.futures, os, re, shlex, subprocess, sys, time

which, program, logs, seed_list_text, jobs, chunk, timeout, shape_list = sys.argv[1:9]
jobs, chunk, timeout = int(jobs), int(chunk), int(timeout)
games = dict(p.split("=", 1) for p in sys.argv[9:])
shapes = shape_list.split(",")

def seed_list(text):
    seeds = []
    for span in text.split(","):
        first, _, last = span.partition("-")
        seeds += range(int(first), int(last or first) + 1)
    return seeds

seeds = seed_list(seed_list_text)
os.makedirs(logs, exist_ok=True)
for name in os.listdir(logs):
    os.remove(os.path.join(logs, name))

ORDER = ["TUTORIAL", "EASY", "MEDIUM", "HARD", "BONUS"]
STARTED = re.compile(r"Start game data loading with: seed (-?\d+) and difficulty: (\w+)")
TRACE = re.compile(r": (TUTORIAL|EASY|MEDIUM|HARD|BONUS) seed (-?\d+)")
BROKEN = re.compile(r"ERROR: AddressSanitizer|runtime error:|ERROR: LeakSanitizer|WARNING: .*Sanitizer")

def env_of(task):
    env = dict(os.environ, VELMORIA_SEEDS=",".join(map(str, task["seeds"])), VELMORIA_SHAPES=task["shape"])
    env.pop("VELMORIA_DIFFICULTIES", None)
    if task["difficulty"]:
        env["VELMORIA_DIFFICULTIES"] = task["difficulty"]
    return env

def command(game, shape, seeds, difficulty):
    named = f"VELMORIA_DIFFICULTIES={difficulty} " if difficulty else ""
    return (f"VELMORIA_SEEDS={','.join(map(str, seeds))} VELMORIA_SHAPES={shape} {named}"
            f"VELMORIA_SOURCE_DIR=$PWD SDL_VIDEODRIVER=offscreen "
            f"ALSOFT_DRIVERS=null {shlex.quote(program)} --test_file={games[game]}.cpp --gtest_filter='*AnySeed*'")

def run(task):
    with open(task["log"], "w") as out:
        out.write(f"# {command(task['game'], task['shape'], task['seeds'], task['difficulty'])}\n")
        out.flush()
        try:
            code = subprocess.run(["nice", "-n", "10", "timeout", "-k", "30", str(timeout), program,
                                   f"--test_file={games[task['game']]}.cpp", "--gtest_filter=*AnySeed*"],
                                  stdout=out, stderr=subprocess.STDOUT, env=env_of(task)).returncode
        except OSError as e:
            out.write(f"\ncould not start: {e}\n")
            code = -1
    return task, code

# A game counts when its process reached it; it passed unless a failure's trace names its
# difficulty and seed, or its process ended in a crash, a sanitizer report or the time
# limit while it ran.
def judge(task, code):
    text = open(task["log"], errors="replace").read()
    started = [(d, int(s)) for s, d in STARTED.findall(text)]
    wanted = set(task["seeds"])
    started = [p for p in started if p[1] in wanted and (not task["difficulty"] or p[0] == task["difficulty"])]
    failed = {(d, int(s)) for d, s in TRACE.findall(text)}
    ended = ("[  PASSED  ]" in text or "[  FAILED  ]" in text) and not BROKEN.search(text)
    verdicts = {}
    for p in started:
        verdicts.setdefault(p, p not in failed)
    why = None
    if not ended:
        why = "timed out" if code == 124 or code == -9 or code == 137 else \
              "sanitizer report" if BROKEN.search(text) else f"stopped (exit {code})"
        if started:
            verdicts[started[-1]] = False
    return verdicts, why

# A row is a game at a shape.
rows_of = [(g, sh) for g in games for sh in shapes]
verdicts = {r: {} for r in rows_of}   # (game, shape) -> (difficulty, seed) -> passed
where = {}                            # (game, shape, difficulty, seed) -> log
stops = []                            # (game, shape, log, why)
difficulties = {r: set() for r in rows_of}
# The first seeds of every game and shape first: a run cut short has played them alike.
tasks, n = [], 0
for i in range(0, len(seeds), chunk):
    for g, sh in rows_of:
        tasks.append({"game": g, "shape": sh, "seeds": seeds[i:i + chunk], "difficulty": None})
start = time.time()
while tasks:
    for t in tasks:
        n += 1
        t["log"] = os.path.join(logs, f"{t['game']}.{t['shape'].replace(':', '-')}.{n}.log")
    progress = {r: 0 for r in rows_of}
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        for task, code in pool.map(run, tasks):
            found, why = judge(task, code)
            r = (task["game"], task["shape"])
            for (d, s), ok in found.items():
                difficulties[r].add(d)
                if (d, s) not in verdicts[r]:
                    verdicts[r][(d, s)] = ok
                    where[r + (d, s)] = task["log"]
                    progress[r] += 1
            if why:
                stops.append(r + (task["log"], why))
    # What a stopped process did not reach, each difficulty in processes of its own.
    tasks = []
    for r in rows_of:
        if not progress[r]:
            continue
        for d in difficulties[r]:
            left = [s for s in seeds if (d, s) not in verdicts[r]]
            for i in range(0, len(left), chunk):
                tasks.append({"game": r[0], "shape": r[1], "seeds": left[i:i + chunk], "difficulty": d})

rows, failures = [], []
print(f"== {which}: seeds {seed_list_text} at {shape_list} ({int(time.time() - start)} s, {n} processes)")
for r in rows_of:
    cells = []
    for d in sorted(difficulties[r], key=ORDER.index):
        played = [s for (dd, s) in verdicts[r] if dd == d]
        bad = sorted(s for (dd, s), ok in verdicts[r].items() if dd == d and not ok)
        missing = len(seeds) - len(played)
        cells.append((d, f"{len(played) - len(bad)}/{len(seeds)}" + (f" ({missing} not played)" if missing else "")))
        if bad:
            failures.append(r + (d, bad))
    if not cells:
        cells.append(("-", "nothing played"))
    rows.append((r, cells))
    print(f"{r[0]:16s} {r[1]:6s} " + ", ".join(f"{d} {c}" for d, c in cells))
if failures:
    print("Failing seeds, and the command that replays them (from the repository's root):")
for g, sh, d, bad in failures:
    print(f"  {g} at {sh} {d}: {' '.join(map(str, bad))}")
    print(f"    {command(g, sh, bad[:1], d)}")
    for s in bad[:3]:
        print(f"    log of seed {s}: {where[(g, sh, d, s)]}")
for g, sh, log, why in stops:
    print(f"  {g} at {sh}: a process {why}: {log}")
with open(os.path.join(logs, "summary.md"), "w") as out:
    out.write(f"{which}, seeds {seed_list_text}: games that reached the result dialog of those asked for\n\n")
    out.write("| Game | Shape | " + " | ".join(ORDER) + " |\n|---|---|" + "---|" * len(ORDER) + "\n")
    for (g, sh), cells in rows:
        by = dict(cells)
        out.write(f"| {g} | {sh} | " + " | ".join(by.get(d, "") for d in ORDER) + " |\n")
    for g, sh, d, bad in failures:
        out.write(f"\n{g} at {sh} {d} failed: {' '.join(map(str, bad))}")
    out.write("\n")
sys.exit(1 if failures or any("not played" in c for _, cells in rows for _, c in cells) else 0)
EOF
}

status=0
if [ "$mode" != asan ]; then run_mode release || status=1; fi
if [ "$mode" != release ]; then run_mode asan || status=1; fi
exit $status
