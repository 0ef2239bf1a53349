#!/usr/bin/env python3
"""Puts a library's sources into unity batches whose file-scope names cannot clash.

usage: unity_batches.py <repository root> <batch size> <list file> [<test batch size>]
The list file has a line "<library>|<source>|<source>..." per library. Prints a line
"<library>|<source>|<source>..." per translation unit of the library.

Two sources clash when one declares a file-scope name (in an anonymous namespace, or
static, const or a type alias at namespace level) that the other, or a project header
it includes, mentions: in one translation unit the names would collide or, worse,
overload each other. Such sources go to different batches. A source that defines a
macro or a using-directive at file scope changes every source after it, so it
compiles on its own, unless it stands in a namespace of the source's own (one that no
other source of the library mentions, so no other source's lookup reaches into it).

A library marked "*" is a test program (batches of the test batch size, by default the
batch size), whose files follow stricter rules: every
namespace-scope declaration is a file-scope name (TEST(Suite, Name) declares
Suite_Name_Test, a using-declaration its name), except inside a namespace of the
file's own (one that no other file of the program mentions), which reaches no other
file; a file that includes a system header full of macros (GL, SDL, X11...) comes last
in its batch.
"""
import os
import re
import sys
from collections import Counter

IDENT = re.compile(r"[A-Za-z_]\w*")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.S)
TYPE_DECL = re.compile(r"(?:template\s*<.*>\s*)?(?:struct|class|union|enum(?:\s+class|\s+struct)?)\s+(\w+)")
ALIAS = re.compile(r"using\s+(\w+)\s*=")
INTERNAL_PREFIX = ("static ", "constexpr ", "const ", "inline constexpr ", "inline const ")
KEYWORDS = {"operator", "const", "constexpr", "static", "inline", "return", "sizeof", "decltype", "alignas", "static_assert"}


# A raw string's lines (a shader's source) are text, not declarations.
RAW_STRING = re.compile(r'(?:u8|u|U|L)?R"([^()\\\s]{0,16})\((?:.|\n)*?\)\1"')


