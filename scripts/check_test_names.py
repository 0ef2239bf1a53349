#!/usr/bin/env python3
"""Finds classes that two test files of one program define differently.

A test directory links into one program (several directories may share one), so a
fixture or helper class that two files both define outside an anonymous namespace is
one class to the linker: its inline members from one file silently serve the other (an
ODR violation no compiler or linker reports). Prints each such name with its files and
exits 1; exits 0 when there is none.

Usage: check_test_names.py [tests-root [dir,dir,...]...]: each comma list names
directories that share a program.
"""
import os
import re
import sys
from collections import defaultdict

TOKEN = re.compile(r"""
    (?P<skip>//[^\n]*|/\*.*?\*/|R"(?P<delim>[^(\s]*)\(.*?\)(?P=delim)"
             |"(?:\\.|[^"\\\n])*"|'(?:\\.|[^'\\\n])*'|^[ \t]*\#(?:\\\n|[^\n])*)
  | (?P<word>[A-Za-z_]\w*)
  | (?P<num>\d[\w.']*)
  | (?P<punct>::|\S)
""", re.S | re.X | re.M)

KINDS = {"class", "struct", "union", "enum"}


def tokens(text):
    for m in TOKEN.finditer(text):
        if m.group("skip") is None:
            yield m.group(0)


def definitions(text):
    """Yields (qualified name, body tokens) of every class-like type defined at
    namespace scope outside an anonymous namespace."""
    toks = list(tokens(text))
    # Scope stack entries: ("ns", name) with name None when anonymous, or ("block", None).
    stack = []
    i = 0
    n = len(toks)
    while i < n:
        t = toks[i]
        if t == "namespace":
            j = i + 1
            names = []
            while j < n and toks[j] not in ("{", ";", "="):
                if toks[j] != "::":
                    names.append(toks[j])
                j += 1
            if j < n and toks[j] == "{":
                if names:
                    for k, name in enumerate(names):
                        stack.append(("ns", name) if k == len(names) - 1 else ("ns-inner", name))
                else:
                    stack.append(("ns", None))
                i = j + 1
                continue
            i = j + 1
            continue
        at_namespace_scope = all(kind != "block" for kind, _ in stack)
        if t in KINDS and at_namespace_scope and i + 1 < n:
            j = i + 1
            if toks[j] in ("class", "struct"):  # enum class
                j += 1
            name = toks[j] if j < n and re.match(r"[A-Za-z_]\w*$", toks[j]) else None
            # Skip to the body or the end of the declaration.
            k = j + 1
            depth = 0
            while k < n and not (depth == 0 and toks[k] in ("{", ";")):
                if toks[k] in ("(", "<", "["):
                    depth += 1
                elif toks[k] in (")", ">", "]"):
                    depth = max(0, depth - 1)
                k += 1
            if name and k < n and toks[k] == "{" and toks[i - 1:i] not in (["<"], [","]):
                body_start = k
                depth = 0
                while k < n:
                    if toks[k] == "{":
                        depth += 1
                    elif toks[k] == "}":
                        depth -= 1
                        if depth == 0:
                            break
                    k += 1
                anonymous = any(kind == "ns" and nm is None for kind, nm in stack)
                if not anonymous:
                    qual = "::".join(nm for kind, nm in stack if nm)
                    yield ((qual + "::" if qual else "") + name, tuple(toks[body_start:k + 1]))
                i = k + 1
                continue
        if t == "{":
            stack.append(("block", None))
        elif t == "}":
            # Closing a nested "namespace a::b {" pops all its parts.
            if stack:
                kind, _ = stack.pop()
                while stack and stack[-1][0] == "ns-inner" and kind == "ns":
                    stack.pop()
        i += 1


def check(root, groups=()):
    """Problems under root; each of groups is a set of directories (relative to root)
    that link into one program, so their files are checked as one."""
    group_of = {}
    for group in groups:
        for d in group:
            group_of[d] = ",".join(sorted(group))
    units = defaultdict(list)  # directory or group -> source paths
    for directory, _, files in sorted(os.walk(root)):
        key = group_of.get(os.path.relpath(directory, root), os.path.relpath(directory))
        units[key].extend(os.path.join(directory, f) for f in sorted(files) if f.endswith(".cpp"))
    problems = []
    for key, sources in sorted(units.items()):
        if len(sources) < 2:
            continue
        seen = defaultdict(dict)  # name -> {file: body}
        for path in sources:
            label = os.path.relpath(path, root) if "," in key else os.path.basename(path)
            with open(path, encoding="utf-8", errors="replace") as fh:
                for name, body in definitions(fh.read()):
                    seen[name][label] = body
        for name, where in sorted(seen.items()):
            if len(where) > 1 and len(set(where.values())) > 1:
                problems.append(f"{key}: class {name} differs in " + ", ".join(sorted(where)))
    return problems


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "tests")
    problems = check(root, [set(arg.split(",")) for arg in sys.argv[2:]])
    for p in problems:
        print(p)
    if problems:
        print("Give each file's own helper classes an anonymous namespace or a name of their own.")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
