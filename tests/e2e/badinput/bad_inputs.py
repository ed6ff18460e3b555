#!/usr/bin/env python3
"""Runs every program of the project on hostile input, one row of TABLE per case.

A row: (name, program, arguments, files to make, exit status, message fragment, what must be on disk).
- Arguments and file names may use {w}, the row's own empty work folder.
- Files to make: {path: bytes} for a file, DIR for a directory, FIFO for a named pipe. Every file made
  must still hold the same bytes afterwards: bad input never changes its input.
- Message fragment: a regular expression searched in standard error and output together.
- On disk afterwards: {path: bytes | DIR | ABSENT | EMPTY} (EMPTY: an empty directory).
Every run must end within the time limit (no hang), and its output must carry no raw control bytes.
"""
import argparse
import os
import re
import shutil
import stat
import subprocess
import sys

DIR, FIFO, ABSENT, EMPTY = "dir", "fifo", "absent", "empty"


def board(size, words, rows):
    """A board file from rows of letters, "." for a cell outside the board."""
    cells = "".join("000" if c == "." else "11" + c for c in rows)
    return f"X_0,{size},{words},{cells}\n".encode()


A20, A13 = "A" * 20, "A" * 13
WALLED = board(5, "AAAAAAA_AAAAAA_AAAAA_AAAA", "A.AAA..AAAAAAAAAAAAAAAAAA")  # the top-left A is walled off
BAB_APART = board(6, f"{A20}_{A13}_BAB", "B" + "A" * 34 + "B")
BAB_TOGETHER = board(6, f"{A20}_{A13}_BAB", "BAB" + "A" * 33)
GOOD = b"X_0,2,AB_CD,11A11B11C11D\n"
CATALOGUE = ('{"startingHints": 3, "adLevelCompleteAmount": 3, "categories": [{"name": "%s", "displayName": "P",'
             ' "description": "d", "icon": "i", "levels": [["AB", "CD"]]}], "dailyPuzzle": {"displayName": "D",'
             ' "icon": "x", "levels": [["AB", "CD"]]}}')
DAILY = {"{w}/res/WordGameBoardFiles/DailyPuzzle_0": b"DailyPuzzle_0,2,AB_CD,11A11B11C11D\n"}
PREVIEW = ["--headless", "--frames", "1", "--data-dir", "{w}/data"]

