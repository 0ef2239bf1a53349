#!/usr/bin/env python3
"""Reads the memory game's pictures out of an unpacked pack with Pillow, apart from the
engine: every object's visible part is large enough to be told apart in the room, no
two objects of one room look alike (their pictures over the wall's white, shrunk to
24 x 24, differ by a mean of at least MIN_DIFFERENCE a channel), and every raised spot of a room stands on something (a shelf darker than the wall under the
spot's middle than the wall a little above, where another shelf may cross one probe).

Usage: check_memory_pack.py DIR MIN_SIDE ROOMS SPOTS
  ROOMS: ';'-separated rooms, each the comma-separated region names of its objects;
  SPOTS: ';'-separated difficulty:x:y:side, in scene units (1000 across the room, y from
  the inner bottom, which lies 257 above the room's lower edge).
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
    folder, min_side, rooms_of_objects, spots = sys.argv[1:5]
    min_side = int(min_side)
    base = os.path.join(folder, "game", "memory")
    regions = {}
    for atlas in ("memory", "easy", "medium", "hard", "bonus"):
        regions.update({(atlas, k): v for k, v in read_atlas(os.path.join(base, atlas + ".atlas"), page_paths=True).items()})
    pages = {}
    faults = []

    def picture(atlas, name):
        page, x, y, w, h = regions[(atlas, name)]
        if page not in pages:
            pages[page] = Image.open(page).convert("RGBA")
        return pages[page].crop((x, y, x + w, y + h))

    def look(name):
        img = picture("memory", name)
        white = Image.new("RGBA", img.size, (255, 255, 255, 255))
        white.alpha_composite(img)
        return white.convert("RGB").resize((24, 24), Image.BILINEAR)

    for room in rooms_of_objects.split(";"):
        names = room.split(",")
        looks = {n: look(n) for n in names}
        for a, b in itertools.combinations(names, 2):
            difference = sum(ImageStat.Stat(ImageChops.difference(looks[a], looks[b])).mean) / 3
            if difference < MIN_DIFFERENCE:
                faults.append("%s and %s look alike (%.1f)" % (a, b, difference))
    for name in rooms_of_objects.replace(";", ",").split(","):
        box = picture("memory", name).getchannel("A").point(lambda a: 255 if a > 127 else 0).getbbox()
        side = max(box[2] - box[0], box[3] - box[1]) if box else 0
        if side < min_side:
            faults.append("%s shows only %d pixels across" % (name, side))

    def luminance(p):
        return 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]

    rooms = {}
    for spot in spots.split(";"):
        difficulty, x, y, side = spot.split(":")
        x, y, side = float(x), float(y), float(side)
        if difficulty not in rooms:
            rooms[difficulty] = picture(difficulty, "gfx/%s/background" % difficulty)
        room = rooms[difficulty]
        w, h = room.size
        px = min(w - 1, int((x + side / 2) / 1000 * w))

        def row(units):
            return min(h - 1, max(0, int((1 - (units + 257) / 1000) * h)))

        under = luminance(room.getpixel((px, row(y - 5))))
        wall = max(luminance(room.getpixel((px, row(y + above)))) for above in (25, 40, 55))
        if under > 0.75 * wall:
            faults.append("the %s spot at %d,%d stands on nothing" % (difficulty, x, y))
    for f in faults:
        print(f)
    if not faults:
        print("ok")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
