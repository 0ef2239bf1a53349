#!/usr/bin/env python3
"""Compiles every source of the build's unity batches on its own, syntax only.

A unity batch compiles its sources as one file, so a source that lacks an include can
build there (an earlier source of the batch brought it in) and fail in a build without
batches (the release preset). This takes each batch's compile command from the build's
compile_commands.json, puts one of its sources in the batch's place and adds
-fsyntax-only: a parse and semantic check with the same flags, without code. Through
the compiler cache when there is one (it keeps the outcome of a syntax check too), so
a second run over unchanged sources costs little.

Most of such a parse is the headers a source reads before its first own line, and many
sources read the same ones first. Sources whose preprocessing starts with the same run
of includes (nothing but those includes before it: no line of code, no macro, no
condition in any file that leads to them) share a precompiled header of that run. It
holds exactly what the source alone would have read at that point, in the same order,
so the check stays the check of the source alone: a name the source takes from a batch
mate is still missing. The cache key stays the plain command's: the header is used only
when the cache misses (ccache's prefix command), so a warm run is served as before.

Usage: check_sources_alone.py [--tests] [--led-by <other build dir>] <build dir> [jobs [path prefix...]]
With prefixes (e.g. app/velmoria) only the sources under them are checked.
With --led-by, a source that comes first in a library batch the other build compiles
by default is left out: that build's compile of the batch reads nothing before it, so
it fails where the source alone fails. Only for a build that the same run builds and
whose failure fails the run (test.sh's threading build, whose batches list each
library batch's second source first: VELMORIA_UNITY_ROTATE).
The test programs' batches (unity/tests) are checked only with --tests: no build
compiles a test file alone, and a test file that lacks an include fails to build when
its batch changes, in the same build (docs/BUILD.md).
Exits 1 and prints the compiler's errors when a source does not compile alone.
"""

import collections
import hashlib
import json
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

INCLUDE = re.compile(r'^#include "([^"]+)"$')
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
# A run of includes read first by fewer sources than this gets no precompiled header.
MIN_SHARED = 2
# Sources a shared header serves in one job (a header builds in about the time of one
# source's check).
GROUP_PIECE = 12
# The environment of a compile that may use a shared header (see with_pch).
PCH_ENV = "VELMORIA_ALONE_PCH"


def launcher():
    disabled = os.environ.get("CCACHE_DISABLE", "").lower() not in ("", "0", "false", "no")
    return ["ccache"] if shutil.which("ccache") and not disabled else []


def led_by(build_dir):
    """The sources that come first in a library batch the build compiles by default
    (from the commands ninja would run for its default targets, so a batch of a library
    the build leaves out does not count)."""
    p = subprocess.run(["ninja", "-C", build_dir, "-t", "commands"], capture_output=True, text=True)
    if p.returncode != 0:
        sys.exit("check_sources_alone: cannot read the commands of " + build_dir + "\n" + p.stderr)
    unity = os.path.join(os.path.abspath(build_dir), "unity") + os.sep
    leaders = set()
    for batch in set(re.findall(r"(\S+\.cpp)(?=\s|$)", p.stdout)):
        batch = os.path.normpath(os.path.join(build_dir, batch))
        if os.path.dirname(os.path.abspath(batch)) + os.sep != unity:
            continue  # not a library batch (a test program's live under unity/tests)
        with open(batch) as f:
            for line in f:
                m = INCLUDE.match(line.strip())
                if m:
                    leaders.add(os.path.normpath(os.path.join(ROOT, m.group(1))))
                    break
    return leaders


def checks(build_dir, tests=False):
    with open(os.path.join(build_dir, "compile_commands.json")) as f:
        entries = json.load(f)
    seen = set()
    for e in entries:
        batch = e["file"]
        parent = os.path.dirname(batch)
        test_batch = os.path.basename(parent) == "tests" and os.path.basename(os.path.dirname(parent)) == "unity"
        if os.path.basename(parent) != "unity" and not (tests and test_batch):
            continue
        args = shlex.split(e["command"]) if "command" in e else list(e["arguments"])
        # Drop the output and the batch itself; keep every flag as the batch has it.
        out = []
        skip = False
        for a in args:
            if skip:
                skip = False
                continue
            if a == "-o":
                skip = True
                continue
            if a == "-c" or a == batch:
                continue
            out.append(a)
        with open(batch) as f:
            first = True
            for line in f:
                m = INCLUDE.match(line.strip())
                if not m:
                    continue
                # Nothing comes before a batch's first source: the batch checked it.
                if first:
                    first = False
                    continue
                # Batches name their sources from the checkout (the include path).
                source = os.path.normpath(os.path.join(ROOT, m.group(1)))
                key = (source, tuple(out))
                if key in seen:
                    continue
                seen.add(key)
                yield source, e["directory"], out


