#!/usr/bin/env python3
"""Finds classes and inline functions that two test files of one program define
differently, and test suites that two of its files share.

A test directory links into one program (several directories may share one), so a
fixture or helper class that two files (test files or the directories' own headers)
both define outside an anonymous namespace is one class to the linker: its inline
members from one file silently serve the other (an ODR violation no compiler or linker
reports). An inline helper function of one name and signature is the same. A suite
name that one file's TEST_F gives its fixture and another file uses too fails at run
time (its tests then have two fixtures). Prints each such name with its files and exits
1; exits 0 when there is none.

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
# Words after a parameter list and before a function's body.
QUALIFIERS = {"const", "noexcept", "override", "final", "mutable", "volatile", "&", "&&", "->", "::", "<", ">",
              ",", "*"}
NOT_FUNCTIONS = {"if", "for", "while", "switch", "catch", "return", "sizeof", "decltype", "alignas", "operator"}
SUITE = re.compile(r"^[ \t]*(TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)\(\s*(\w+)\s*,", re.M)


def tokens(text):
    for m in TOKEN.finditer(text):
        if m.group("skip") is None:
            yield m.group(0)


def function_head(toks, i):
    """For the "{" at toks[i]: the qualified name and parameter tokens of the function
    whose body it opens, or None (a macro such as TEST, a lambda, an initialiser)."""
    j = i - 1
    while j >= 0 and toks[j] != ")":
        if toks[j] not in QUALIFIERS and not re.match(r"[A-Za-z_]\w*$", toks[j]):
            return None
        j -= 1
    if j < 0:
        return None
    close = j
    j = matching(toks, j, ")", "(", -1)
    if j < 1 or not re.match(r"[A-Za-z_]\w*$", toks[j - 1]):
        return None
    name = toks[j - 1]
    if name in NOT_FUNCTIONS or name.isupper():
        return None
    k = j - 1
    while k >= 2 and toks[k - 1] == "::" and re.match(r"[A-Za-z_]\w*$", toks[k - 2]):
        name = toks[k - 2] + "::" + name
        k -= 2
    if k >= 1 and toks[k - 1] in (":", ","):  # a member initialiser of a constructor
        return None
    # Internal linkage: "static" since the declaration began.
    m = k - 1
    while m >= 0 and toks[m] not in (";", "{", "}"):
        if toks[m] == "static":
            return None
        m -= 1
    return name, "".join(toks[j:close + 1])


def matching(toks, k, opening, closing, step):
    """The index of the token that closes the opening one at toks[k], walking by step
    (-1 walks back from a closing token); the last index walked to when there is none."""
    depth = 0
    while 0 <= k < len(toks):
        if toks[k] == opening:
            depth += 1
        elif toks[k] == closing:
            depth -= 1
            if depth == 0:
                break
        k += step
    return k


def closing_brace(toks, k):
    """The index of the "}" that closes the "{" at toks[k] (or the last token)."""
    return matching(toks, k, "{", "}", 1)


def in_anonymous(stack):
    return any(kind == "ns" and nm is None for kind, nm in stack)


def qualified(stack, name):
    qual = "::".join(nm for kind, nm in stack if nm)
    return (qual + "::" if qual else "") + name


def definitions(text):
    """Yields (kind, qualified name, body tokens) of every class-like type and function
    defined at namespace scope outside an anonymous namespace; a function's name carries
    its parameter list."""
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
                end = closing_brace(toks, k)
                if not in_anonymous(stack):
                    yield t, qualified(stack, name), tuple(toks[k:end + 1])
                i = end + 1
                continue
        if t == "{" and at_namespace_scope:
            head = function_head(toks, i)
            if head and not in_anonymous(stack):
                end = closing_brace(toks, i)
                yield "function", qualified(stack, head[0] + head[1]), tuple(toks[i:end + 1])
                i = end + 1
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
        units[key].extend(os.path.join(directory, f) for f in sorted(files) if f.endswith((".cpp", ".h")))
    problems = []
    for key, sources in sorted(units.items()):
        if len(sources) < 2:
            continue
        seen = defaultdict(dict)  # (kind, name) -> {file: body}
        suites = defaultdict(dict)  # suite -> {file: the fixtures its tests use}
        for path in sources:
            label = os.path.relpath(path, root) if "," in key else os.path.basename(path)
            with open(path, encoding="utf-8", errors="replace") as fh:
                text = fh.read()
            for kind, name, body in definitions(text):
                seen[(kind, name)][label] = body
            for macro, suite in SUITE.findall(text):
                # A fixture class the file defines itself is its own, even in a shared program.
                if macro == "TEST":
                    fixture = "testing::Test"
                elif re.search(r"\b(?:class|struct)\s+" + suite + r"\b[^;]*\{", text):
                    fixture = label
                else:
                    fixture = suite
                suites[suite].setdefault(label, set()).add(fixture)
        for (kind, name), where in sorted(seen.items()):
            if len(where) > 1 and len(set(where.values())) > 1:
                problems.append(f"{key}: {kind} {name} differs in " + ", ".join(sorted(where)))
        for suite, where in sorted(suites.items()):
            if len(set().union(*where.values())) > 1:
                problems.append(f"{key}: suite {suite} has different fixtures in " + ", ".join(sorted(where)))
    return problems


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "tests")
    problems = check(root, [set(arg.split(",")) for arg in sys.argv[2:]])
    for p in problems:
        print(p)
    if problems:
        print("Give each file's own helper classes and functions an anonymous namespace or a name of their own,"
              " and each fixture's suite a name of its own.")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
