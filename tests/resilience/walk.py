#!/usr/bin/env python3
"""The contrast and target walk: a script visits every screen of the game in each state a player
reaches (first start, menus, lists with open, locked and completed levels, how to play, a level in play
with a selection and a hint, the completion overlay, the demo advertisement, the exit panel, the daily
puzzle locked) and dumps the scene at each stop. Every text on screen must stand out from what is drawn
beneath it (a contrast ratio of at least 4.5:1, or 3:1 for bold text of 24 reference pixels and more),
and every control a player can press must be at least 44 x 44 reference pixels.

Usage: walk.py --exe GAME --resources DIR --work DIR
"""

import argparse
import collections
import math
import os
import struct
import sys
import time
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import plays  # noqa: E402
from harness import Content, Run, game_resources, one_daily_resources, write_script  # noqa: E402
from plays import COMPLETE_MS, DAILY_DONE, SLIDE_MS, Dump, Explorer  # noqa: E402

REFERENCE = (1080.0, 1920.0)  # the canvas scaler's reference resolution, matched half by width, half by height
MIN_TARGET = 44.0
CONTROLS = ("Button", "Toggle")


def is_control(o):
    """Buttons, toggles, and the letter tiles on the board (a tap selects one)."""
    return any(c in o["components"] for c in CONTROLS) or ("LetterTile" in o["components"] and "/Board/" in o["path"])


def luminance(rgb):
    def channel(c):
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(max(0.0, min(1.0, c))) for c in rgb[:3])
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def over(top, below):
    """`top` (r, g, b, a) drawn over the opaque colour `below`."""
    a = top[3] if len(top) > 3 else 1.0
    return tuple(top[i] * a + below[i] * (1.0 - a) for i in range(3))


def colour_of(o, key="color"):
    c = o.get(key)
    if c is None:
        return None
    if isinstance(c, str):  # "#RRGGBBAA" or "#RRGGBB"
        h = c.lstrip("#")
        values = [int(h[i:i + 2], 16) / 255.0 for i in range(0, len(h), 2)]
        return tuple(values + [1.0] * (4 - len(values)))
    values = [float(v) for v in c]
    if max(values) > 1.0:
        values = [v / 255.0 for v in values]
    return tuple(values + [1.0] * (4 - len(values)))


def inside(point, rect):
    x, y, w, h = rect
    return x <= point[0] <= x + w and y <= point[1] <= y + h


