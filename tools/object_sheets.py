#!/usr/bin/env python3
"""One sheet a game of the generated pack: every region of the game's atlases, cut from
its page, with its name under it, so that what each picture shows can be checked by eye
against its name.

    tools/object_sheets.py PACK.zip FOLDER    writes FOLDER/sheet_<game>.png
"""
import os
import subprocess
import sys
import tempfile
import zipfile


def regions(text):
    """(page, name, x, y, w, h) of every region of an atlas's text."""
    page, name, out = None, None, []
    for line in text.splitlines():
        if not line.strip():
            page = None
            continue
        if not line.startswith(" ") and line.endswith(".png"):
            page = line.strip()
        elif not line.startswith(" ") and ":" not in line:
            name = line.strip()
        elif line.strip().startswith("bounds:") and page and name:
            x, y, w, h = (int(v) for v in line.split(":", 1)[1].split(","))
            out.append((page, name, x, y, w, h))
    return out


def main(pack, folder):
    os.makedirs(folder, exist_ok=True)
    with zipfile.ZipFile(pack) as z, tempfile.TemporaryDirectory() as tmp:
        games = {}
        for entry in sorted(z.namelist()):
            parts = entry.split("/")
            if len(parts) == 3 and parts[0] == "game" and entry.endswith(".atlas"):
                games.setdefault(parts[1], []).append(entry)
        for game, atlases in sorted(games.items()):
            args, n = [], 0
            for atlas in atlases:
                base = os.path.dirname(atlas)
                for page, name, x, y, w, h in regions(z.read(atlas).decode("utf-8")):
                    source = os.path.join(tmp, f"page_{game}_{page}")
                    if not os.path.exists(source):
                        with open(source, "wb") as f:
                            f.write(z.read(f"{base}/{page}"))
                    cut = os.path.join(tmp, f"{game}_{n:04d}.png")
                    n += 1
                    subprocess.run(["convert", source, "-crop", f"{w}x{h}+{x}+{y}", "+repage", cut], check=True)
                    label = "/".join(name.split("/")[-2:])
                    args += ["-label", label, cut]
            if not args:
                continue
            subprocess.run(["montage", "-depth", "8", "-font", "DejaVu-Sans", "-pointsize", "9", "-background", "#d8d8d8",
                            "-geometry", "112x112+8+4", "-tile", "10x", *args,
                            os.path.join(folder, f"sheet_{game}.png")], check=True)
            print(f"sheet_{game}.png: {n} regions")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
