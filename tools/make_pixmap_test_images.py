#!/usr/bin/python3
"""Writes the small images the pixmap tests decode, each with a reference decode.

For every image NAME.EXT it writes NAME.raw, the pixels as the Python imaging
library decodes them (8-bit channels, rows top to bottom), and one line
"FILE WIDTH HEIGHT CHANNELS" in manifest.txt. Run from anywhere:
    /usr/bin/python3 tools/make_pixmap_test_images.py  (the system Python, which has python3-pil)
"""
import os

from PIL import Image

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "data", "graphics", "pixmap")


def pattern(w, h, channels):
    # Distinct values in every channel, so a swapped channel or row shows.
    px = []
    for y in range(h):
        for x in range(w):
            v = [(x * 37 + y * 71 + c * 53 + 11) % 256 for c in range(channels)]
            px.append(tuple(v) if channels > 1 else v[0])
    return px


def smooth(w, h):
    # Lossy formats need smooth content for a stable comparison between decoders.
    return [((x * 255) // (w - 1), (y * 255) // (h - 1), ((x + y) * 255) // (w + h - 2))
            for y in range(h) for x in range(w)]


def main():
    os.makedirs(OUT, exist_ok=True)
    manifest = []

    def save(name, img, **opts):
        path = os.path.join(OUT, name)
        img.save(path, **opts)
        ref = Image.open(path)
        ref.load()
        if ref.mode == "P":
            ref = ref.convert("RGBA" if "transparency" in ref.info else "RGB")
        stem = os.path.splitext(name)[0]
        with open(os.path.join(OUT, stem + ".raw"), "wb") as f:
            f.write(ref.tobytes())
        manifest.append(f"{name} {ref.width} {ref.height} {len(ref.getbands())}")

    for mode, channels in (("L", 1), ("LA", 2), ("RGB", 3), ("RGBA", 4)):
        img = Image.new(mode, (5, 3))
        img.putdata(pattern(5, 3, channels))
        save(f"{mode.lower()}.png", img)

    pal = Image.new("RGB", (4, 4))
    pal.putdata([(255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 255)] * 4)
    save("palette.png", pal.convert("P", palette=Image.ADAPTIVE, colors=4))

    photo = Image.new("RGB", (16, 12))
    photo.putdata(smooth(16, 12))
    save("photo.jpg", photo, quality=95, subsampling=0)
    grey = photo.convert("L")
    save("grey.jpg", grey, quality=95)

    with open(os.path.join(OUT, "rgba.png"), "rb") as f:
        data = f.read()
    with open(os.path.join(OUT, "truncated.png"), "wb") as f:
        f.write(data[: len(data) // 2])

    with open(os.path.join(OUT, "manifest.txt"), "w") as f:
        f.write("\n".join(manifest) + "\n")


if __name__ == "__main__":
    main()