# The lines a file may have before an include for the include still to be part of a
# run read first: blank lines, comments and #pragma once. Anything else (code, a macro,
# a condition, another pragma) ends the runs of that file and of every file around it.
INCLUDE_LINE = re.compile(r'^\s*#\s*include\s*(<[^>]+>|"[^"]+")\s*(//.*)?$')


class Includes:
    """The include lines of the project's files, read once, and what each file may
    bring in, conditions or not (an over-estimate). Quoted includes are looked up in
    the including file's folder, then in the given folders; <...> ones, in `system`
    (only for the cost estimate: the runs never walk into a system header)."""

    def __init__(self, quote_dirs, system=()):
        self.quote_dirs = list(quote_dirs)
        self.system = list(system)
        self.lines = {}
        self.found = {}
        self.parsed = {}
        self.closures = {}
        self.sizes = {}

    def file_lines(self, path):
        if path not in self.lines:
            try:
                with open(path, errors="replace") as f:
                    self.lines[path] = f.read().split("\n")
            except OSError:
                self.lines[path] = None
        return self.lines[path]

    def resolve(self, including, spelled, system=False):
        """The file an include names, as the compiler finds it, or None (a system
        header, or one outside the folders searched: read whole, never walked)."""
        here = os.path.dirname(including)
        key = (here if spelled.startswith('"') else "", spelled, system)
        if key not in self.found:
            dirs = ([here] + self.quote_dirs if spelled.startswith('"') else []) + (self.system if system else [])
            self.found[key] = None
            for d in dirs:
                p = os.path.normpath(os.path.join(d, spelled[1:-1]))
                if os.path.isfile(p):
                    self.found[key] = p
                    break
        return self.found[key]

    def includes(self, path):
        if path not in self.parsed:
            self.parsed[path] = [m.group(1) for m in map(INCLUDE_LINE.match, self.file_lines(path) or []) if m]
        return self.parsed[path]

    def closure(self, path, system=False):
        """The file and every file it may include."""
        key = (path, system)
        if key in self.closures:
            return self.closures[key]
        self.closures[key] = frozenset([path])  # a cycle ends here
        found = set([path])
        for spelled in self.includes(path):
            r = self.resolve(path, spelled, system)
            if r is not None and r not in found:
                found |= self.closure(r, system)
        self.closures[key] = frozenset(found)
        return self.closures[key]

    def size(self, path):
        if path not in self.sizes:
            self.sizes[path] = os.path.getsize(path)
        return self.sizes[path]


def leading_runs(source, graph):
    """The runs of includes a source's preprocessing may start with, shortest first:
    each a tuple of include lines that, read in order in an empty file, give exactly
    what the compiler has read of the source alone at that point. A file is walked
    into only while nothing but includes came before, and only if it cannot have been
    read already (then its guard would make it empty); otherwise it is one whole entry."""
    runs = []
    run = []
    maybe_read = {source}

    def walk(path):
        # True while the file has had nothing but includes.
        lines = graph.file_lines(path)
        if lines is None:
            return False
        in_comment = False
        for line in lines:
            s = line.strip()
            if in_comment:
                if "*/" not in s:
                    continue
                in_comment = False
                s = s.split("*/", 1)[1].strip()
            if s.startswith("/*"):
                rest = s[2:]
                if "*/" not in rest:
                    in_comment = True
                    continue
                s = rest.split("*/", 1)[1].strip()
            if s.startswith("//") and s.endswith("\\"):
                return False  # the comment goes on into the next line
            if not s or s.startswith("//") or s == "#pragma once":
                continue
            m = INCLUDE_LINE.match(line)
            if not m:
                return False
            spelled = m.group(1)
            r = graph.resolve(path, spelled)
            start = len(run)
            if r is not None and r not in maybe_read:
                maybe_read.add(r)
                walk(r)
                # Read whole, the file is the next entry in place of what it read.
                del run[start:]
            elif r is not None:
                maybe_read.add(r)
            # Whatever the file brought in is read by now, but its conditions are not
            # followed: count all it may include as read.
            if r is not None:
                maybe_read.update(graph.closure(r))
            run.append('#include "%s"' % r if r is not None else "#include " + spelled)
            runs.append(tuple(run))
        return True

    walk(source)
    return runs


