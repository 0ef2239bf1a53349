#!/usr/bin/env python3
"""Reads the pursuit maps out of an unpacked pack with Pillow, apart from the engine, and
cuts each into the pieces of every grid size: every piece shows which way is up: its
tops (roofs and tree crowns) rest on its bottoms (walls and trunks) far more often than
the other way round, so that a turned piece looks turned. Most pieces must show it (a
landmark or the road may cover one).

Usage: check_pursuit_maps.py DIR MAPS COLUMNS TOPS BOTTOMS
  MAPS: comma-separated file names under game/pursuit/; COLUMNS: comma-separated grid
  sizes; TOPS, BOTTOMS: comma-separated RRGGBB colours.
Prints "ok" and exits 0, or prints each fault and exits 1.
"""
import os
import sys

from PIL import Image

MIN_EDGE = 8     # pixels of tops resting on bottoms in a piece
UPRIGHT = 4      # how many times more of them than of bottoms resting on tops
MIN_SHARE = 0.85


def colours(text):
    return {tuple(int(c[i:i + 2], 16) for i in (0, 2, 4)) for c in text.split(",")}


def main():
    folder, maps, columns, tops, bottoms = sys.argv[1:6]
    tops, bottoms = colours(tops), colours(bottoms)
    faults = []
    for name in maps.split(","):
        img = Image.open(os.path.join(folder, "game", "pursuit", name)).convert("RGB")
        side = img.width
        px = img.load()
        for c in (int(v) for v in columns.split(",")):
            piece = side // c
            shown = checked = 0
            for gy in range(c):
                for gx in range(c):
                    up = down = 0
                    for y in range(gy * piece, (gy + 1) * piece - 1):
                        for x in range(gx * piece, (gx + 1) * piece):
                            a, b = px[x, y], px[x, y + 1]
                            up += a in tops and b in bottoms
                            down += a in bottoms and b in tops
                    if up + down >= MIN_EDGE:
                        checked += 1
                    if up >= MIN_EDGE and up >= UPRIGHT * down:
                        shown += 1
            total = c * c
            if shown < MIN_SHARE * total:
                faults.append("%s in %dx%d: %d of %d pieces show which way is up (%d had tops on bottoms)" %
                              (name, c, c, shown, total, checked))
    for f in faults:
        print(f)
    if not faults:
        print("ok")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
