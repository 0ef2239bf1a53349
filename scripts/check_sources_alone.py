#!/usr/bin/env python3
"""Compiles every source of the build's unity batches on its own, syntax only.

A unity batch compiles its sources as one file, so a source that lacks an include can
build there (an earlier source of the batch brought it in) and fail in a build without
batches (the release preset). This takes each batch's compile command from the build's
compile_commands.json, puts one of its sources in the batch's place and adds
-fsyntax-only: a parse and semantic check with the same flags, without code. Through
the compiler cache when there is one (it keeps the outcome of a syntax check too), so
a second run over unchanged sources costs little.

Usage: check_sources_alone.py [--tests] <build dir> [jobs [path prefix...]]
With prefixes (e.g. app/velmoria) only the sources under them are checked.
The test programs' batches (unity/tests) are checked only with --tests: no build
compiles a test file alone, and a test file that lacks an include fails to build when
its batch changes, in the same build (docs/BUILD.md).
Exits 1 and prints the compiler's errors when a source does not compile alone.
"""

import json
import os
import re
import shlex
import shutil
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

INCLUDE = re.compile(r'^#include "([^"]+)"$')
LAUNCHER = ["ccache"] if shutil.which("ccache") else []
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))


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
                yield source, e["directory"], LAUNCHER + out + ["-fsyntax-only", source]


def run(item):
    source, directory, cmd = item
    p = subprocess.run(cmd, cwd=directory, capture_output=True, text=True)
    return source, p.returncode, p.stderr


def main():
    args = sys.argv[1:]
    tests = "--tests" in args
    args = [a for a in args if a != "--tests"]
    if not args:
        print(__doc__, file=sys.stderr)
        return 2
    build_dir = args[0]
    jobs = int(args[1]) if len(args) > 1 else os.cpu_count() or 1
    prefixes = [os.path.normpath(os.path.join(ROOT, p)) + os.sep for p in args[2:]]
    items = [i for i in checks(build_dir, tests) if not prefixes or i[0].startswith(tuple(prefixes))]
    failed = []
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        for source, code, err in pool.map(run, items):
            if code != 0:
                failed.append(source)
                sys.stderr.write(err)
    print(f"sources alone: {len(items) - len(failed)} of {len(items)} compile on their own")
    for s in failed:
        print(f"  does not compile alone: {s}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