TABLE = [
    # wordboard check: hostile boards are answered within the solver's budget
    ("check: walled-off letter", "wordboard", ["check", "{w}/b"], {"{w}/b": WALLED}, 1, r"cannot be traced", {}),
    ("check: BAB apart on 6x6", "wordboard", ["check", "{w}/b"], {"{w}/b": BAB_APART}, 1, r"cannot be traced", {}),
    ("check: budget runs out", "wordboard", ["check", "--budget", "10", "{w}/b"], {"{w}/b": BAB_TOGETHER}, 1,
     r"could not decide within 10 search steps", {}),
    ("check: a FIFO", "wordboard", ["check", "{w}/p"], {"{w}/p": FIFO}, 1, r"not a regular file", {}),
    ("check: letters do not spell", "wordboard", ["check", "{w}/b"], {"{w}/b": b"X_0,2,AB_CE,11A11B11C11D"}, 1,
     r"not the letters of the words", {}),
    ("check: control bytes echoed", "wordboard", ["check", "{w}/b"], {"{w}/b": b"X_0,\x1b[2J\x07,AB,11A11B"}, 1,
     r'the size "\\x1B\[2J\\x07" is not', {}),
    # wordboard build / generate: paths, limits, words the reader would refuse
    ("build: levels file is a directory", "wordboard", ["build", "{w}/levels", "--out", "{w}/out"],
     {"{w}/levels": DIR}, 1, r"levels is not a regular file", {"{w}/out": ABSENT}),
    ("build: quote in a word", "wordboard", ["build", "{w}/l.txt", "--out", "{w}/out"],
     {"{w}/l.txt": b'Q_0: A"B CD\n', "{w}/out": DIR}, 2, r"""l\.txt:1: the word "A"B" holds '"'""", {"{w}/out": EMPTY}),
    ("build: backslash in a word", "wordboard", ["build", "{w}/l.txt", "--out", "{w}/out"],
     {"{w}/l.txt": b"Q_0: A\\B CD\n", "{w}/out": DIR}, 2, r"""the word "A\\\\B" holds '"' or '\\'""",
     {"{w}/out": EMPTY}),
    ("build: more letters than 6x6", "wordboard", ["build", "{w}/l.txt", "--out", "{w}/out"],
     {"{w}/l.txt": b"Big_0: " + b"ABCDEFGHIJKLMNOPQRS TUVWXYZABCDEFGHIJK\n", "{w}/out": DIR}, 2,
     r"l\.txt:1: the words have 37 letters, more than the 36 cells of the largest board \(boards are 2 x 2 to 6 x 6\)",
     {"{w}/out": EMPTY}),
    ("generate: a 10,000-letter word", "wordboard", ["generate", "--seed", "1", "--id", "X_0", "A" * 10000], {}, 2,
     r'the word "A{40}\.\.\." has 10000 letters, more than the 36 cells', {}),
    ("generate: 3,000 words", "wordboard", ["generate", "--seed", "1", "--id", "X_0"] + [f"W{i}" for i in range(3000)],
     {}, 2, r"3000 words are more than the 36 cells", {}),
    ("generate: one letter", "wordboard", ["generate", "--seed", "1", "--id", "X_0", "A"], {}, 2,
     r"the smallest board \(2 x 2\) needs at least 2", {}),
    # catalogue-check: the resources reader's naming rule, and directories where files belong
    ("catalogue: ../ in a category", "catalogue-check", ["{w}/res"],
     {"{w}/res/catalogue.json": (CATALOGUE % "../sub/Pack").encode(), "{w}/res/sub/Pack_0": GOOD, **DAILY}, 1,
     r"would leave the resources directory", {}),
    ("catalogue: absolute category", "catalogue-check", ["{w}/res"],
     {"{w}/res/catalogue.json": (CATALOGUE % "/tmp/Pack").encode(), **DAILY}, 1, r"would leave the resources directory",
     {}),
    ("catalogue: catalogue.json is a directory", "catalogue-check", ["{w}/res"], {"{w}/res/catalogue.json": DIR}, 1,
     r"catalogue\.json", {}),
    ("catalogue: resources is a file", "catalogue-check", ["{w}/res"], {"{w}/res": b"x"}, 1, r"res: not a directory",
     {}),
    ("catalogue: a board no player can finish", "catalogue-check", ["{w}/res"],
     {"{w}/res/catalogue.json": (CATALOGUE % "Pack").encode(), "{w}/res/WordGameBoardFiles/Pack_0":
      WALLED.replace(b"X_0", b"Pack_0"), **DAILY}, 1,
     r'level 0: no board file "Pack_0" \(board file "Pack_0" is refused: the words cannot be traced', {}),
    ("catalogue: board file is a directory", "catalogue-check", ["{w}/res"],
     {"{w}/res/catalogue.json": (CATALOGUE % "Pack").encode(), "{w}/res/WordGameBoardFiles/Pack_0": DIR, **DAILY}, 1,
     r'no board file "Pack_0"', {}),
    # board-preview: boards the game cannot play, and options that would fail later
    ("preview: letters do not spell", "board-preview", PREVIEW + ["{w}/b"], {"{w}/b": b"X_0,2,AB_CE,11A11B11C11D"},
     1, r"b is refused: the letters on the board are not the letters of the words", {}),
    ("preview: empty word", "board-preview", PREVIEW + ["{w}/b"], {"{w}/b": b"X_0,2,AB__CD,11A11B11C11D"}, 1,
     r"refused: a word is empty", {}),
    ("preview: quote in a word", "board-preview", PREVIEW + ["{w}/b"], {"{w}/b": b'X_0,2,AB_C",11A11B11C11"'}, 1,
     r"""refused: the word "C"" holds '"'""", {}),
    ("preview: letter beyond the BMP", "board-preview", PREVIEW + ["{w}/b"],
     {"{w}/b": "X_0,2,AB_C\U0001F600,11A11B11C11D".encode()}, 1, r"outside the Basic Multilingual Plane", {}),
    ("preview: missing cells", "board-preview", PREVIEW + ["{w}/b"], {"{w}/b": b"X_0,4,AB,11A11B"}, 1,
     r"the board has 2 cells, not size x size for size 4", {}),
    ("preview: board is a directory", "board-preview", PREVIEW + ["{w}/b"], {"{w}/b": DIR}, 1,
     r"No playable board file .*b in the resources, and no such file", {}),
    ("preview: board is a FIFO", "board-preview", PREVIEW + ["{w}/p"], {"{w}/p": FIFO}, 1, r"No playable board file",
     {}),
    ("preview: resources without the font", "board-preview", PREVIEW + ["--resources", "{w}/res", "{w}/b"],
     {"{w}/res": DIR, "{w}/b": GOOD}, 2, r"--resources needs a directory holding fonts/", {}),
    ("preview: data dir is a file", "board-preview", ["--headless", "--data-dir", "{w}/d", "{w}/b"],
     {"{w}/d": b"keep", "{w}/b": GOOD}, 2, r"--data-dir needs a directory it can write in: .*d is not a directory", {}),
    ("preview: data dir cannot be made", "board-preview", ["--headless", "--data-dir", "/proc/tg-no/data", "{w}/b"],
     {"{w}/b": GOOD}, 2, r"cannot be created", {}),
    ("preview: fixed step 1e-300", "board-preview", PREVIEW + ["--fixed-step", "1e-300", "{w}/b"], {"{w}/b": GOOD}, 2,
     r"--fixed-step needs milliseconds per frame \(0\.1 to 1000\)", {}),
    # the game: an option taken for another's value, and untrusted text in its log
    ("game: an option as --data-dir's value", "tollgrove-words", ["--data-dir", "--headless", "--frames", "1"], {}, 2,
     r"--data-dir needs a value, not the option --headless\nOptions:", {"--headless": ABSENT}),
    ("game: control bytes in the script's name", "tollgrove-words",
     ["--headless", "--data-dir", "{w}/d", "--script", "{w}/\x1b[31mRED\x07.txt"], {}, 1,
     r"\\x1B\[31mRED\\x07\.txt: cannot read the script", {}),
    ("game: a 100 kB script name", "tollgrove-words", ["--headless", "--data-dir", "{w}/d", "--script", "x" * 100000],
     {}, 1, r"^(?![\s\S]*x{161})[\s\S]*x{160}\.\.\.: cannot read the script", {}),
]

