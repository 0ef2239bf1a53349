#!/usr/bin/env python3
"""Puts a library's sources into unity batches whose file-scope names cannot clash.

usage: unity_batches.py <repository root> <batch size> <list file>
The list file has a line "<library>|<source>|<source>..." per library. Prints a line
"<library>|<source>|<source>..." per translation unit of the library.

Two sources clash when one declares a file-scope name (in an anonymous namespace, or
static, const or a type alias at namespace level) that the other, or a project header
it includes, mentions: in one translation unit the names would collide or, worse,
overload each other. Such sources go to different batches. A source that defines a
macro or a using-directive at file scope changes every source after it, so it
compiles on its own.
"""
import os
import re
import sys

IDENT = re.compile(r"[A-Za-z_]\w*")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.S)
TYPE_DECL = re.compile(r"(?:template\s*<.*>\s*)?(?:struct|class|union|enum(?:\s+class|\s+struct)?)\s+(\w+)")
ALIAS = re.compile(r"using\s+(\w+)\s*=")
INTERNAL_PREFIX = ("static ", "constexpr ", "const ", "inline constexpr ", "inline const ")
KEYWORDS = {"operator", "const", "constexpr", "static", "inline", "return", "sizeof", "decltype", "alignas"}


def read(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return COMMENT.sub(" ", f.read())


def declared_name(line):
    """The name a column-0 declaration line introduces, or None."""
    for pattern in (TYPE_DECL, ALIAS):
        m = pattern.match(line)
        if m:
            return m.group(1)
    if line.startswith(("using ", "namespace ", "template", "extern ", "friend ", "typedef ", "}", "#")):
        return None
    depth = 0
    for i, c in enumerate(line):
        if c == "<":
            depth += 1
        elif c == ">":
            depth = max(0, depth - 1)
        elif depth == 0 and c in "(=;{[":
            head = line[:i].rstrip()
            m = re.search(r"(::)?\s*(\w+)$", head)
            if not m or m.group(1) or m.group(2) in KEYWORDS:
                return None
            return m.group(2)
    return None


LITERAL = re.compile(r'"(?:\\.|[^"\\])*"|\'(?:\\.|[^\'\\])*\'')
ATTRIBUTE = re.compile(r"^(?:\[\[[^\]]*\]\]\s*)+")


def scan(text):
    """File-scope internal names of a source, and whether it must compile alone.

    Declarations start at column 0 (namespaces are not indented); a brace stack tells
    namespace scope (and anonymous namespaces) from class and function bodies."""
    names = set()
    alone = False
    stack = []
    for raw in text.splitlines():
        line = LITERAL.sub('""', raw)
        at_namespace_scope = all(kind != "other" for kind in stack)
        anonymous = "anonymous" in stack
        if at_namespace_scope and line and not line[0].isspace():
            if line.startswith("#define") or line.startswith("using namespace"):
                alone = True
            decl = ATTRIBUTE.sub("", line)
            if anonymous or decl.startswith(INTERNAL_PREFIX) or ALIAS.match(decl):
                name = declared_name(decl)
                if name:
                    names.add(name)
        for c in line:
            if c == "{":
                if re.match(r"\s*namespace\s*\{", line):
                    stack.append("anonymous")
                elif re.match(r'\s*(?:inline\s+)?namespace\s+[\w:]+\s*\{|\s*extern\s+""\s*\{', line):
                    stack.append("namespace")
                else:
                    stack.append("other")
            elif c == "}" and stack:
                stack.pop()
    return names, alone


class Tokens:
    """Identifiers of a file and of every project header it includes, transitively."""

    def __init__(self, root):
        self.root = root
        self.own = {}

    def _own(self, path):
        if path not in self.own:
            try:
                text = read(path)
            except OSError:
                self.own[path] = (set(), [])
                return self.own[path]
            includes = []
            for inc in INCLUDE.findall(text):
                for base in (self.root, os.path.dirname(path)):
                    candidate = os.path.normpath(os.path.join(base, inc))
                    if os.path.isfile(candidate):
                        includes.append(candidate)
                        break
            self.own[path] = (set(IDENT.findall(text)), includes)
        return self.own[path]

    def of(self, path):
        seen, todo, tokens = {path}, [path], set()
        while todo:
            own, includes = self._own(todo.pop())
            tokens |= own
            for inc in includes:
                if inc not in seen:
                    seen.add(inc)
                    todo.append(inc)
        return tokens


def batches_of(sources, size, tokens):
    sources = sorted(sources)
    info = {}
    for s in sources:
        names, alone = scan(read(s))
        info[s] = (names, alone, tokens.of(s))
    batches = []
    for s in sources:
        names, alone, toks = info[s]
        if alone:
            batches.append([s])
            continue
        for batch in batches:
            if len(batch) >= size or info[batch[0]][1]:
                continue
            if all(not (names & info[o][2]) and not (info[o][0] & toks) for o in batch):
                batch.append(s)
                break
        else:
            batches.append([s])
    return batches


def main():
    root, size = sys.argv[1], int(sys.argv[2])
    tokens = Tokens(root)
    with open(sys.argv[3], encoding="utf-8") as f:
        for line in f:
            library, *sources = line.rstrip("\n").split("|")
            for batch in batches_of([s for s in sources if s], size, tokens):
                print("|".join([library] + batch))


if __name__ == "__main__":
    main()
