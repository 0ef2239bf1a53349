#!/usr/bin/env python3
"""Reads the runes game's pictures out of an unpacked pack with Pillow, apart from the
engine: every rune of the mirror pool differs from its mirror image (alpha masks), the
runes of a look-alike group share their mark, rune corners are transparent, the time
bar's fill and frame have the sizes the code draws with, and while the bonus light is on
the bonus's faint runes (black at a fifth) stand out from the cave it lights.

Usage: check_runes_pack.py DIR MIRROR GROUPS FILL FRAME
  MIRROR: comma-separated rune numbers; GROUPS: groups joined by ';' of comma lists;
  FILL, FRAME: WxH of the time bar's regions.
Prints "ok" and exits 0, or prints each fault and exits 1.
"""
import os
import sys

from PIL import Image, ImageOps, ImageStat

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from pack_atlas import read_atlas  # noqa: E402

# The bonus runes are black at alpha 0.2: they darken what is under them by a fifth.
BONUS_RUNE_ALPHA = 0.2
MIN_BONUS_CONTRAST = 30  # of 255, between a lit rune and the lit cave


def main():
    folder, mirror, groups, fill, frame = sys.argv[1:6]
    atlas_path = os.path.join(folder, "game", "runes", "runes.atlas")
    regions = read_atlas(atlas_path)
    pages = {}
    faults = []

    def picture(name):
        page, x, y, w, h = regions[name]
        if page not in pages:
            pages[page] = Image.open(os.path.join(os.path.dirname(atlas_path), page)).convert("RGBA")
        return pages[page].crop((x, y, x + w, y + h))

    def mask(img):
        return img.getchannel("A").point(lambda a: 255 if a > 127 else 0)

    for n in (int(v) for v in mirror.split(",")):
        m = mask(picture("gfx/runes/%d" % n))
        if m.tobytes() == ImageOps.mirror(m).tobytes():
            faults.append("rune %d looks like its mirror image" % n)
    for n in range(1, 50):
        img = picture("gfx/runes/%d" % n)
        w, h = img.size
        for cx, cy in ((0, 0), (w - 1, 0), (0, h - 1), (w - 1, h - 1)):
            if img.getpixel((cx, cy))[3] != 0:
                faults.append("rune %d has an opaque corner" % n)
    for group in groups.split(";"):
        members = [int(v) for v in group.split(",")]
        # The mark stands in the top rows of the picture (the pixmap's last rows).
        marks = set()
        for n in members:
            img = mask(picture("gfx/runes/%d" % n))
            w, h = img.size
            marks.add(img.crop((0, h - 16, w, h)).tobytes())
        if len(marks) != 1:
            faults.append("group %s has %d different marks" % (group, len(marks)))
    for name, size in (("gfx/time-bar-bg-white", fill), ("gfx/time-bar-fg", frame)):
        w, h = (int(v) for v in size.split("x"))
        if regions[name][3:] != (w, h):
            faults.append("%s is %s, not %dx%d" % (name, regions[name][3:], w, h))
    fw, fh = (int(v) for v in fill.split("x"))
    gw, gh = (int(v) for v in frame.split("x"))
    if (gw - fw) % 2 or (gh - fh) % 2:
        faults.append("the fill is not centred in the frame by whole pixels")
    white = picture("gfx/time-bar-bg-white")
    if white.getextrema()[:3] != ((255, 255), (255, 255), (255, 255)):
        faults.append("the time bar's fill is not plain white")
    bonus_atlas = os.path.join(folder, "game", "runes", "bonus.atlas")
    bonus = read_atlas(bonus_atlas)["background"]
    cave = Image.open(os.path.join(os.path.dirname(bonus_atlas), bonus[0])).convert("RGBA").crop(
        (bonus[1], bonus[2], bonus[1] + bonus[3], bonus[2] + bonus[4]))
    lit = cave.copy()
    lit.alpha_composite(picture("gfx/background-bonus-light").resize(cave.size))
    lightness = ImageStat.Stat(lit.convert("L")).mean[0]
    if lightness * BONUS_RUNE_ALPHA < MIN_BONUS_CONTRAST:
        faults.append("a bonus rune in the light stands %.0f of 255 from the cave" % (lightness * BONUS_RUNE_ALPHA))
    for f in faults:
        print(f)
    if not faults:
        print("ok")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
