#!/usr/bin/env python3
"""The walk's checks find low contrast against what is really beneath a text, and small controls."""

import os
import struct
import sys
import tempfile
import unittest
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from plays import Dump  # noqa: E402
from walk import Screen, contrast, read_png  # noqa: E402


def obj(path, rect, components, color=None, text=None, size=None, active=True):
    o = {"path": path, "active": active, "activeSelf": active, "rect": rect, "text": text,
         "components": ["RectTransform"] + components}
    if color is not None:
        o["textColor" if "Text" in components else "color"] = color
    if size is not None:
        o["fontSize"] = size
    return o


# A 540 x 960 screen: half the reference size, so 1 screen px is 2 reference px.
def screen(*objects, shot=None):
    root = obj("Canvas", [0, 0, 540, 960], ["Canvas"])
    background = obj("Canvas/Background", [0, 0, 540, 960], ["Image"], [0.12, 0.16, 0.27, 1])
    return Screen(Dump(objects=[root, background] + list(objects)), shot)


def frame(paint):
    """A 540 x 960 frame as the screenshot reader gives it; `paint(x, y)` is the RGB byte triple at a pixel
    counted from the top-left."""
    rows = [bytes(b for x in range(540) for b in paint(x, y) + (255,)) for y in range(960)]
    return 540, 960, rows


class ContrastTest(unittest.TestCase):
    def test_ratios(self):
        for a, b, expected in [((1, 1, 1), (0, 0, 0), 21.0), ((1, 1, 1), (1, 1, 1), 1.0),
                               ((0x76 / 255.0,) * 3, (1, 1, 1), 4.54)]:
            self.assertAlmostEqual(contrast(a, b), expected, places=2)

    def test_text_is_measured_against_what_lies_beneath(self):
        panel = obj("Canvas/Panel", [100, 100, 300, 200], ["Image"], [1, 1, 1, 0.9])
        cases = [
            # light text straight on the dark background: fine
            ("on the background", [obj("Canvas/T", [10, 800, 200, 40], ["Text"], [1, 1, 1, 1], "HELLO", 40)], 0),
            # the same light text over an almost white panel drawn beneath it: fails
            ("on a light panel", [panel, obj("Canvas/Panel/T", [120, 150, 200, 40], ["Text"], [1, 1, 1, 1], "HI", 40)],
             1),
            # grey on dark at about 3.6:1 passes as large bold text, fails as small text
            ("large grey", [obj("Canvas/T", [10, 800, 200, 40], ["Text"], [0.5, 0.5, 0.5, 1], "BIG", 40)], 0),
            ("small grey", [obj("Canvas/T", [10, 800, 200, 40], ["Text"], [0.5, 0.5, 0.5, 1], "small", 20)], 1),
            # hidden, off-screen or empty texts are not looked at
            ("inactive", [obj("Canvas/T", [10, 800, 200, 40], ["Text"], [0.1, 0.1, 0.1, 1], "X", 40, False)], 0),
            ("off-screen", [obj("Canvas/T", [600, 800, 200, 40], ["Text"], [0.1, 0.1, 0.1, 1], "X", 40)], 0),
        ]
        for name, objects, problems in cases:
            with self.subTest(name):
                self.assertEqual(len(screen(*objects).text_problems()), problems, name)

    def test_the_frame_says_what_is_beneath(self):
        # A light text whose rectangle shows a pale panel with dark glyph strokes: the panel is what the
        # text stands on, whatever the dump says of the images.
        text = obj("Canvas/T", [100, 800, 200, 40], ["Text"], [1, 1, 1, 1], "HELLO", 40)
        pale = frame(lambda x, y: (255, 255, 255) if x % 7 == 0 else (235, 235, 240))
        dark = frame(lambda x, y: (255, 255, 255) if x % 7 == 0 else (31, 42, 68))
        self.assertEqual(len(screen(text, shot=pale).text_problems()), 1)
        self.assertEqual(screen(text, shot=dark).text_problems(), [])

    def test_what_a_full_screen_panel_covers_is_not_checked(self):
        hidden = obj("Canvas/T", [10, 800, 200, 40], ["Text"], [0.13, 0.16, 0.27, 1], "UNDER", 40)
        small = obj("Canvas/B", [10, 10, 5, 5], ["Image", "Button"], [1, 1, 1, 1])
        panel = obj("Canvas/ad", [0, 0, 540, 960], ["Image"], [0.06, 0.09, 0.14, 1])
        s = screen(hidden, small, panel)
        self.assertEqual(s.text_problems() + s.target_problems(), [])

    def test_text_clipped_by_a_scroll_view_is_not_looked_at(self):
        view = obj("Canvas/List", [0, 0, 540, 400], ["Image", "RectMask"], [0.12, 0.16, 0.27, 1])
        below = obj("Canvas/List/Item/T", [10, 500, 200, 40], ["Text"], [0.13, 0.16, 0.27, 1], "LEVEL 9", 40)
        self.assertEqual(screen(view, below).text_problems(), [])

    def test_controls_need_44_reference_pixels_a_side(self):
        cases = [("22 x 22 screen px: 44 x 44 reference", "Button", 22, 22, 0),
                 ("one pixel too narrow", "Button", 21, 40, 1),
                 ("a thin toggle", "Toggle", 10, 60, 1)]
        for name, kind, w, h, problems in cases:
            with self.subTest(name):
                found = screen(obj("Canvas/B", [100, 100, w, h], ["Image", kind], [1, 1, 1, 1])).target_problems()
                self.assertEqual(len(found), problems, found)


class PngTest(unittest.TestCase):
    def test_every_row_filter_reads_back(self):
        width, rows = 3, [bytes([10 * y + x for x in range(12)]) for y in range(5)]
        raw = b""
        previous = bytes(12)
        for kind, row in enumerate(rows):  # filter types 0 to 4, one a row
            line = bytearray()
            for i in range(12):
                a = row[i - 4] if i >= 4 else 0
                b, c = previous[i], previous[i - 4] if i >= 4 else 0
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                predictor = [0, a, b, (a + b) // 2, a if pa <= pb and pa <= pc else b if pb <= pc else c][kind]
                line.append((row[i] - predictor) & 255)
            raw += bytes([kind]) + bytes(line)
            previous = row

        def chunk(kind, body):
            return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, 5, 8, 6, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")
        with tempfile.NamedTemporaryFile(suffix=".png", delete=False) as f:
            f.write(png)
        try:
            self.assertEqual(read_png(f.name), (width, 5, rows))
        finally:
            os.remove(f.name)


if __name__ == "__main__":
    unittest.main()