def read_png(path):
    """(width, height, rows of RGBA bytes) of an 8-bit RGBA PNG, as the game's screenshots are."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("%s is not a PNG file" % path)
    pos, idat, width, height = 8, b"", 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if (depth, colour) != (8, 6):
                raise ValueError("%s: only 8-bit RGBA is read" % path)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * 4
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b = previous[i]
            c = previous[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        previous = line
    return width, height, rows


def distance(a, b):
    return math.sqrt(sum((a[i] - b[i]) ** 2 for i in range(3)))


class Screen:
    """One stop: the scene as dumped (what is where, in drawing order) and, when there is one, the frame
    as drawn, which says what really lies beneath a text (pictures, gradients and rings included)."""

    def __init__(self, dump, shot=None):
        self.dump = dump
        self.shot = shot
        root = dump.by_path.get("Canvas")
        self.size = (root["rect"][2], root["rect"][3]) if root and root["rect"] else REFERENCE
        self.scale = math.sqrt(self.size[0] / REFERENCE[0] * self.size[1] / REFERENCE[1])
        # What is drawn before the last full-screen panel that dims or hides the screen (the exit panel,
        # the completion overlay, the advertisement) is not for reading or pressing at this stop.
        self.first_in_front = 0
        for i, o in enumerate(dump.objects):
            c = colour_of(o)
            if ("Image" in o["components"] and c is not None and c[3] >= 0.4 and self.visible(o, check_front=False)
                    and o["rect"][2] >= self.size[0] - 1 and o["rect"][3] >= self.size[1] - 1):
                self.first_in_front = i

    def pixels(self, rect):
        """The frame's colours inside a dump rectangle (y upwards), as 0..1 RGB."""
        width, height, rows = self.shot
        x, y, w, h = rect
        left, right = max(0, int(x)), min(width, int(math.ceil(x + w)))
        top, bottom = max(0, int(height - (y + h))), min(height, int(math.ceil(height - y)))
        out = []
        for r in range(top, bottom):
            row = rows[r]
            for cx in range(left, right):
                out.append((row[4 * cx] / 255.0, row[4 * cx + 1] / 255.0, row[4 * cx + 2] / 255.0))
        return out

    def drawn_beneath(self, rect, text):
        """The background the frame shows around the glyphs of a text of colour `text` in `rect`: the most
        common colour there that is not the text's own."""
        pix = self.pixels(rect)
        if not pix:
            return None
        near = [p for p in pix if distance(p, text) < 0.12]
        if len(near) > 0.9 * len(pix):
            return collections.Counter(quantised(p) for p in pix).most_common(1)[0][0]
        others = [p for p in pix if distance(p, text) >= 0.12]
        return collections.Counter(quantised(p) for p in others).most_common(1)[0][0]

    def visible(self, o, check_front=True):
        if check_front and self.dump.objects.index(o) < self.first_in_front:
            return False
        if not o["active"] or not o["rect"] or None in o["rect"]:
            return False
        x, y, w, h = o["rect"]
        centre = (x + w / 2, y + h / 2)
        if w <= 0 or h <= 0 or not inside(centre, (0, 0) + self.size):
            return False
        # Clipped away by a scroll view's mask?
        path = o["path"]
        while "/" in path:
            path = path.rsplit("/", 1)[0]
            parent = self.dump.by_path.get(path)
            if parent and "RectMask" in parent["components"] and parent["rect"] and not inside(centre, parent["rect"]):
                return False
        return True

    def beneath(self, text_index, point):
        """The opaque colour under `point` from everything drawn before the object at `text_index`."""
        colour = (0.0, 0.0, 0.0)
        for o in self.dump.objects[:text_index]:
            if "Image" not in o["components"] or not self.visible(o) or not inside(point, o["rect"]):
                continue
            c = colour_of(o)
            if c is not None and c[3] > 0:
                colour = over(c, colour)
        return colour

    def text_problems(self):
        problems = []
        self.lowest = None  # (ratio, needed, path) of the text closest to failing
        for i, o in enumerate(self.dump.objects):
            if o.get("text") in (None, "") or not o["text"].strip() or not self.visible(o):
                continue
            c = colour_of(o, "textColor")
            if c is None:
                problems.append("%s: the dump gives no colour for this text" % o["path"])
                continue
            x, y, w, h = o["rect"]
            size = float(o.get("fontSize") or 0.0)
            bold = o.get("bold", True)  # the game draws every text in its one bold face
            need = 3.0 if bold and size >= 24.0 else 4.5
            if self.shot is not None:
                under = self.drawn_beneath(o["rect"], c[:3])
                if under is None:
                    continue
                worst = (contrast(over(c, under), under), under)
            else:
                worst = None
                for p in [(x + w / 2, y + h / 2), (x + w * 0.25, y + h / 2), (x + w * 0.75, y + h / 2)]:
                    under = self.beneath(i, p)
                    ratio = contrast(over(c, under), under)
                    if worst is None or ratio < worst[0]:
                        worst = (ratio, under)
            if self.lowest is None or worst[0] / need < self.lowest[0] / self.lowest[1]:
                self.lowest = (worst[0], need, o["path"])
            if worst[0] < need:
                problems.append('%s "%s": contrast %.2f:1 against %s (%s needed, %g reference px)' % (
                    o["path"], o["text"][:24], worst[0], hex_of(worst[1]), "%.1f:1" % need, size))
        return problems

    def target_problems(self):
        problems = []
        self.smallest = None  # (short side in reference px, path)
        for o in self.dump.objects:
            if not is_control(o) or not self.visible(o):
                continue
            if o.get("interactable") is False:
                continue
            w, h = o["rect"][2] / self.scale, o["rect"][3] / self.scale
            if self.smallest is None or min(w, h) < self.smallest[0]:
                self.smallest = (min(w, h), o["path"])
            if w < MIN_TARGET - 0.5 or h < MIN_TARGET - 0.5:
                problems.append("%s: %.0f x %.0f reference px (44 x 44 needed)" % (o["path"], w, h))
        return problems


