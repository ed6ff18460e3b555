#!/usr/bin/env python3
"""Checks the focus ring in the screenshot that keyboard.txt took: it is drawn around the focused object
of the dump taken with it, and on every side some of its pixels stand out at least 3:1 against the
object's edge and some against what lies beyond the ring.

Usage: keyboard_check.py RUN_FOLDER
"""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resilience"))
from walk import read_png  # noqa: E402  the automation driver's PNGs, read by the walk's own reader


def luminance(rgb):
    def linear(v):
        v /= 255.0
        return v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(v) for v in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def main():
    folder = sys.argv[1]
    with open(os.path.join(folder, "ring.json"), encoding="utf-8") as f:
        focused = [o for o in json.load(f)["objects"] if o.get("focused")]
    if len(focused) != 1:
        sys.exit(f"ring.json: {len(focused)} focused objects, not one")
    x, y, w, h = focused[0]["rect"]
    width, height, rows = read_png(os.path.join(folder, "ring.png"))

    def pixel(px, py_up):
        row = rows[height - 1 - int(py_up)]
        return tuple(row[int(px) * 4:int(px) * 4 + 3])

    # From the object's edge outwards along the middle of each side: inside, the ring's pixels, beyond.
    cx, cy = x + w / 2, y + h / 2
    sides = {
        "left": [pixel(x - d, cy) for d in range(-2, 10)],
        "right": [pixel(x + w - 1 + d, cy) for d in range(-2, 10)],
        "bottom": [pixel(cx, y - d) for d in range(-2, 10)],
        "top": [pixel(cx, y + h - 1 + d) for d in range(-2, 10)],
    }
    faults = []
    for side, line in sides.items():
        inside, beyond, ring = line[0], line[-1], line[3:7]
        for name, against in (("the object", inside), ("the outside", beyond)):
            if max(contrast(p, against) for p in ring) < 3.0:
                faults.append(f"{side}: no ring pixel stands out 3:1 against {name} ({line})")
    if faults:
        sys.exit("focus ring of " + focused[0]["path"] + ":\n" + "\n".join(faults))
    print("focus ring of", focused[0]["path"], "stands out on every side")


if __name__ == "__main__":
    main()
