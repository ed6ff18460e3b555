#!/usr/bin/env python3
"""Checks the scene dumps that reduced_motion.txt wrote: nothing travels.

Usage: reduced_motion_check.py RUN_FOLDER

Each series of dumps starts when a change starts and is taken a frame or two apart. In a series, every
object active throughout may change its rectangle once (it appears, or is set up anew, in its place) but
never pass through a place in between; and it has come to rest by the series' last two dumps. A slide or
a flight takes twenty frames and more, so with motion an object would change at every dump.
"""
import json
import os
import sys

SERIES = {"onboarding": 4, "page": 4, "back": 4, "game": 4, "word": 4, "last": 5, "hide": 10}
CANVAS_WIDTH = 540


def load(folder, name):
    with open(os.path.join(folder, name + ".json"), encoding="utf-8") as f:
        return {o["path"]: o for o in json.load(f)["objects"]}


def x_of(dump, path):
    return dump[path]["rect"][0]


def main():
    folder = sys.argv[1]
    faults = []
    dumps = {name: [load(folder, "%s_%d" % (name, i)) for i in range(count)] for name, count in SERIES.items()}

    for name, series in dumps.items():
        paths = [p for p in series[0] if all(p in d and d[p]["active"] for d in series)]
        for path in paths:
            rects = [d[path]["rect"] for d in series]
            changes = sum(1 for a, b in zip(rects, rects[1:]) if a != b)
            if changes > 1 or rects[-1] != rects[-2]:
                faults.append("%s: %s moves: %s" % (name, path, rects))

    def expect(what, ok):
        if not ok:
            faults.append(what)

    # The changes did happen, each at once, and ended where they should.
    on_screen = lambda series, path: all(x_of(d, path) == 0 for d in series)
    expect("the how-to-play screen is not up at once", on_screen(dumps["onboarding"], "Canvas/onboarding"))
    expect("the second page is not up at once", on_screen(dumps["page"], "Canvas/onboarding/Page2"))
    # The back key acts in the frame after its command: the first dump is taken before that.
    expect("the main screen is not back at once", on_screen(dumps["back"][1:], "Canvas/main"))
    expect("the game screen is not up at once", on_screen(dumps["game"], "Canvas/game"))
    expect("the overlay is not up at once", on_screen(dumps["last"][1:], "Canvas/complete"))
    hide = [x_of(d, "Canvas/complete") for d in dumps["hide"]]
    expect("the overlay does not leave in one step: %s" % hide, hide[0] == 0 and hide[-1] == CANVAS_WIDTH)

    # The found word's tiles are on its slots from the first dump after the drag.
    word = dumps["word"][0]
    flown = [o["rect"] for p, o in word.items() if p.startswith("Canvas/game/Animation/LetterTile") and
             p.count("/") == 3 and o["active"]]
    slots = [o["rect"] for p, o in word.items() if p.startswith("Canvas/game/WordGrid/") and
             p.rsplit("/", 1)[-1].startswith("Slot") and o["active"]]
    expect("PUPPY is not five tiles: %s" % flown, len(flown) == 5)
    expect("a flown tile is not on a slot: %s" % flown, all(r in slots for r in flown))

    for fault in faults:
        print(fault)
    print("%d series checked, %d faults" % (len(SERIES), len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
