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
import math
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import plays  # noqa: E402
from harness import Content  # noqa: E402
from plays import COMPLETE_MS, SLIDE_MS, Explorer  # noqa: E402

REFERENCE = (1080.0, 1920.0)  # the canvas scaler's reference resolution, matched half by width, half by height
MIN_TARGET = 44.0
CONTROLS = ("Button", "Toggle")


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


def colour_of(o):
    c = o.get("color", o.get("colour"))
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


class Screen:
    """One dump: what is drawn where, in drawing order."""

    def __init__(self, dump):
        self.dump = dump
        root = dump.by_path.get("Canvas")
        self.size = (root["rect"][2], root["rect"][3]) if root and root["rect"] else REFERENCE
        self.scale = math.sqrt(self.size[0] / REFERENCE[0] * self.size[1] / REFERENCE[1])

    def visible(self, o):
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
        for i, o in enumerate(self.dump.objects):
            if o.get("text") in (None, "") or not o["text"].strip() or not self.visible(o):
                continue
            c = colour_of(o)
            if c is None:
                problems.append("%s: the dump gives no colour for this text" % o["path"])
                continue
            x, y, w, h = o["rect"]
            points = [(x + w / 2, y + h / 2), (x + w * 0.25, y + h / 2), (x + w * 0.75, y + h / 2)]
            size = float(o.get("fontSize", 0.0))
            bold = o.get("bold", True)  # the game draws every text in its one bold face
            need = 3.0 if bold and size >= 24.0 else 4.5
            worst = None
            for p in points:
                under = self.beneath(i, p)
                ratio = contrast(over(c, under), under)
                if worst is None or ratio < worst[0]:
                    worst = (ratio, under)
            if worst[0] < need:
                problems.append('%s "%s": contrast %.2f:1 against %s (%s needed, %g reference px)' % (
                    o["path"], o["text"][:24], worst[0], hex_of(worst[1]), "%.1f:1" % need, size))
        return problems

    def target_problems(self):
        problems = []
        for o in self.dump.objects:
            if not any(c in o["components"] for c in CONTROLS) or not self.visible(o):
                continue
            if o.get("interactable") is False:
                continue
            w, h = o["rect"][2] / self.scale, o["rect"][3] / self.scale
            if w < MIN_TARGET - 0.5 or h < MIN_TARGET - 0.5:
                problems.append("%s: %.0f x %.0f reference px (44 x 44 needed)" % (o["path"], w, h))
        return problems


def hex_of(rgb):
    return "#" + "".join("%02X" % round(max(0.0, min(1.0, c)) * 255) for c in rgb)


def stops(exe, content, work, window):
    """The walk itself: (name of the stop, dump) for every screen state it reaches."""
    ex = Explorer(exe, work, window)
    out = []

    def stop(name, frames=2):
        d = ex.look(frames)
        out.append((name, d))
        return d

    d = stop("privacy policy")
    ex.add("press " + d.find("AcceptButton", "Canvas/privacypolicy/"), "wait %d" % SLIDE_MS)
    d = stop("main, first start")
    main = {n: d.find(n, "Canvas/main/") for n in ("CategoriesButton", "SettingsButton", "DailyPuzzleButton")}
    ex.add("key back", "wait %d" % SLIDE_MS)
    d = stop("main, exit panel")
    ex.add("press " + d.find("CancelButton", "Canvas/main/"), "wait %d" % SLIDE_MS)
    ex.add("press " + main["SettingsButton"], "wait %d" % SLIDE_MS)
    d = stop("settings")
    ex.add("press " + d.find("BackButton", "Canvas/settings/"), "wait %d" % SLIDE_MS)
    ex.add("press " + main["CategoriesButton"], "wait %d" % SLIDE_MS)
    d = stop("categories, nothing done")
    first = d.find("CategoryListItem", "Canvas/categories/")
    ex.add("press " + first, "wait %d" % SLIDE_MS)
    d = stop("level list, level 1 open, the rest locked")
    ex.add("press " + d.find("LevelListItem", "Canvas/category_levels/"), "wait %d" % SLIDE_MS)
    d = stop("how to play, page 1")
    page = 1
    while d.active("Canvas/onboarding") and page < 8:
        ex.add("press Canvas/onboarding", "wait %d" % SLIDE_MS)
        page += 1
        d = stop("how to play, page %d" % page if d.active("Canvas/onboarding") else "game, level 1")
    prefix = plays.board_prefix(d)
    hint = d.find("HintButton", "Canvas/game/")
    name, _ = content.categories[0]
    drags = content.drags("%s_0" % name, prefix)
    ex.add(drags[0])
    d = stop("game, one word found")
    ex.add("press " + hint, "frames 3")
    d = stop("game, a hint letter shown")
    for drag in drags[1:]:
        ex.add(drag)
    ex.add("wait 900")
    d = stop("complete overlay")
    ex.add("wait %d" % COMPLETE_MS)
    d = stop("game, level 2 under way")
    # Spend the hints left; with none, the hint button opens the demo advertisement.
    for _ in range(content.catalogue.get("startingHints", 3) + 1):
        ex.add("press " + hint, "frames 3")
    ex.add("wait 500")
    d = stop("demo advertisement")
    ex.add("wait 5500")
    d = stop("demo advertisement, count-down over")
    ex.add("press " + d.find("AdCloseButton", "Canvas/ad/"), "wait %d" % SLIDE_MS)
    ex.add("press " + d.find("BackButton", "Canvas/game/"), "wait %d" % SLIDE_MS)
    d = stop("level list, one completed")
    ex.add("press " + d.find("BackButton", "Canvas/category_levels/"), "wait %d" % SLIDE_MS)
    d = stop("categories, one level done")
    ex.add("press " + d.find("BackButton", "Canvas/categories/"), "wait %d" % SLIDE_MS)
    d = stop("main, a level in play")
    ex.add("press " + main["DailyPuzzleButton"], "wait %d" % SLIDE_MS)
    d = stop("game, daily puzzle")
    return out, ex


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", required=True)
    parser.add_argument("--resources", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--window", default="540x960")
    args = parser.parse_args()
    started = time.monotonic()
    content = Content(args.resources)
    visited, _ = stops(args.exe, content, args.work, args.window)
    failures = 0
    texts = controls = 0
    for name, d in visited:
        s = Screen(d)
        texts += sum(1 for o in d.objects if o.get("text") and o["text"].strip() and s.visible(o))
        controls += sum(1 for o in d.objects if any(c in o["components"] for c in CONTROLS) and s.visible(o))
        problems = s.text_problems() + s.target_problems()
        print("%-44s %s" % (name, "ok" if not problems else "%d problems" % len(problems)))
        for p in problems:
            print("    " + p)
        failures += len(problems)
    print("walk: %d screen states, %d texts and %d controls checked, %d problems, %.1f s" %
          (len(visited), texts, controls, failures, time.monotonic() - started))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
