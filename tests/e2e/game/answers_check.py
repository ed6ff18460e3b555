#!/usr/bin/env python3
"""Checks the scene dumps that answers.txt wrote around a traced non-word: in the dump 100 ms after the
release some tile of the board is away from its place (with reduced motion: in another colour, and
none away); a second later every object shown on the board is as it was before the trace.

Usage: answers_check.py RUN_FOLDER
"""
import json
import os
import sys

BOARD = "Canvas/game/Board/"


def load(folder, name):
    with open(os.path.join(folder, name + ".json"), encoding="utf-8") as f:
        return {o["path"]: o for o in json.load(f)["objects"] if o["path"].startswith(BOARD) and o["active"]}


def main():
    folder = sys.argv[1]
    with open(os.path.join(folder, "data", "settings.txt"), encoding="utf-8") as f:
        want = "color" if "i reducedMotion 1" in f.read().splitlines() else "rect"
    before, during, after = (load(folder, n) for n in ("still_0", "shaking_0", "still_1"))
    faults = []
    changed = {key: [p for p in before if "/LetterTile" in p and p in during and before[p][key] != during[p][key]]
               for key in ("rect", "color")}
    if not changed[want]:
        faults.append("nothing on the board %s 100 ms after the non-word" %
                      {"rect": "moved", "color": "changed colour"}[want])
    if want == "color" and changed["rect"]:
        faults.append("with reduced motion these moved: %s" % changed["rect"][:4])
    for path, obj in before.items():
        if after.get(path) != obj:
            faults.append("%s is not back as it was: %s, now %s" % (path, obj, after.get(path)))
    for fault in faults[:12]:
        print("answers: " + fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
