#!/usr/bin/env python3
"""Hostile packaged resources, each refused by the game and by catalogue-check with a line naming the cap,
under a 2 GB address-space limit, in no more than three times the processor time the same run takes on the packaged
resources plus three seconds (the bound is against hangs and runaway memory, not a benchmark: the unbounded readers took
tens of seconds; a fixed figure failed on a loaded machine, where the game's frames alone took longer).

Usage: hostile_resources.py GAME CATALOGUE_CHECK RESOURCES WORK
"""
import json
import os
import re
import resource
import shutil
import subprocess
import sys

LIMIT_BYTES = 2_000_000 * 1024  # ulimit -v 2000000
SLACK_FACTOR = 3.0
SLACK_SECONDS = 3.0
# A fresh start shows the how-to-play pages before the first level (three taps), once the slides end.
OPEN_LEVEL_1 = ("press Canvas/privacypolicy/AcceptButton\nwait 500\npress Canvas/main/ContinueButton\nwait 500\n" +
                "press Canvas/onboarding\nwait 400\n" * 3)


def million_word_board(res):
    words = "_".join(["A"] * 1_000_000)
    with open(os.path.join(res, "WordGameBoardFiles", "Animals_0"), "w") as f:
        f.write(f"Animals_0,1000,{words},{'11A' * 1_000_000}\n")


def catalogue_with(res, change):
    path = os.path.join(res, "catalogue.json")
    with open(path) as f:
        catalogue = json.load(f)
    change(catalogue)
    with open(path, "w") as f:
        json.dump(catalogue, f)


def million_levels(res):
    catalogue_with(res, lambda c: c["categories"][0].update(levels=[["AB", "CD"]] * 1_000_000))


def many_categories(res):
    def change(c):
        first = dict(c["categories"][0], levels=[["AB", "CD"]])
        c["categories"] = [dict(first, name=f"C{i}") for i in range(100_000)]
    catalogue_with(res, change)



ROWS = [
    ("a 1000 x 1000 board of a million words", million_word_board, OPEN_LEVEL_1,
     r"more than the 16384 a board file may have"),
    ("a category of a million levels", million_levels, "", r"1000000 levels, more than the 1000 a category may have"),
    ("100,000 categories", many_categories, "", r"100000 entries, more than the 1000 a catalogue may have"),
]


def limited():
    resource.setrlimit(resource.RLIMIT_AS, (LIMIT_BYTES, LIMIT_BYTES))


def timed(command):
    """The run and the processor time it took: on a loaded machine the wall clock says little."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    done = subprocess.run(command, capture_output=True, timeout=60, preexec_fn=limited, stdin=subprocess.DEVNULL)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return done, (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)


def main():
    game, check, packaged, work = sys.argv[1:5]
    failed = 0
    # The same run on the packaged resources, by who ran and the game's script: rows share them.
    baselines = {}
    for name, make, script, message in ROWS:
        folder = os.path.join(work, re.sub(r"[^A-Za-z0-9]+", "_", name))
        shutil.rmtree(folder, ignore_errors=True)
        res = os.path.join(folder, "res")
        shutil.copytree(packaged, res)
        make(res)
        script_path = os.path.join(folder, "script.txt")
        with open(script_path, "w") as f:
            f.write(script or "wait 100\n")
        def runs(resources, data):
            return {
                "the game": [game, "--headless", "--fixed-step", "16", "--data-dir", os.path.join(folder, data),
                             "--resources", resources, "--script", script_path],
                "catalogue-check": [check, resources],
            }
        for who, command in runs(res, "data").items():
            key = (who, script if who == "the game" else None)
            if key not in baselines:
                baselines[key] = timed(runs(packaged, "baseline-data")[who])[1]
            baseline = baselines[key]
            done, seconds = timed(command)
            bound = SLACK_FACTOR * baseline + SLACK_SECONDS
            output = (done.stderr + done.stdout).decode("utf-8", "replace")
            problems = []
            if not re.search(message, output):
                problems.append(f"no line matching {message!r}")
            if who == "catalogue-check" and done.returncode != 1:
                problems.append(f"exit status {done.returncode}, not 1")
            if who == "the game" and done.returncode not in (0, 1):
                problems.append(f"exit status {done.returncode} (a crash?)")
            if seconds > bound:
                problems.append(f"took {seconds:.2f} s of processor time, more than {bound:.2f} s "
                                f"(the packaged resources took {baseline:.2f} s)")
            print(f"{'FAIL' if problems else 'ok  '}  {name}: {who} ({seconds:.2f} s, "
                  f"{baseline:.2f} s on the packaged resources)"
                  + ("" if not problems else ": " + "; ".join(problems) + "\n    " + output[-600:]))
            failed += bool(problems)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