def quote_dirs_of(flags, directory):
    """The folders a quoted include is looked up in after the including file's own, in
    the compiler's order: -iquote, then -I, then -isystem."""
    found = {"-iquote": [], "-I": [], "-isystem": []}
    i = 0
    while i < len(flags):
        a = flags[i]
        for opt in found:
            if a == opt and i + 1 < len(flags):
                found[opt].append(flags[i + 1])
                i += 1
                break
            if a.startswith(opt) and a != opt and not (opt == "-I" and a.startswith("-isystem")):
                found[opt].append(a[len(opt):])
                break
        i += 1
    dirs = found["-iquote"] + found["-I"] + found["-isystem"]
    return [os.path.normpath(os.path.join(directory, d)) for d in dirs]


def system_dirs(flags, directory):
    """The compiler's own search folders for <...> includes, for the cost estimate."""
    p = subprocess.run(list(flags) + ["-E", "-x", "c++", os.devnull, "-v", "-o", os.devnull],
                       cwd=directory, capture_output=True, text=True)
    dirs, on = [], False
    for line in p.stderr.splitlines():
        if line.startswith("#include <...>"):
            on = True
        elif line.startswith("End of search list"):
            on = False
        elif on:
            dirs.append(line.strip())
    return dirs


def _run_cost(run, graph, costs):
    """About how many bytes a run makes the compiler read. A run is the run before it
    with one line more (a file read whole takes the place of the lines it read), so
    each run's files are its shorter run's and those of its last line."""
    if run in costs:
        return costs[run]
    files, total = costs[run[:-1]] if run[:-1] in costs else (frozenset(), 0)
    spelled = run[-1][len("#include "):]
    first = graph.resolve(os.path.join(ROOT, "-"), spelled, system=True)
    new = (graph.closure(first, system=True) if first else frozenset()) - files
    total += sum(graph.size(f) for f in new)
    costs[run] = (files | new, total)
    return costs[run]


def shared_runs(items):
    """For each check, the run of includes it starts with that saves most when shared
    with the other checks of the same flags that start with it (its text times the
    share of the readers that no longer read it); None where no other check has it."""
    graphs = {}
    runs = {}
    count = collections.Counter()
    for source, directory, flags in items:
        flags = tuple(flags)
        # A forced include would come before the run; such flags get no shared header.
        if any(a.startswith("-include") for a in flags):
            runs[(source, flags)] = []
            continue
        if (flags, directory) not in graphs:
            graphs[(flags, directory)] = Includes(quote_dirs_of(flags, directory), system_dirs(flags, directory))
        r = leading_runs(source, graphs[(flags, directory)])
        runs[(source, flags)] = (graphs[(flags, directory)], r)
        for x in set(r):
            count[(flags, x)] += 1
    costs = {}
    chosen = {}
    for (source, flags), found in runs.items():
        best, saving = None, 0.0
        if found:
            graph, r = found
            for x in r:
                n = count[(flags, x)]
                if n < MIN_SHARED:
                    continue
                v = _run_cost(x, graph, costs.setdefault(id(graph), {}))[1] * (n - 1) / n
                if v > saving:
                    best, saving = x, v
        chosen[(source, flags)] = best
    return chosen


def pch_build_command(flags, header, pch):
    return [a for a in flags if a != "-fsyntax-only"] + ["-x", "c++-header", header, "-o", pch]


