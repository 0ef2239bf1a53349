#!/usr/bin/env python3
"""Writes the small PNG files the texture tests read (run from this folder)."""
import struct
import zlib


def png(path, width, height, rows, color_type=6):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    data = b"\x89PNG\r\n\x1a\n"
    data += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, color_type, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw))
    data += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


RED, GREEN, BLUE, WHITE = (255, 0, 0, 255), (0, 255, 0, 255), (0, 0, 255, 255), (255, 255, 255, 255)
# 2 x 2: red, green over blue, white (top row first).
quad = [RED + GREEN, BLUE + WHITE]
png("quad.png", 2, 2, quad)
# The same image under an upper-case pixel-dump suffix: it must still be decoded as an image.
png("quad.CIM", 2, 2, quad)