def quantised(rgb):
    """Colours a few steps apart (a gradient, anti-aliasing) count as one."""
    return tuple(round(c * 31) / 31.0 for c in rgb)


def hex_of(rgb):
    return "#" + "".join("%02X" % round(max(0.0, min(1.0, c)) * 255) for c in rgb)


def stops(exe, content, work, opts, look_opts):
    """The walk itself: finds its way with quick looks in a small window, marking a stop at every screen
    state worth checking; then plays the whole walk once in `opts` and returns (name, dump) per stop."""
    ex = Explorer(exe, os.path.join(work, "explore"), look_opts)
    folder = os.path.join(work, "stops")
    os.makedirs(folder, exist_ok=True)
    names = []

    def stop(name, frames=2):
        base = os.path.join(folder, "stop%02d" % len(names))
        names.append(name)
        ex.add("frames %d" % frames, "dump %s.json" % base, "screenshot %s.png" % base)

    d = ex.look()
    stop("privacy policy")
    ex.add("press " + d.find("AcceptButton", "Canvas/privacypolicy/"), "wait %d" % SLIDE_MS)
    d = ex.look()
    stop("main, first start")
    main = {n: d.find(n, "Canvas/main/") for n in ("CategoriesButton", "SettingsButton", "DailyPuzzleButton")}
    ex.add("key back", "wait %d" % SLIDE_MS)
    d = ex.look()
    stop("main, exit panel")
    ex.add("press " + d.find("CancelButton", "Canvas/main/"), "wait %d" % SLIDE_MS)
    ex.add("press " + main["SettingsButton"], "wait %d" % SLIDE_MS)
    d = ex.look()
    stop("settings")
    ex.add("press " + d.find("SoundButton", "Canvas/settings/"), "wait %d" % SLIDE_MS)
    stop("settings, sound off")
    ex.add("press " + d.find("BackButton", "Canvas/settings/"), "wait %d" % SLIDE_MS)
    ex.add("press " + main["CategoriesButton"], "wait %d" % SLIDE_MS)
    d = ex.look()
    stop("categories, nothing done")
    ex.add("press " + d.find("CategoryListItem", "Canvas/categories/"), "wait %d" % SLIDE_MS)
    d = ex.look()
    stop("level list, level 1 open, the rest locked")
    ex.add("press " + d.find("LevelListItem", "Canvas/category_levels/"), "wait %d" % SLIDE_MS)
    d = ex.look()
    page = 1
    while d.shown("Canvas/onboarding") and page < 8:
        stop("how to play, page %d" % page)
        ex.add("press Canvas/onboarding", "wait %d" % SLIDE_MS)
        page += 1
        d = ex.look()
    stop("game, level 1")
    prefix = plays.board_prefix(d)
    hint = d.find("HintButton", "Canvas/game/")
    back = d.find("BackButton", "Canvas/game/")
    name, _ = content.categories[0]
    drags = content.drags("%s_0" % name, prefix)
    ex.add(drags[0])
    stop("game, one word found")
    ex.add("press " + hint, "frames 3")
    stop("game, a hint letter shown")
    for drag in drags[1:]:
        ex.add(drag)
    ex.add("wait 900")
    stop("complete overlay")
    ex.add("wait %d" % COMPLETE_MS)
    stop("game, level 2 under way")
    # Spend the hints left; with none, the hint button asks first, then opens the demo advertisement.
    for _ in range(content.catalogue.get("startingHints", 3) + 1):
        ex.add("press " + hint, "frames 3")
    d = ex.look()
    stop("game, asking before a video")
    ex.add("press " + d.find("WatchVideoButton", "Canvas/game/"), "wait 500")
    stop("demo advertisement")
    ex.add("wait 5500")
    d = ex.look()
    stop("demo advertisement, count-down over")
    ex.add("press " + d.find("AdCloseButton", "Canvas/ad/"), "wait %d" % SLIDE_MS)
    ex.add("press " + back, "wait %d" % SLIDE_MS)
    d = ex.look()
    stop("level list, one completed")
    ex.add("press " + d.find("BackButton", "Canvas/category_levels/"), "wait %d" % SLIDE_MS)
    d = ex.look()
    stop("categories, one level done")
    ex.add("press " + d.find("BackButton", "Canvas/categories/"), "wait %d" % SLIDE_MS)
    stop("main, a level in play")
    ex.add("press " + main["DailyPuzzleButton"], "wait %d" % SLIDE_MS)
    stop("game, daily puzzle")
    ex.add(*plays.play_board(content, "DailyPuzzle_0", prefix))
    ex.add("wait 900")
    stop("complete overlay, one hint earned")
    ex.add("wait %d" % COMPLETE_MS, "press " + DAILY_DONE, "wait %d" % SLIDE_MS)
    stop("main, daily puzzle locked with its count-down")

    data = os.path.join(work, "walk-data")
    plays.fresh_data(data, None)
    run = Run(exe, opts, write_script(os.path.join(work, "walk.txt"), ex.lines), data)
    rc = run.wait(600)
    if rc != 0:
        raise SystemExit("walk: the walk did not run to its end (exit %s):\n%s" % (rc, "\n".join(run.lines[-12:])))
    out = []
    for i, name in enumerate(names):
        d = Dump(os.path.join(folder, "stop%02d.json" % i))
        d.shot_path = os.path.join(folder, "stop%02d.png" % i)
        out.append((name, d))
    return out, ex.looks


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", required=True)
    parser.add_argument("--resources", help="the game's packaged resources (default: beside the program)")
    parser.add_argument("--work", required=True)
    parser.add_argument("--window", default="540x960")
    args = parser.parse_args()
    started = time.monotonic()
    # One daily board in the pool, so that the walk knows which one it gets (the game chooses by the date).
    resources = one_daily_resources(args.resources or game_resources(args.exe), os.path.join(args.work, "resources"), 0)
    content = Content(resources)
    visited, looks = stops(args.exe, content, args.work, ["--window", args.window, "--resources", resources],
                           ["--window", "270x480", "--resources", resources])
    failures = 0
    texts = controls = 0
    lowest = smallest = None
    for name, d in visited:
        s = Screen(d, read_png(d.shot_path))
        texts += sum(1 for o in d.objects if o.get("text") and o["text"].strip() and s.visible(o))
        controls += sum(1 for o in d.objects if is_control(o) and s.visible(o))
        problems = s.text_problems() + s.target_problems()
        if s.lowest and (lowest is None or s.lowest[0] / s.lowest[1] < lowest[0] / lowest[1]):
            lowest = s.lowest + (name,)
        if s.smallest and (smallest is None or s.smallest[0] < smallest[0]):
            smallest = s.smallest + (name,)
        print("%-44s %s" % (name, "ok" if not problems else "%d problems" % len(problems)))
        for p in problems:
            print("    " + p)
        failures += len(problems)
    if lowest:
        print("walk: lowest contrast %.2f:1 (%.1f:1 needed) for %s, at \"%s\"" % lowest)
    if smallest:
        print("walk: smallest control %.0f reference px a side: %s, at \"%s\"" % smallest)
    print("walk: %d screen states at %s, %d texts and %d controls checked, %d problems; %d looks to find the way, "
          "%.1f s" % (len(visited), args.window, texts, controls, failures, looks, time.monotonic() - started))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