CONTROL = re.compile(rb"[\x00-\x08\x0b\x0c\x0e-\x1f\x7f]")


def make(path, what):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if what == DIR:
        os.makedirs(path, exist_ok=True)
    elif what == FIFO:
        os.mkfifo(path)
    else:
        with open(path, "wb") as f:
            f.write(what)


def on_disk(path, what):
    """Why `path` does not hold `what`, or None."""
    if what == ABSENT:
        return None if not os.path.lexists(path) else "exists"
    if what in (DIR, EMPTY):
        if not os.path.isdir(path):
            return "is not a directory"
        return None if what == DIR or not os.listdir(path) else f"holds {sorted(os.listdir(path))}"
    if what == FIFO:
        return None if stat.S_ISFIFO(os.lstat(path).st_mode) else "is no longer a FIFO"
    if not os.path.isfile(path):
        return "is not a file"
    with open(path, "rb") as f:
        return None if f.read() == what else "changed"


def run_row(row, exes, work):
    name, program, args, files, status, message, after = row
    if program not in exes:
        return None  # the program is not built in this configuration
    folder = os.path.join(work, re.sub(r"[^A-Za-z0-9]+", "_", name))
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    fill = lambda text: text.replace("{w}", folder)
    for path, what in files.items():
        make(fill(path), what)
    try:
        done = subprocess.run([exes[program]] + [fill(a) for a in args], capture_output=True, timeout=30,
                              stdin=subprocess.DEVNULL)
    except subprocess.TimeoutExpired:
        return "did not answer within 30 s"
    output = done.stderr + done.stdout
    problems = []
    if done.returncode != status:
        problems.append(f"exit status {done.returncode}, not {status}")
    if not re.search(fill(message), output.decode("utf-8", "replace")):
        problems.append(f"no message matching {message!r}")
    if CONTROL.search(output):
        problems.append("raw control bytes in the output")
    for path, what in list(files.items()) + list(after.items()):
        why = on_disk(fill(path), what)
        if why:
            problems.append(f"{fill(path)} {why}")
    if problems:
        return "; ".join(problems) + "\n    output: " + output.decode("utf-8", "replace")[:600]
    return ""


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", action="append", default=[], help="NAME=PATH of a program")
    parser.add_argument("--work", required=True)
    options = parser.parse_args()
    exes = dict(entry.split("=", 1) for entry in options.exe)
    failed = ran = 0
    for row in TABLE:
        result = run_row(row, exes, options.work)
        if result is None:
            print(f"skip  {row[0]} ({row[1]} is not built)")
            continue
        ran += 1
        print(("ok    " if not result else "FAIL  ") + row[0] + ("" if not result else ": " + result))
        failed += bool(result)
    print(f"{ran} bad inputs, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
