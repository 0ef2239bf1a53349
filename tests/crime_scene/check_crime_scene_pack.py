#!/usr/bin/env python3
"""Reads the crime scene's object pictures out of an unpacked pack with Pillow, apart
from the engine: on every level no two objects look alike (their pictures over white,
shrunk to 24 x 24, differ by a mean of at least MIN_DIFFERENCE a channel), so the child
who heard a sound finds the one thing that made it.

Usage: check_crime_scene_pack.py DIR LEVELS
  LEVELS: ';'-separated levels, each atlas:name,name,... (the atlas's file name under
  game/crimescene/ and the region names of the level's objects).
Prints "ok" and exits 0, or prints each fault and exits 1.
"""
import itertools
import os
import sys

from PIL import Image, ImageChops, ImageStat

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from pack_atlas import read_atlas  # noqa: E402


MIN_DIFFERENCE = 8


def main():
    folder, levels = sys.argv[1:3]
    atlases, pages, faults = {}, {}, []

    def look(atlas, name):
        if atlas not in atlases:
            atlases[atlas] = read_atlas(os.path.join(folder, "game", "crimescene", atlas), page_paths=True)
        page, x, y, w, h = atlases[atlas][name]
        if page not in pages:
            pages[page] = Image.open(page).convert("RGBA")
        img = pages[page].crop((x, y, x + w, y + h))
        white = Image.new("RGBA", img.size, (255, 255, 255, 255))
        white.alpha_composite(img)
        return white.convert("RGB").resize((24, 24), Image.BILINEAR)

    for level in levels.split(";"):
        atlas, names = level.split(":")
        names = names.split(",")
        looks = {n: look(atlas, n) for n in names}
        for a, b in itertools.combinations(names, 2):
            difference = sum(ImageStat.Stat(ImageChops.difference(looks[a], looks[b])).mean) / 3
            if difference < MIN_DIFFERENCE:
                faults.append("%s and %s look alike on one level (%.1f)" % (a, b, difference))
    for f in faults:
        print(f)
    if not faults:
        print("ok")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
