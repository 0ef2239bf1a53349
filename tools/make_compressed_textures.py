#!/usr/bin/env python3
"""Writes the ETC1 and KTX test files of tests/data/graphics/compressed.

Pixel values follow one formula that the tests compute again:
  r = (x * 50 + level * 20) & 255, g = (y * 50 + face * 30) & 255,
  b = (face * 40 + level * 60 + 10) & 255, a = 255.
ETC1 blocks are seeded random bytes whose differential colours stay in range.
"""
import gzip
import os
import random
import struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "data", "graphics", "compressed")

GL_UNSIGNED_BYTE = 0x1401
GL_RGB = 0x1907
GL_RGBA = 0x1908
ETC1_RGB8_OES = 0x8D64
ETC2_RGB8 = 0x9274
IDENTIFIER = bytes([0xAB, 0x4B, 0x54, 0x58, 0x20, 0x31, 0x31, 0xBB, 0x0D, 0x0A, 0x1A, 0x0A])


def pad4(data):
    return data + b"\0" * ((4 - len(data) % 4) % 4)


def pixel(x, y, level, face):
    return ((x * 50 + level * 20) & 255, (y * 50 + face * 30) & 255, (face * 40 + level * 60 + 10) & 255, 255)


def raw_image(w, h, level, face, channels):
    rows = b""
    for y in range(h):
        row = b"".join(bytes(pixel(x, y, level, face)[:channels]) for x in range(w))
        rows += pad4(row)  # KTX rows are 4-byte aligned
    return rows


def etc1_blocks(count, rng):
    out = b""
    for _ in range(count):
        while True:
            block = bytes(rng.randrange(256) for _ in range(8))
            hi = struct.unpack(">I", block[:4])[0]
            if not hi & 2:
                break
            ok = True
            for c in range(3):
                v = (hi >> (27 - 8 * c)) & 31
                d = (hi >> (24 - 8 * c)) & 7
                if d >= 4:
                    d -= 8
                ok = ok and 0 <= v + d <= 31
            if ok:
                break
        out += block
    return out


def etc1_size(w, h):
    return ((w + 3) // 4) * ((h + 3) // 4) * 8


def ktx(endian, gl_type, type_size, gl_format, internal, base, width, height, depth, array_elements, faces,
        levels, images, kv=b"", trailer=b"", level_count=None):
    """images[level][face] -> bytes (unpadded image of one face)."""
    e = ">" if endian == "big" else "<"
    head = IDENTIFIER + struct.pack(e + "I", 0x04030201)
    stored_levels = levels if level_count is None else level_count
    head += struct.pack(e + "12I", gl_type, type_size, gl_format, internal, base, width, height, depth,
                        array_elements, faces, stored_levels, len(kv))
    body = kv
    for level in range(levels):
        size = len(images[level][0])
        body += struct.pack(e + "I", size)
        for face in range(faces):
            body += pad4(images[level][face])
    return head + body + trailer


def counted_gzip(payload):
    return gzip.compress(struct.pack(">i", len(payload)) + payload, mtime=0)


def write(name, data):
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)


def rgba_levels(w, h, levels, faces, channels=4):
    return [[raw_image(max(1, w >> l), max(1, h >> l), l, f, channels) for f in range(faces)] for l in range(levels)]


