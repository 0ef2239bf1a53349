#!/usr/bin/env python3
"""Cases for check_sources_alone.py: a source that only compiles after its batch mates
fails the check, also where sources share a precompiled header of what they read
first, with the compiler cache and without.

Usage: test_sources_alone.py [compiler]   (default: clang++)
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, "check_sources_alone.py")
COMPILER = "clang++"

HEADERS = {
    "base.h": "#pragma once\n#include <vector>\nstruct Base { std::vector<int> v; };\n",
    "thing.h": "#pragma once\nstruct Thing { int n = 1; };\n",
    "thing_fwd.h": "#pragma once\nstruct Thing;\n",
    # Needs dep.h and does not include it.
    "needy.h": "#pragma once\ninline int needy(const Dep& d) { return d.n; }\n",
    "dep.h": "#pragma once\nstruct Dep { int n = 2; };\n",
    "guarded.h": "#pragma once\n#include \"base.h\"\n#ifdef EXTRA\n#include \"thing.h\"\n#endif\n",
}

OWN = "int f_%s() { return 0; }\n"

CASES = [
    # (name, sources in batch order, the sources expected to fail)
    ("a source that takes a header from the mate before it fails",
     [("a", '#include "thing.h"\n'),
      ("b", "int b() { Thing t; return t.n; }\n")],
     ["b"]),
    ("sources that read the same headers first share them, and one short of a mate's header still fails",
     [("a", '#include "base.h"\n#include "thing.h"\n'),
      ("b", '#include "base.h"\nint b() { Base x; return int(x.v.size()); }\n'),
      ("c", '#include "base.h"\nint c() { return 0; }\n'),
      ("d", '#include "base.h"\nint d() { Thing t; return t.n; }\n')],
     ["d"]),
    ("a declaration read first, the definition only from a mate",
     [("a", '#include "thing.h"\n'),
      ("b", '#include "thing_fwd.h"\n#include "base.h"\nint b(Thing& t) { return t.n; }\n'),
      ("c", '#include "thing_fwd.h"\n#include "base.h"\nint c() { return 0; }\n'),
      ("d", '#include "thing_fwd.h"\n#include "base.h"\nint d() { return 1; }\n')],
     ["b"]),
    ("a header read first that needs one the source includes after it",
     [("a", '#include "dep.h"\n'),
      ("b", '#include "needy.h"\n#include "dep.h"\nint b() { return needy(Dep()); }\n'),
      ("c", '#include "needy.h"\n#include "dep.h"\nint c() { return 0; }\n'),
      ("d", '#include "needy.h"\n#include "dep.h"\nint d() { return 1; }\n')],
     ["b", "c", "d"]),
    ("a macro before the includes is not part of a shared run",
     [("a", '#include "thing.h"\n'),
      ("b", '#include "base.h"\n#include "guarded.h"\nint b() { Thing t; return t.n; }\n'),
      ("c", '#define EXTRA\n#include "base.h"\n#include "guarded.h"\nint c() { Thing t; return t.n; }\n'),
      ("d", '#include "base.h"\n#include "guarded.h"\nint d() { return 0; }\n'),
      ("e", '#include "base.h"\n#include "guarded.h"\nint e() { return 0; }\n')],
     ["b"]),
    ("sources that compile alone pass",
     [("a", '#include "thing.h"\n'),
      ("b", '#include "base.h"\n#include "thing.h"\nint b() { Thing t; return t.n; }\n'),
      ("c", '#include "base.h"\nint c() { return 0; }\n'),
      ("d", '#include "base.h"\nint d() { return 0; }\n')],
     []),
]


def write_build(root, sources):
    src = os.path.join(root, "src")
    build = os.path.join(root, "build")
    os.makedirs(src)
    os.makedirs(os.path.join(build, "unity"))
    for name, text in HEADERS.items():
        with open(os.path.join(src, name), "w") as f:
            f.write(text)
    paths = []
    for name, text in sources:
        p = os.path.join(src, name + ".cpp")
        with open(p, "w") as f:
            f.write(text + OWN % name)
        paths.append(p)
    batch = os.path.join(build, "unity", "lib_0.cpp")
    with open(batch, "w") as f:
        f.write("// Unity batch 0 of lib (generated).\n")
        f.write("".join('#include "%s"\n' % p for p in paths))
    command = [COMPILER, "-I" + src, "-std=c++20", "-o", "lib_0.o", "-c", batch]
    with open(os.path.join(build, "compile_commands.json"), "w") as f:
        json.dump([{"directory": build, "file": batch, "command": " ".join(command)}], f)
    return build


class SourcesAlone(unittest.TestCase):
    def run_check(self, root, sources, cache):
        build = write_build(root, sources)
        env = dict(os.environ)
        env.pop("VELMORIA_ALONE_PCH", None)
        if cache:
            env["CCACHE_DIR"] = os.path.join(root, "ccache")
            env.pop("CCACHE_DISABLE", None)
        else:
            env["CCACHE_DISABLE"] = "1"
        p = subprocess.run([sys.executable, CHECK, build, "2"], capture_output=True, text=True, env=env)
        failed = sorted(os.path.basename(s)[:-4] for s in re.findall(r"does not compile alone: (\S+)", p.stdout))
        return p, failed

    def test_cases(self):
        for i, (name, sources, expected) in enumerate(CASES):
            # Through the cache (its prefix command) once: the case of a shared run.
            for cache in [False] + ([True] if i == 1 and shutil.which("ccache") else []):
                with self.subTest(name, cache=cache), tempfile.TemporaryDirectory() as root:
                    p, failed = self.run_check(root, sources, cache)
                    self.assertEqual(failed, expected, p.stdout + p.stderr)
                    self.assertEqual(p.returncode, 1 if expected else 0, p.stdout + p.stderr)

    def test_a_source_leading_a_batch_of_the_other_build(self):
        # The other build lists b first: b is left out of the check only where that
        # build compiles the batch by default, and its compile then fails as b alone does.
        if not shutil.which("ninja"):
            self.skipTest("no ninja")
        sources = CASES[0][1]
        for default, expected in ((True, []), (False, ["b"])):
            with self.subTest(default=default), tempfile.TemporaryDirectory() as root:
                build = write_build(root, sources)
                other = os.path.join(root, "other")
                os.makedirs(os.path.join(other, "unity"))
                batch = os.path.join(other, "unity", "lib_0.cpp")
                src = os.path.join(root, "src")
                with open(batch, "w") as f:
                    f.write("// Unity batch 0 of lib (generated).\n")
                    f.write("".join('#include "%s"\n' % os.path.join(src, n + ".cpp") for n in ("b", "a")))
                with open(os.path.join(other, "build.ninja"), "w") as f:
                    f.write("rule cxx\n  command = %s -I%s -std=c++20 -fsyntax-only -c $in\n" % (COMPILER, src))
                    f.write("build lib_0.o: cxx %s\n" % batch)
                    f.write("build none: phony\ndefault %s\n" % ("lib_0.o" if default else "none"))
                env = dict(os.environ, CCACHE_DISABLE="1")
                env.pop("VELMORIA_ALONE_PCH", None)
                p = subprocess.run([sys.executable, CHECK, "--led-by", other, build, "2"],
                                   capture_output=True, text=True, env=env)
                failed = sorted(os.path.basename(s)[:-4] for s in re.findall(r"does not compile alone: (\S+)", p.stdout))
                self.assertEqual(failed, expected, p.stdout + p.stderr)
                self.assertEqual(p.returncode, 1 if expected else 0, p.stdout + p.stderr)
                if default:
                    self.assertIn("1 more lead a batch of the other build", p.stdout)
                    built = subprocess.run(["ninja", "-C", other], capture_output=True, text=True)
                    self.assertNotEqual(built.returncode, 0, built.stdout)

    def test_a_shared_run_is_used(self):
        # The three sources after the first read base.h first: one shared header.
        sources = CASES[1][1]
        with tempfile.TemporaryDirectory() as root:
            p, _ = self.run_check(root, sources, False)
            self.assertIn("(3 through 1 shared headers", p.stdout)

    def test_a_warm_cache_serves_the_plain_command(self):
        # The cache keeps each check under the command without the shared header: a
        # plain compile of the source alone is a hit after the check ran.
        if not shutil.which("ccache"):
            self.skipTest("no ccache")
        sources = CASES[5][1]
        with tempfile.TemporaryDirectory() as root:
            p, _ = self.run_check(root, sources, True)
            self.assertEqual(p.returncode, 0, p.stdout + p.stderr)
            env = dict(os.environ, CCACHE_DIR=os.path.join(root, "ccache"))
            env.pop("CCACHE_DISABLE", None)
            src = os.path.join(root, "src")
            subprocess.run(["ccache", "-z"], env=env, check=True, capture_output=True)
            subprocess.run(["ccache", COMPILER, "-I" + src, "-std=c++20", "-fsyntax-only", os.path.join(src, "d.cpp")],
                           cwd=os.path.join(root, "build"), env=env, check=True)
            stats = subprocess.run(["ccache", "--print-stats"], env=env, capture_output=True, text=True).stdout
            hits = dict(line.split("\t") for line in stats.splitlines() if "\t" in line)
            self.assertEqual(hits.get("direct_cache_hit"), "1", stats)


if __name__ == "__main__":
    if len(sys.argv) > 1 and not sys.argv[1].startswith("-"):
        COMPILER = sys.argv.pop(1)
    unittest.main()
