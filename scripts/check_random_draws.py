#!/usr/bin/env python3
"""Fails on two random draws whose order C++ leaves open.

The arguments of one call are evaluated in an order the compiler chooses, and so are
the operands of + or *: `f(d.in(0, 1), d.in(2, 3))` or `d.in(0, 1) * d.in(2, 3)` give
one result under g++ and another under clang, and the sample pack would then depend on
the compiler that built its generator. Braced lists and declarators are evaluated in
order, so `{d.in(0, 1), d.in(2, 3)}` and `a = d.in(0, 1), b = d.in(2, 3);` pass.

Usage: check_random_draws.py [root]  (default: the checkout this script lives in)
       check_random_draws.py --self-test
"""
import re
import sys
from pathlib import Path

FOLDERS = ("tools/assetgen", "games", "app", "engine/math")
# A draw: the generator's dice and scatter, the games' random sources and the engine's helpers.
DRAW = re.compile(r"(?:\b(?:d|dice)\s*\.\s*(?:in|unit|next|below)|\br\s*\.\s*next"
                  r"|\bnext(?:Int|Float|Boolean|Double|Long|Gaussian)"
                  r"|\bMathUtils\s*::\s*random[A-Za-z]*)\s*\(")
DEFINITION = re.compile(r"(?:\s*(?:const|noexcept|override|final|->\s*[\w:<>]+))*\s*\{")
OPEN = {"(": ")", "{": "}", "[": "]"}
# Searched in a window before a group, not in the whole text before it (that made the
# check quadratic in a file's length); \b still sees the character before the window.
CONDITION = re.compile(r"\b(?:if|while|for|switch)\s*$")


def strip(text):
    """The source without comments and literals (same length, so offsets keep their lines)."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif c == '"' and i > 0 and text[i - 1] == "R":
            m = re.match(r'"([^(\s]*)\(', text[i:i + 20])
            end = text.find(")" + (m.group(1) if m else "") + '"', i)
            j = n if end < 0 else end + len(m.group(1) if m else "") + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            out.append(c + " " * (j - i - 1) + (c if j < n else ""))
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


class Node:
    """A bracketed group: its kind, where it starts, and its parts split at top-level commas."""

    def __init__(self, kind, start):
        self.kind, self.start = kind, start
        self.parts = [[]]  # each part: a list of items, an item is a draw offset or a Node


def parse(code):
    root = Node("{", 0)
    stack = [root]
    draws = {m.end() - 1 for m in DRAW.finditer(code)}  # the '(' of each draw
    for i, c in enumerate(code):
        top = stack[-1]
        if c in OPEN:
            node = Node(c, i)
            if i in draws:
                node.draw = True
            top.parts[-1].append(node)
            stack.append(node)
        elif c in ")}]":
            if len(stack) > 1:
                closed = stack.pop()
                # A function of a draw's name being defined is no draw.
                if c == ")" and is_draw(closed) and DEFINITION.match(code, i + 1):
                    closed.draw = False
                # A condition is evaluated before what it guards.
                if c == ")" and CONDITION.search(code, max(0, closed.start - 256), closed.start):
                    stack[-1].parts.append([])
                # A block (a body, not a braced list inside an expression) ends its statement.
                if c == "}" and re.match(r"\s*(?:[A-Za-z_#{}~\[]|$)", code[i + 1:i + 40]):
                    stack[-1].parts.append([])
        elif c in ",;?" or code.startswith(("&&", "||"), i) or (
                c == ":" and code[i - 1:i] != ":" and code[i + 1:i + 2] != ":"):
            # Declarators, statements, the branches of ?:, && and || are evaluated in order.
            top.parts.append([])
    return root


def is_draw(node):
    return getattr(node, "draw", False)


def count(items):
    """How many unsequenced draws a part makes at its own level: a draw, or a nested
    parenthesis group that draws, counts once; a braced list draws in order, once."""
    total = 0
    for item in items:
        if is_draw(item) or contains(item):
            total += 1
    return total


def contains(node):
    return is_draw(node) or any(contains(x) for part in node.parts for x in part)


def check(node, code, found):
    for part in node.parts:
        if count(part) > 1:
            found.append(part[0].start)
        for item in part:
            check(item, code, found)
    if node.kind == "(" and not is_draw(node):
        drawing = [p for p in node.parts if count(p) > 0]
        if len(drawing) > 1:
            found.append(node.start)


def scan(path):
    text = path.read_text(encoding="utf-8")
    if len(DRAW.findall(text)) < 2:  # one draw cannot race another
        return []
    code = strip(text)
    found = []
    check(parse(code), code, found)
    return sorted({code.count("\n", 0, offset) + 1 for offset in found})


# (what, code, lines reported)
CASES = [
    ("two draws as two arguments", "void f() { g(d.in(0, 1), d.in(2, 3)); }", [1]),
    ("draws in two nested calls", "void f() {\n  g(o, h(d.in(1, 2)), d.in(3, 4) * p);\n}", [2]),
    ("a draw in a braced list beside one in an argument",
     "void f() { noise({\"bandpass\", hz(d.in(1, 2))}, d.in(0, 1)); }", [1]),
    ("two operands of one operator", "double x = d.in(0, 1) * d.in(2, 3);", [1]),
    ("a game's random source", "void f() { place(random.nextInt(3), random->nextFloat()); }", [1]),
    ("the drawings' scatter", "void f() { cairo_translate(cr, r.next() * w, r.next() * h); }", [1]),
    ("one draw an argument after another statement", "void f() { a(d.in(0, 1)); b(d.in(2, 3)); }", []),
    ("declarators in order", "void f() { const double a = d.in(0, 1), b = d.in(2, 3) * p; }", []),
    ("a braced list draws in order", "void f() { v = {d.in(0, 1), d.in(2, 3)}; }", []),
    ("a condition before its body", "void f() { if (d.unit() < 0.5) x = d.in(0, 1); }", []),
    ("&& and the branches of ?:", "bool b = dice.unit() < 0.5 && dice.unit() < 0.2 ? d.in(0, 1) : d.in(1, 2);", []),
    ("functions of one class", "struct R { int nextInt(int n) { return nextLong(n); }\n"
     "  bool nextBoolean() noexcept { return (nextLong() & 1) != 0; } };", []),
    ("comments and strings", "// g(d.in(0, 1), d.in(2, 3))\nconst char* s = \"g(d.in(0, 1), d.in(2, 3))\";", []),
]


def self_test():
    failed = 0
    for what, code, expected in CASES:
        found = []
        stripped = strip(code)
        check(parse(stripped), stripped, found)
        lines = sorted({stripped.count("\n", 0, offset) + 1 for offset in found})
        if lines != expected:
            failed += 1
            print(f"{what}: reported lines {lines}, expected {expected}")
    print(f"{len(CASES) - failed} of {len(CASES)} cases pass")
    return 1 if failed else 0


def main():
    if sys.argv[1:] == ["--self-test"]:
        return self_test()
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent
    bad = []
    for folder in FOLDERS:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix in (".cpp", ".h") and path.is_file():
                for line in scan(path):
                    bad.append(f"{path.relative_to(root)}:{line}")
    for b in bad:
        print(f"{b}: two random draws whose order the compiler chooses; draw into variables first")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