def main():
    os.makedirs(OUT, exist_ok=True)
    rng = random.Random(20261217)

    # ".etc1": gzip of a big-endian count, a PKM header, the blocks.
    pkm = b"PKM 10" + struct.pack(">5H", 0, 8, 8, 8, 8) + etc1_blocks(4, rng)
    write("blocks_8x8.etc1", counted_gzip(pkm))
    write("longer_than_count.etc1", gzip.compress(struct.pack(">i", len(pkm) - 8) + pkm, mtime=0))
    whole = counted_gzip(pkm)
    write("truncated.etc1", whole[: len(whole) // 2])

    kv = struct.pack(">I", 12) + b"KTXorient\0S=r,T=d\0"[:12]
    kv_le = struct.pack("<I", 12) + b"KTXorient\0S=r,T=d\0"[:12]
    rgba = rgba_levels(4, 4, 3, 1)
    write("rgba_be.ktx", ktx("big", GL_UNSIGNED_BYTE, 1, GL_RGBA, GL_RGBA, GL_RGBA, 4, 4, 0, 0, 1, 3, rgba,
                             kv=kv, trailer=b"junk after the last level"))
    le = ktx("little", GL_UNSIGNED_BYTE, 1, GL_RGBA, GL_RGBA, GL_RGBA, 4, 4, 0, 0, 1, 3, rgba, kv=kv_le)
    write("rgba_le.ktx", le)
    write("rgba_le.zktx", counted_gzip(le))
    rgb = rgba_levels(3, 3, 1, 1, channels=3)
    write("rgb_3x3_be.zktx", counted_gzip(ktx("big", GL_UNSIGNED_BYTE, 1, GL_RGB, GL_RGB, GL_RGB, 3, 3, 0, 0, 1, 1,
                                              rgb)))
    write("no_levels.ktx", ktx("big", GL_UNSIGNED_BYTE, 1, GL_RGBA, GL_RGBA, GL_RGBA, 4, 4, 0, 0, 1, 1,
                               rgba_levels(4, 4, 1, 1), level_count=0))

    etc = [[etc1_blocks(etc1_size(max(1, 8 >> l), max(1, 8 >> l)) // 8, rng)] for l in range(4)]
    write("etc1_8x8.ktx", ktx("little", 0, 1, 0, ETC1_RGB8_OES, GL_RGB, 8, 8, 0, 0, 1, 4, etc))
    cube = rgba_levels(2, 2, 2, 6)
    write("cube_rgba.ktx", ktx("little", GL_UNSIGNED_BYTE, 1, GL_RGBA, GL_RGBA, GL_RGBA, 2, 2, 0, 0, 6, 2, cube))
    cube_etc = [[etc1_blocks(1, rng) for _ in range(6)]]
    write("cube_etc1.ktx", ktx("big", 0, 1, 0, ETC1_RGB8_OES, GL_RGB, 4, 4, 0, 0, 6, 1, cube_etc))
    # Image size 6: each face padded to 8 bytes.
    six = [[bytes([f] * 6) for f in range(6)]]
    write("cube_image6.ktx", ktx("little", 0, 1, 0, ETC2_RGB8, GL_RGB, 4, 4, 0, 0, 6, 1, six))

    # More levels than a 32-bit side can halve through.
    write("many_levels.ktx", ktx("little", 0, 1, 0, ETC2_RGB8, GL_RGB, 4, 4, 0, 0, 1, 40, [[b""]] * 40))

    one = rgba_levels(4, 4, 1, 1)
    bad = bytearray(ktx("big", GL_UNSIGNED_BYTE, 1, GL_RGBA, GL_RGBA, GL_RGBA, 4, 4, 0, 0, 1, 1, one))
    bad[5] = ord("2")
    write("bad_identifier.ktx", bytes(bad))
    bad = bytearray(ktx("big", GL_UNSIGNED_BYTE, 1, GL_RGBA, GL_RGBA, GL_RGBA, 4, 4, 0, 0, 1, 1, one))
    bad[12:16] = struct.pack(">I", 0x01020403)
    write("bad_endianness.ktx", bytes(bad))
    write("bad_identifier.zktx", counted_gzip(bytes(bad[:5]) + b"2" + bytes(bad[6:])))
    full = ktx("big", GL_UNSIGNED_BYTE, 1, GL_RGBA, GL_RGBA, GL_RGBA, 4, 4, 0, 0, 1, 1, one)
    write("truncated_levels.ktx", full[:-10])
    write("header_only.ktx", full[:40])

    # Kinds the upload refuses.
    def rgba_file(name, w, h, d, arrays, faces, gl_type=GL_UNSIGNED_BYTE, gl_format=GL_RGBA):
        write(name, ktx("big", gl_type, 1, gl_format, GL_RGBA, GL_RGBA, w, h, d, arrays, faces, 1,
                        [[bytes(16) for _ in range(faces)]]))
    rgba_file("one_d.ktx", 4, 0, 0, 0, 1)
    rgba_file("three_d.ktx", 2, 2, 2, 0, 1)
    rgba_file("array_2d.ktx", 2, 2, 0, 2, 1)
    rgba_file("cube_array.ktx", 2, 2, 0, 2, 6)
    rgba_file("cube_3d.ktx", 2, 2, 2, 0, 6)
    rgba_file("three_faces.ktx", 2, 2, 0, 0, 3)
    rgba_file("type_without_format.ktx", 2, 2, 0, 0, 1, gl_format=0)
    # An uncompressed level whose image is shorter than its size needs.
    write("short_image.ktx", ktx("big", GL_UNSIGNED_BYTE, 1, GL_RGBA, GL_RGBA, GL_RGBA, 64, 64, 0, 0, 1, 1,
                                 [[bytes(16)]]))


if __name__ == "__main__":
    main()
