#!/usr/bin/env python3
"""Fails when a source includes a header of a layer above its own.

The layers, bottom up: platform, engine, app, games, product. Each may include only
its own layer's headers and those below it; tools, tests and benchmarks sit above
them all. The platform stand-in, like the frameworks it stands for, uses only the
standard library and the system's libraries.

Usage: check_layers.py <source root>      (exit 1 and one line per include that breaks it)
       check_layers.py --self-test
"""
import os
import re
import sys

LAYERS = ["platform", "engine", "app", "games", "product"]
ABOVE_ALL = {"tools", "tests", "bench"}
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def layer_of(path):
    """The layer of a path relative to the root, or None outside every layer."""
    top = path.replace("\\", "/").split("/", 1)[0]
    if top in LAYERS:
        return LAYERS.index(top)
    if top in ABOVE_ALL:
        return len(LAYERS)
    return None


def violations(files):
    """files: (relative path, text) pairs. Yields 'file:line: includes X' lines."""
    for rel, text in files:
        own = layer_of(rel)
        if own is None or own == len(LAYERS):
            continue
        for number, line in enumerate(text.splitlines(), 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            target = layer_of(m.group(1))
            if target is not None and target > own:
                yield f"{rel}:{number}: {LAYERS[own]} includes {m.group(1)} of a layer above it"


def walk(root):
    for layer in LAYERS:
        base = os.path.join(root, layer)
        for folder, dirs, names in os.walk(base):
            dirs[:] = sorted(d for d in dirs if not d.startswith("."))
            for name in sorted(names):
                if name.endswith(SOURCE_SUFFIXES):
                    path = os.path.join(folder, name)
                    with open(path, encoding="utf-8", errors="replace") as f:
                        yield os.path.relpath(path, root), f.read()


def self_test():
    cases = [
        ("app/a.cpp", '#include "games/x/X.h"\n', 1),
        ("platform/p.cpp", '#include "engine/utils/lang/String.h"\n', 1),
        ("engine/e.cpp", '#include "platform/net/Http.h"\n#include "engine/f.h"\n', 0),
        ("product/m.cpp", '#include "games/x/X.h"\n#include "app/a.h"\n', 0),
        ("games/g.cpp", '  #  include "product/ProductModules.h"\n', 1),
        ("tests/t.cpp", '#include "product/ProductModules.h"\n', 0),
        ("app/b.cpp", "#include <games/x.h>\n// #include \"games/x.h\" is only a comment\n", 0),
    ]
    bad = 0
    for rel, text, want in cases:
        got = len(list(violations([(rel, text)])))
        if got != want:
            print(f"self-test: {rel}: {got} violations, expected {want}")
            bad += 1
    print("self-test:", "failed" if bad else "ok")
    return 1 if bad else 0


def main(argv):
    if len(argv) == 2 and argv[1] == "--self-test":
        return self_test()
    if len(argv) != 2:
        print(__doc__)
        return 2
    found = list(violations(walk(argv[1])))
    for line in found:
        print(line)
    print(f"layers: {len(found)} includes of a layer above")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
