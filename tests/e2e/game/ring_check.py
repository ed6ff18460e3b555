#!/usr/bin/env python3
"""Reads ring.png (the main screen at 540 x 960) and checks the progress ring's arc: at the middle of each
quarter of the ring, clockwise from the top, the arc's colour shows exactly where the quarter is done.

The share done is the ring's own percentage (ring.json, a dump taken with the picture).

Usage: ring_check.py RUN_FOLDER
"""
import json
import math
import os
import struct
import sys
import zlib

CENTRE = (270.0, 250.0)  # the ring's centre in the picture, pixels from the top left
RADIUS = 95.0            # the middle of the ring's band


def read_png(path):
    """The pixels of an 8-bit RGB or RGBA PNG as rows of (r, g, b)."""
    with open(path, "rb") as f:
        data = f.read()
    pos, chunks = 8, []
    width = height = channels = 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), "8-bit RGB or RGBA expected"
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            chunks.append(body)
        pos += 12 + length
    raw = zlib.decompress(b"".join(chunks))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        kind, row = line[0], bytearray(line[1:])
        for x in range(stride):
            a = row[x - channels] if x >= channels else 0
            b = previous[x]
            c = previous[x - channels] if x >= channels else 0
            if kind == 1:
                row[x] = (row[x] + a) & 255
            elif kind == 2:
                row[x] = (row[x] + b) & 255
            elif kind == 3:
                row[x] = (row[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[x] = (row[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(row[x:x + 3]) for x in range(0, stride, channels)])
        previous = row
    return rows


def main():
    folder = sys.argv[1]
    with open(os.path.join(folder, "ring.json"), encoding="utf-8") as f:
        objects = {o["path"]: o for o in json.load(f)["objects"]}
    percent = float(objects["Canvas/main/ProgressRing/PercentText"]["text"].rstrip("%"))
    rows = read_png(os.path.join(folder, "ring.png"))
    faults = []
    for quarter in range(4):
        angle = math.radians(45 + 90 * quarter)
        x = int(round(CENTRE[0] + RADIUS * math.sin(angle)))
        y = int(round(CENTRE[1] - RADIUS * math.cos(angle)))
        r, g, b = rows[y][x]
        filled = g > 150 and r < 120  # the primary teal, not the pale track
        wanted = percent >= 25 * (quarter + 1)
        if filled != wanted:
            faults.append("at %d%% the quarter %d (pixel %d,%d: %s) is %s" %
                          (percent, quarter + 1, x, y, (r, g, b), "filled" if filled else "empty"))
    for fault in faults:
        print("ring: " + fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
