#!/usr/bin/env python3
"""Fails when the code asks for a text key that a language's bundle lacks.

The bundles are the generated .properties files (<bundle>/text/**/<name>_<ll>.properties,
<ll> one of cs, sk, de; a <name>_<ll>_<CC> file adds to its language). A literal of the
code is taken for a text key when it has a key's shape (lower_snake_case, at least one
underscore) and either
  - is a key of some bundle (then every language must have it), or
  - is the text argument of a call that reads texts (getText, text, applicationText, ...),
    or the value of a constant whose name says it holds a text (..._TEXT_KEY, ..._TEXT),
    and is no prefix the code completes (some key starts with it).
Files of one language's rules (a CZ/SK/DE prefix: CZProtocolGenerator.cpp) need their own
language only.

The keys tests/walk/known_faults.txt lists ("text-key | <key> | ...") are reported, not failed.

Usage: check_text_keys.py <source root> <bundle folder>   (exit 1, one line a missing key)
       check_text_keys.py --self-test
"""
import os
import re
import sys

LANGUAGES = ("cs", "sk", "de")
CODE_DIRS = ("app", "games", "product")
SKIP_DIRS = ("app/manifest",)  # the tables the bundles are generated from
KEY = r"[a-z][a-z0-9]*(?:_[a-z0-9]+)+"
LITERAL = re.compile(r'u"(' + KEY + r')"')
TEXT_CALL = re.compile(
    r"\b(?:getText|text|applicationText|formText|textOf|getFormattedText|addDefaultTextToContainer|"
    r"addBoldTextToContainer|addParagraphName)\s*\(\s*(?:(?:ruv::)?String\s*\(\s*)?u\"(" + KEY + r")\"")
TEXT_CONSTANT = re.compile(
    r"\b[A-Z0-9_]*TEXT[A-Z0-9_]*\s*(?:=|\{)\s*(?:(?:ruv::)?String\s*\(\s*)?u\"(" + KEY + r")\"")
PROPERTIES = re.compile(r"^(.+?)_(" + "|".join(LANGUAGES) + r")(?:_[A-Z]{2})?\.properties$")
LANGUAGE_FILE = {"CZ": "cs", "SK": "sk", "DE": "de"}


def read_keys(bundle):
    """{language: set of keys} of the bundle folder's .properties files."""
    keys = {l: set() for l in LANGUAGES}
    for folder, _, files in os.walk(bundle):
        for name in files:
            m = PROPERTIES.match(name)
            if not m:
                continue
            with open(os.path.join(folder, name), encoding="utf-8") as f:
                for line in f:
                    line = line.strip()
                    if not line or line[0] in "#!" or "=" not in line:
                        continue
                    keys[m.group(2)].add(line.split("=", 1)[0].strip())
    return keys


def languages_of(path):
    """The languages a source file serves: one for a language's own rules, else all."""
    m = re.match(r"(CZ|SK|DE)[A-Z]", os.path.basename(path))
    return (LANGUAGE_FILE[m.group(1)],) if m else LANGUAGES


def faults(sources, keys):
    """sources: (relative path, text) pairs. Yields 'file:line: key ... missing in ...' lines."""
    every = set().union(*keys.values())
    for rel, text in sources:
        wanted = languages_of(rel)
        for number, line in enumerate(text.splitlines(), 1):
            asked = set(m.group(1) for m in TEXT_CALL.finditer(line))
            asked |= set(m.group(1) for m in TEXT_CONSTANT.finditer(line))
            for m in LITERAL.finditer(line):
                key = m.group(1)
                if key in every:
                    lacking = [l for l in wanted if key not in keys[l]]
                elif key in asked and not any(k.startswith(key) for k in every):
                    lacking = list(wanted)
                else:
                    continue
                if lacking:
                    yield "%s:%d: text key \"%s\" missing in %s" % (rel, number, key, ", ".join(lacking))


def read_sources(root):
    for top in CODE_DIRS:
        for folder, _, files in os.walk(os.path.join(root, top)):
            rel_folder = os.path.relpath(folder, root).replace("\\", "/")
            if any(rel_folder == s or rel_folder.startswith(s + "/") for s in SKIP_DIRS):
                continue
            for name in sorted(files):
                if name.endswith((".h", ".cpp")):
                    with open(os.path.join(folder, name), encoding="utf-8") as f:
                        yield rel_folder + "/" + name, f.read()


def self_test():
    keys = {"cs": {"system_yes", "user_name", "game_x_hint1"}, "sk": {"system_yes", "user_name", "game_x_hint1"},
            "de": {"system_yes", "game_x_hint1"}}
    cases = [
        # (source, expected fault keys)
        ('auto t = getText(u"system_yes");', []),
        ('auto t = getText(u"system_no");', ["system_no"]),
        ('auto t = getText(String(u"system_no"));', ["system_no"]),
        ('dialog(text(u"user_logout_message"));', ["user_logout_message"]),
        ('static constexpr const char16_t* HINT_TEXT_KEY = u"game_missing_hint";', ["game_missing_hint"]),
        ('name(u"user_name");', ["user_name"]),                # a key, but not in German
        ('actor->setName(u"back_button");', []),              # no key, no text call: a name
        ('getText(String(u"game_x_hint") + level);', []),      # a prefix the code completes
        ('auto k = u"system_yes"; auto j = u"not_a_key";', []),
    ]
    ok = True
    for source, expected in cases:
        got = [re.search(r'"(.+?)"', line).group(1) for line in faults([("app/a.cpp", source)], keys)]
        if got != expected:
            print("self-test: %r gave %r, expected %r" % (source, got, expected))
            ok = False
    # One language's rules need only that language.
    if list(faults([("games/p/DEObjectDescriptor.cpp", 'getText(u"user_name");')], keys)) != [
            'games/p/DEObjectDescriptor.cpp:1: text key "user_name" missing in de']:
        print("self-test: a German file's key missing in German")
        ok = False
    if list(faults([("games/p/CZObjectDescriptor.cpp", 'getText(u"user_name");')], keys)):
        print("self-test: a Czech file's key asked in German")
        ok = False
    return ok


def main(argv):
    if argv[1:] == ["--self-test"]:
        return 0 if self_test() else 1
    if len(argv) != 3:
        print(__doc__)
        return 2
    keys = read_keys(os.path.join(argv[2], "text") if os.path.isdir(os.path.join(argv[2], "text")) else argv[2])
    if not all(keys.values()):
        print("no bundle texts under %s" % argv[2])
        return 1
    known = known_faults(argv[1])
    found = []
    for line in faults(read_sources(argv[1]), keys):
        words = [w for k, w in known if '"%s"' % k in line]
        if words:
            print("known: %s (%s)" % (line, words[0]))
        else:
            print(line)
            found.append(line)
    return 1 if found else 0


def known_faults(root):
    """The keys tests/walk/known_faults.txt lists as known ("text-key | <key> | <words>")."""
    out = []
    path = os.path.join(root, "tests", "walk", "known_faults.txt")
    if not os.path.exists(path):
        return out
    with open(path, encoding="utf-8") as f:
        for line in f:
            parts = [p.strip() for p in line.split("|")]
            if len(parts) >= 3 and parts[0] == "text-key":
                out.append((parts[1], parts[2]))
    return out


if __name__ == "__main__":
    sys.exit(main(sys.argv))
