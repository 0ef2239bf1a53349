#!/usr/bin/env python3
"""Reads the shooting range's pictures out of an unpacked pack with Pillow, apart from
the engine: flower corners are transparent, the bonus pictures that the bonus pack
shows mirrored differ from their mirror images in half their shape, the watch's dial
is opaque under the hand's pivot, and the wheel shows something in its lower-left
quarter (the part that stays on screen).

Usage: check_shooting_pack.py DIR LOPSIDED PIVOT_X PIVOT_Y
  LOPSIDED: comma-separated bonus picture numbers; PIVOT: the hand's pivot in the dial,
  y up from the dial's bottom.
Prints "ok" and exits 0, or prints each fault and exits 1.
"""
import os
import sys

from PIL import Image, ImageOps

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from pack_atlas import read_atlas  # noqa: E402

# The share of a lopsided flower's shape and its mirror image's that only one of them
# covers: enough that the two are told apart at a glance, not by a leaf's tip.
MIN_MIRROR_APART = 0.5


def main():
    folder, lopsided, px, py = sys.argv[1], sys.argv[2], float(sys.argv[3]), float(sys.argv[4])
    atlas = os.path.join(folder, "game", "shootingrange", "shootingrange.atlas")
    regions = read_atlas(atlas)
    pages, faults = {}, []

    def picture(name):
        page, x, y, w, h = regions[name]
        if page not in pages:
            pages[page] = Image.open(os.path.join(os.path.dirname(atlas), page)).convert("RGBA")
        return pages[page].crop((x, y, x + w, y + h))

    flowers = [n for n in regions if n.startswith("gfx/flowers/")]
    if len(flowers) < 34:
        faults.append("only %d flower pictures" % len(flowers))
    for name in flowers:
        img = picture(name)
        w, h = img.size
        for c in ((0, 0), (w - 1, 0), (0, h - 1), (w - 1, h - 1)):
            if img.getpixel(c)[3] != 0:
                faults.append("%s has an opaque corner" % name)
    for n in (int(v) for v in lopsided.split(",")):
        m = picture("gfx/flowers/bonus/%d" % n).getchannel("A").point(lambda a: 255 if a > 127 else 0)
        mirrored = ImageOps.mirror(m)
        union = sum(1 for a, b in zip(m.getdata(), mirrored.getdata()) if a or b)
        apart = sum(1 for a, b in zip(m.getdata(), mirrored.getdata()) if (a > 0) != (b > 0))
        if apart < MIN_MIRROR_APART * max(1, union):
            faults.append("bonus flower %d looks like its mirror image (%d of %d pixels apart)" % (n, apart, union))
    dial = picture("gfx/watch")
    if dial.getpixel((int(px), dial.size[1] - 1 - int(py)))[3] == 0:
        faults.append("the dial is transparent under the hand's pivot")
    wheel = picture("gfx/carousel")
    w, h = wheel.size
    quarter = wheel.crop((0, h // 2, w // 2, h)).getchannel("A")
    if quarter.getextrema()[1] == 0:
        faults.append("the wheel's lower-left quarter is empty")
    for f in faults:
        print(f)
    if not faults:
        print("ok")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
