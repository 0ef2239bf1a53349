#!/usr/bin/env python3
"""Every sound the code names is in the sample pack or the bundle.

A sound the code plays but the pack lacks is silence where a child expects a sound (the
robbery's result dialog was silent so). The code names its sounds as literals ending in
.mp3, relative to the folder of the screen or game that plays them, whose loaders flatten
the folders into dots ("common/alarm.mp3" is game/robbery/common.alarm.mp3), or as paths
of the bundle ("sfx/button_clicked.mp3"). A literal passes when some sound of the bundle
or of every language's pack ends with it, in either form.

Usage: check_sound_paths.py <source root> <generated assets folder>
       check_sound_paths.py --self-test
"""
import re
import sys
import zipfile
from pathlib import Path

FOLDERS = ("app", "games")
LITERAL = re.compile(r'u?"([A-Za-z0-9_./-]+\.mp3)"')


def literals(root):
    """(file:line, literal) for each sound literal of the code."""
    for folder in FOLDERS:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".cpp", ".h") or "Manifest" in path.name:
                continue
            for n, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
                if line.lstrip().startswith("//"):
                    continue
                for m in LITERAL.finditer(line):
                    yield f"{path.relative_to(root)}:{n}", m.group(1)


def missing(named, sounds):
    """The named literals no sound ends with, as is or with its folders flattened."""
    out = []
    for where, literal in named:
        bare = literal.lstrip("/")
        flat = bare.replace("/", ".")
        # As it stands below a folder, or flattened below a folder or after a prefix the
        # code joins on ("bonus" + "/sfx/bag.mp3" is game/attention/bonus.sfx.bag.mp3).
        if not any(s == bare or s.endswith("/" + bare) or s == flat or s.endswith(("/" + flat, "." + flat))
                   for s in sounds):
            out.append((where, literal))
    return out


def pack_sounds(assets):
    """The sounds of the bundle, and those every language's pack holds."""
    bundle = assets / "bundle"
    sounds = {str(p.relative_to(bundle)) for p in bundle.rglob("*.mp3")}
    packs = sorted((bundle / "download").glob("*.zip"))
    if not packs:
        raise SystemExit(f"no packs in {bundle / 'download'}")
    common = None
    for pack in packs:
        with zipfile.ZipFile(pack) as z:
            names = {n for n in z.namelist() if n.endswith(".mp3")}
        common = names if common is None else common & names
    return sounds | common


CASES = [
    # (what, literal, sounds, found missing)
    ("a flattened game sound", "common/alarm.mp3", {"game/robbery/common.alarm.mp3"}, False),
    ("a bundle path as it stands", "sfx/button_clicked.mp3", {"sfx/button_clicked.mp3"}, False),
    ("a result jingle the pack lacks", "common/result_0.mp3", {"game/safe/common.sfx.result_0.mp3"}, True),
    ("a name that only ends like one", "alarm.mp3", {"game/robbery/common.xalarm.mp3"}, True),
    ("after a prefix the code joins on", "/sfx/bag.mp3", {"game/attention/bonus.sfx.bag.mp3"}, False),
]


def self_test():
    failed = 0
    for what, literal, sounds, expected in CASES:
        got = bool(missing([("x", literal)], sounds))
        if got != expected:
            failed += 1
            print(f"{what}: missing={got}, expected {expected}")
    print(f"{len(CASES) - failed} of {len(CASES)} cases pass")
    return 1 if failed else 0


def main():
    if sys.argv[1:] == ["--self-test"]:
        return self_test()
    root, assets = Path(sys.argv[1]), Path(sys.argv[2])
    bad = missing(literals(root), pack_sounds(assets))
    for where, literal in bad:
        print(f"{where}: {literal} is in no pack and not in the bundle")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
