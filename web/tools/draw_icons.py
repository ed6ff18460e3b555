#!/usr/bin/env python3
"""Draws the web app's icons: a three-by-three board of letter tiles on the game's night blue, with a
traced word lit across the middle row. The "any" icons fill most of the square; the "maskable" ones keep
the whole board inside the safe zone (the centred circle of 40 % of the size in radius that every mask
keeps), with the background to the edges. Pure Python (zlib PNG), so the build needs no image library."""
import math
import os
import struct
import sys
import zlib

BACKGROUND = (0x1F, 0x2A, 0x44)
TILE = (0xF3, 0xE9, 0xD2)
LIT = (0xF2, 0xA6, 0x3B)
LINE = (0xFF, 0xFF, 0xFF)


def rounded_rect_distance(x, y, cx, cy, half, radius):
    """Signed distance (pixels) from a point to a rounded square centred on (cx, cy)."""
    qx = abs(x - cx) - (half - radius)
    qy = abs(y - cy) - (half - radius)
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - radius


def segment_distance(x, y, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - ax - t * dx, y - ay - t * dy)


def blend(base, colour, coverage):
    return tuple(b + (c - b) * coverage for b, c in zip(base, colour))


# The board's farthest point from the centre, in 512ths: a tile's rounded corner (centre 120 off on both
# axes, half side 52, radius 14).
BOARD_REACH = math.hypot(120 + 52 - 14, 120 + 52 - 14) + 14
SAFE_RADIUS = 0.4 * 512


def draw(size, maskable):
    # Maskable: the board scaled about the centre until its corners lie inside the safe circle.
    s = size / 512.0 * (min(1.0, SAFE_RADIUS / BOARD_REACH) if maskable else 1.0)
    mid = size / 2.0
    cell = 120 * s
    half = 52 * s
    radius = 14 * s
    centres = [mid + (i - 1) * cell for i in range(3)]
    stroke = 10 * s
    rows = []
    for py in range(size):
        y = py + 0.5
        row = bytearray([0])
        for px in range(size):
            x = px + 0.5
            colour = BACKGROUND
            # The nearest tile decides the pixel: tiles never overlap.
            cx = min(centres, key=lambda c: abs(c - x))
            cy = min(centres, key=lambda c: abs(c - y))
            d = rounded_rect_distance(x, y, cx, cy, half, radius)
            coverage = max(0.0, min(1.0, 0.5 - d))
            if coverage > 0.0:
                lit = abs(cy - centres[1]) < 1e-6
                colour = blend(colour, LIT if lit else TILE, coverage)
            d = segment_distance(x, y, centres[0], centres[1], centres[2], centres[1]) - stroke / 2
            coverage = max(0.0, min(1.0, 0.5 - d))
            if coverage > 0.0:
                colour = blend(colour, LINE, coverage * 0.9)
            row.extend(int(round(c)) for c in colour)
        rows.append(bytes(row))
    raw = b"".join(rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for size in (192, 512):
        for maskable in (False, True):
            path = os.path.join(out, f"icon-{'maskable-' if maskable else ''}{size}.png")
            with open(path + ".tmp", "wb") as f:
                f.write(draw(size, maskable))
            os.replace(path + ".tmp", path)


if __name__ == "__main__":
    main()
