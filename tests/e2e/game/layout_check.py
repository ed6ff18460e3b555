#!/usr/bin/env python3
"""Checks the scene dumps that layout.txt wrote of each screen at four window sizes (window pixels stand
for CSS pixels): no text of the game's top bar runs into its buttons, every control a player taps is at
least 44 pixels both ways, the texts on screen are at least the size's smallest type, and the completion
card leaves no tile of the board nor the restart button showing at its sides.

Usage: layout_check.py RUN_FOLDER
"""
import json
import os
import sys

# (width, height, smallest text in pixels). A turned phone reads at 16 px; upright ones keep the portrait
# column's type, whose smallest (32 of the column's 1080 reference pixels) is 10.7 px at 360 wide.
SIZES = [(360, 640, 10.5), (390, 844, 11.5), (540, 960, 16.0), (844, 390, 16.0)]
SCREENS = ["main", "settings", "categories", "daily", "game", "complete"]
CONTROL = 44.0
CONTROLS = ("Button", "Toggle")
TOP_BAR = "Canvas/game/TopBar/"
EPSILON = 0.01


def load(folder, name):
    with open(os.path.join(folder, name + ".json"), encoding="utf-8") as f:
        return {o["path"]: o for o in json.load(f)["objects"]}


def on_screen(rect, width, height):
    x, y, w, h = rect
    return x + w > 0 and y + h > 0 and x < width and y < height and w > 0 and h > 0


def shown(objects, width, height):
    """Objects drawn in the window: active, inside it, on the screen that is in place."""
    return [o for o in objects.values() if o["active"] and o["rect"] and on_screen(o["rect"], width, height)]


def is_control(o):
    return any(c in CONTROLS for c in o["components"])


def ink(o):
    """The horizontal span a centred one-line text's letters take."""
    x, _, w, _ = o["rect"]
    middle = x + w / 2
    return middle - o["textWidth"] / 2, middle + o["textWidth"] / 2


def check_controls(objects, visible, faults, where):
    controls = {o["path"] for o in visible if is_control(o)}
    for o in visible:
        if o["path"] not in controls:
            continue
        # A control inside another (a settings row's check box) is pressed as part of that one.
        parent = o["path"].rsplit("/", 1)[0]
        if any(parent == c or parent.startswith(c + "/") for c in controls if c != o["path"]):
            continue
        _, _, w, h = o["rect"]
        if w < CONTROL - EPSILON or h < CONTROL - EPSILON:
            faults.append("%s: %s is %.1f x %.1f px" % (where, o["path"], w, h))


def check_texts(visible, smallest, faults, where):
    for o in visible:
        if o.get("text") and o.get("fontPixels") is not None and o["fontPixels"] < smallest - EPSILON:
            faults.append("%s: %s %r is %.1f px" % (where, o["path"], o["text"], o["fontPixels"]))


def check_top_bar(objects, faults, where):
    buttons = [objects.get(TOP_BAR + n) for n in ("BackButton", "CategoryIcon", "HintButton")]
    for name in ("CategoryText", "LevelText"):
        text = objects.get(TOP_BAR + name)
        if not text or not text["active"] or not text["text"]:
            continue
        left, right = ink(text)
        _, ty, _, th = text["rect"]
        for button in buttons:
            if not button or not button["active"]:
                continue
            bx, by, bw, bh = button["rect"]
            beside = ty < by + bh - EPSILON and ty + th > by + EPSILON
            if beside and left < bx + bw - EPSILON and right > bx + EPSILON:
                faults.append("%s: %s %r (%.1f to %.1f) runs into %s (%.1f to %.1f)" %
                              (where, name, text["text"], left, right, button["path"], bx, bx + bw))


def check_cover(objects, faults, where):
    card = objects.get("Canvas/complete/Card")
    cx, cy, cw, ch = card["rect"]
    covered = [o for p, o in objects.items() if o["active"] and (
        p.startswith("Canvas/game/Board/Grid/grid_object") and p.count("/") == 4 or
        p == "Canvas/game/SelectedWord/RestartButton")]
    for o in covered:
        x, y, w, h = o["rect"]
        beside = y < cy + ch and y + h > cy and (x < cx - EPSILON or x + w > cx + cw + EPSILON)
        if beside:
            faults.append("%s: %s (%.1f to %.1f) shows beside the card (%.1f to %.1f)" %
                          (where, o["path"], x, x + w, cx, cx + cw))
    if not covered:
        faults.append("%s: no board under the card" % where)


def main():
    folder = sys.argv[1]
    faults = []
    for width, height, smallest in SIZES:
        for screen in SCREENS:
            where = "%s at %dx%d" % (screen, width, height)
            objects = load(folder, "%s_%dx%d" % (screen, width, height))
            root = objects["Canvas"]["rect"]
            if root[2:] != [width, height]:
                faults.append("%s: the canvas is %s" % (where, root))
            visible = shown(objects, width, height)
            if screen != "complete":
                check_controls(objects, visible, faults, where)
            check_texts(visible, smallest, faults, where)
            if screen in ("game", "daily"):
                check_top_bar(objects, faults, where)
            if screen == "complete":
                check_cover(objects, faults, where)
    for fault in faults[:40]:
        print("layout: " + fault)
    if len(faults) > 40:
        print("layout: ... and %d more" % (len(faults) - 40))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