def read(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return COMMENT.sub(" ", RAW_STRING.sub('""', f.read()))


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


NAMESPACE = re.compile(r'\s*(?:inline\s+)?namespace\s+([\w:]+)\s*\{')
# A gtest macro (TEST, TEST_F, INSTANTIATE_TEST_SUITE_P...) at namespace scope declares no
# name of its own a source could mention; TEST and its kin declare a class Suite_Name_Test.
MACRO_CALL = re.compile(r"[A-Z][A-Z0-9_]*\s*\(")
TEST_CLASS = re.compile(r"(?:TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)\s*\(\s*(\w+)\s*,\s*(\w+)\s*\)")


def opened_namespaces(text):
    """The last component of every named namespace a source opens."""
    return {m.group(1).split("::")[-1] for m in NAMESPACE.finditer(text)}


# System headers full of macros (GL_BLEND, None, Bool...) that would rewrite the engine's
# own names of the same spelling in a later source.
MACRO_HEADER = re.compile(r"^\s*#\s*include\s+<(?:GL|GLES\d*|EGL|KHR|SDL2?|X11|AL)/", re.M)


def scan(text, own=frozenset(), tests=False):
    """File-scope internal names of a source, and whether it must compile alone.

    Declarations start at column 0 (namespaces are not indented); a brace stack tells
    namespace scope (and anonymous namespaces) from class and function bodies.
    Inside a namespace of the source's own (a name in `own`: no other source of the
    group mentions it) nothing is file-scope: neither names nor using-directives
    reach another source. With `tests` (a test program's files) every namespace-scope
    declaration outside an anonymous namespace counts too, and a using-declaration
    declares its name: in one translation unit they would overload or collide."""
    names = set()
    alone = False
    stack = []
    macros = {}  # defined and not yet undefined: whether an include came after
    lines = text.splitlines()
    for index, raw in enumerate(lines):
        line = LITERAL.sub('""', raw)
        at_namespace_scope = all(kind != "other" for kind in stack)
        anonymous = "anonymous" in stack
        private = "own" in stack
        # A macro reaches every later source, whatever the scope it is defined in,
        # unless the source undefines it again with no include in between (a header
        # read under it would keep what the macro made of it).
        define = re.match(r"#define\s+(\w+)", line)
        if define and (tests or at_namespace_scope):
            macros[define.group(1)] = False
        elif re.match(r"\s*#\s*include\b", line):
            macros = dict.fromkeys(macros, True)
        else:
            undef = re.match(r"\s*#\s*undef\s+(\w+)", line)
            if undef and undef.group(1) in macros:
                alone = alone or macros.pop(undef.group(1))
        if at_namespace_scope and not private and line and not line[0].isspace():
            if line.startswith("using namespace"):
                alone = True
            decl = ATTRIBUTE.sub("", line)
            if tests and MACRO_CALL.match(decl):
                m = TEST_CLASS.match(decl)
                if m:
                    names.add(f"{m.group(1)}_{m.group(2)}_Test")
            elif tests and re.match(r"using\s+[\w:]+::(\w+)\s*;", decl):
                names.add(re.match(r"using\s+[\w:]+::(\w+)\s*;", decl).group(1))
            elif tests or anonymous or decl.startswith(INTERNAL_PREFIX) or ALIAS.match(decl):
                name = declared_name(decl)
                # "const T& f() {" in a named namespace is a function of the library's,
                # not a constant: only a constant of namespace scope is the file's own.
                internal = tests or anonymous or decl.startswith("static ") or ALIAS.match(decl)
                if name and (internal or not defines_function(lines, index, name)):
                    names.add(name)
        for c in line:
            if c == "{":
                m = NAMESPACE.match(line)
                if re.match(r"\s*namespace\s*\{", line):
                    stack.append("anonymous")
                elif m and m.group(1).split("::")[-1] in own:
                    stack.append("own")
                elif m or re.match(r'\s*extern\s+""\s*\{', line):
                    stack.append("namespace")
                else:
                    stack.append("other")
            elif c == "}" and stack:
                stack.pop()
    return names, alone or bool(macros)


def defines_function(lines, index, name):
    """True when the declaration of `name` starting at lines[index] is a function:
    its parameters in parentheses, then its body (qualifiers between) or nothing."""
    rest = LITERAL.sub('""', "\n".join(lines[index:index + 12]))
    m = re.search(r"\b" + re.escape(name) + r"\s*\(", rest)
    if not m:
        return False
    depth = 0
    for i in range(m.end() - 1, len(rest)):
        if rest[i] == "(":
            depth += 1
        elif rest[i] == ")":
            depth -= 1
            if depth == 0:
                params = rest[m.end():i].strip()
                after = rest[i + 1:].lstrip()
                after = re.sub(r"^(?:(?:const|noexcept|override|final)\b\s*|->[^{;=]*)*", "", after)
                return after.startswith("{") or (not params and after.startswith(";"))
    return False


def closes_batch(text):
    """True for a source that must come last in its batch."""
    return bool(MACRO_HEADER.search(text))


class Tokens:
    """Identifiers of a file and of every project header it includes, transitively."""

    def __init__(self, root):
        self.root = root
        self.own = {}
        self.closure = {}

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
        if path not in self.closure:
            self.closure[path] = frozenset(self._of(path))
        return self.closure[path]

    def _of(self, path):
        seen, todo, tokens = {path}, [path], set()
        while todo:
            own, includes = self._own(todo.pop())
            tokens |= own
            for inc in includes:
                if inc not in seen:
                    seen.add(inc)
                    todo.append(inc)
        return tokens


def batches_of(sources, size, tokens, tests=False):
    sources = sorted(sources)
    texts = {s: read(s) for s in sources}
    own = {}
    # How many sources mention each name: a name is another's when some other
    # source mentions it too (a test program has hundreds of files).
    mentions = Counter()
    for s in sources:
        mentions.update(tokens.of(s))
    for s in sources:
        mine = tokens.of(s)
        own[s] = frozenset(n for n in opened_namespaces(texts[s]) if mentions[n] - (n in mine) == 0)
    info = {}
    for s in sources:
        names, alone = scan(texts[s], own.get(s, frozenset()), tests)
        # A source's own names count as its tokens too (TEST's generated classes).
        last = tests and closes_batch(texts[s])
        info[s] = (names, alone, tokens.of(s) | names, last)
    batches = []
    for s in sources:
        names, alone, toks, last = info[s]
        if alone:
            batches.append([s])
            continue
        for batch in batches:
            if len(batch) >= size or info[batch[0]][1] or info[batch[-1]][3]:
                continue
            if all(not (names & info[o][2]) and not (info[o][0] & toks) for o in batch):
                batch.append(s)
                break
        else:
            batches.append([s])
    return batches


def main():
    root, size = sys.argv[1], int(sys.argv[2])
    test_size = int(sys.argv[4]) if len(sys.argv) > 4 and sys.argv[4] else size
    tokens = Tokens(root)
    with open(sys.argv[3], encoding="utf-8") as f:
        for line in f:
            library, *sources = line.rstrip("\n").split("|")
            # "*" marks a test program: its files are held to the stricter rules.
            tests = library.startswith("*")
            library = library.lstrip("*")
            for batch in batches_of([s for s in sources if s], test_size if tests else size, tokens, tests):
                print("|".join([library] + batch))


if __name__ == "__main__":
    main()