def with_pch(argv):
    """The compile of one check, run by the compiler cache on a miss (its prefix
    command) or by the check itself: builds the shared header if it is not there yet
    and compiles with it. A header that does not build means the source alone does
    not either; a source that fails with it is compiled again without it, and that
    compile's outcome and words are the check's."""
    plan = os.environ.get(PCH_ENV)
    if plan:
        plan = json.loads(plan)
        pch = plan["pch"]
        if not os.path.exists(pch):
            p = subprocess.run(plan["build"], cwd=plan["directory"], capture_output=True)
            if p.returncode != 0:
                plan = None
        # A failure is the plain compile's: its words, and no doubt about the header.
        if plan and subprocess.run(argv + ["-include-pch", pch], capture_output=True).returncode == 0:
            return 0
    return subprocess.run(argv).returncode


def run_group(group):
    """Checks the sources of one shared run in turn (one header on the disk at a time)."""
    run, members, scratch = group
    results = []
    env = None
    pch = None
    if run is not None:
        flags, lines = run
        key = hashlib.sha1(repr((run, members[0][0])).encode()).hexdigest()[:16]
        header = os.path.join(scratch, key + ".h")
        pch = os.path.join(scratch, key + ".pch")
        with open(header, "w") as f:
            f.write("\n".join(lines) + "\n")
        env = dict(os.environ)
        env[PCH_ENV] = json.dumps({"pch": pch, "directory": members[0][1],
                                   "build": pch_build_command(list(flags), header, pch)})
        env["CCACHE_PREFIX"] = os.path.abspath(__file__)
    for source, directory, flags in members:
        cmd = list(flags) + ["-fsyntax-only", source]
        lead = launcher()
        if env is not None and not lead:
            cmd = [sys.executable, os.path.abspath(__file__)] + cmd
        p = subprocess.run(lead + cmd, cwd=directory, capture_output=True, text=True, env=env)
        results.append((source, p.returncode, p.stderr))
    if pch and os.path.exists(pch):
        os.remove(pch)
    return results


def main():
    args = sys.argv[1:]
    # Run as the compiler cache's prefix command, in front of one check's compile.
    if os.environ.get(PCH_ENV):
        return with_pch(args)
    tests = "--tests" in args
    args = [a for a in args if a != "--tests"]
    leaders = set()
    if "--led-by" in args:
        i = args.index("--led-by")
        leaders = led_by(args[i + 1])
        del args[i:i + 2]
    if not args:
        print(__doc__, file=sys.stderr)
        return 2
    build_dir = args[0]
    jobs = int(args[1]) if len(args) > 1 else os.cpu_count() or 1
    prefixes = [os.path.normpath(os.path.join(ROOT, p)) + os.sep for p in args[2:]]
    items = [i for i in checks(build_dir, tests) if not prefixes or i[0].startswith(tuple(prefixes))]
    led = [i for i in items if i[0] in leaders]
    items = [i for i in items if i[0] not in leaders]
    chosen = shared_runs(items)
    groups = collections.OrderedDict()
    alone = []
    for item in items:
        flags = tuple(item[2])
        run = chosen[(item[0], flags)]
        if run is None:
            alone.append(item)
        else:
            groups.setdefault((flags, run), []).append(item)
    failed = []
    with tempfile.TemporaryDirectory(prefix="sources-alone-", dir=os.path.abspath(build_dir)) as scratch:
        # A long group is checked in pieces, each with its header, so that it does
        # not keep one job busy while the others are idle.
        work = []
        for run, members in groups.items():
            size = -(-len(members) // -(-len(members) // GROUP_PIECE))
            work += [(run, members[i:i + size], scratch) for i in range(0, len(members), size)]
        work += [(None, [item], scratch) for item in alone]
        # The largest groups first: they take longest.
        work.sort(key=lambda g: -len(g[1]))
        with ThreadPoolExecutor(max_workers=jobs) as pool:
            for results in pool.map(run_group, work):
                for source, code, err in results:
                    if code != 0:
                        failed.append(source)
                        sys.stderr.write(err)
    shared = sum(len(m) for m in groups.values())
    print(f"sources alone: {len(items) - len(failed)} of {len(items)} compile on their own"
          f" ({shared} through {len(groups)} shared headers of what they read first)"
          + (f"; {len(led)} more lead a batch of the other build, which compiles them alone" if leaders else ""))
    for s in failed:
        print(f"  does not compile alone: {s}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
