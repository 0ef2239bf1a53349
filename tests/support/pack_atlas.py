"""The pack's atlas files as the pack checks read them, apart from the engine: a
region's page, x, y, width and height by its name."""
import os


def read_atlas(path, page_paths=False):
    """Regions of the atlas file at path: name -> (page, x, y, w, h), the page as the
    file names it, or with page_paths the page file's path beside the atlas."""
    regions, page, name = {}, None, None
    with open(path, encoding="utf-8") as f:
        for line in (l.rstrip("\n") for l in f):
            if not line.strip():
                page = None
            elif page is None and not line.startswith(" ") and ":" not in line:
                page = os.path.join(os.path.dirname(path), line) if page_paths else line
            elif not line.startswith(" ") and ":" not in line:
                name = line
            elif line.startswith("  bounds:") and name:
                x, y, w, h = (int(v) for v in line.split(":")[1].split(","))
                regions[name] = (page, x, y, w, h)
    return regions
