#!/usr/bin/env python3
"""Checks that the board linked_board.txt opened (its dump linked.json) is the one linked_board.json
gives for the code: the same letter in every cell, the title and the code shown.

Usage: linked_board_check.py RUN_FOLDER
"""
import json
import os
import re
import sys

CELL = "Canvas/game/Board/Grid/grid_object"
GRID = re.compile(re.escape(CELL) + r"\[(\d+)\]")


def shown_rows(dump):
    objects = {o["path"]: o for o in dump["objects"] if o["active"]}
    cells = sorted(int(m.group(1)) for m in (GRID.fullmatch(p) for p in objects) if m)
    size = round(len(cells) ** 0.5)
    letters = "".join((objects.get("%s[%d]/LetterTile/Letter" % (CELL, i)) or {}).get("text") or "."
                      for i in cells)
    return [letters[r * size:(r + 1) * size] for r in range(size)], objects


def main():
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "linked_board.json"), encoding="utf-8") as f:
        want = json.load(f)
    with open(os.path.join(sys.argv[1], "linked.json"), encoding="utf-8") as f:
        rows, objects = shown_rows(json.load(f))
    faults = []
    if rows != want["rows"]:
        faults.append("the board shows %s, not %s" % (rows, want["rows"]))
    for path, text in (("Canvas/game/TopBar/CategoryText", want["title"]), ("Canvas/game/TopBar/ShareCode", want["code"])):
        shown = (objects.get(path) or {}).get("text")
        if shown != text:
            faults.append("%s shows %r, not %r" % (path, shown, text))
    for fault in faults:
        print("linked board: " + fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
