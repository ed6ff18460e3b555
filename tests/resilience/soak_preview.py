#!/usr/bin/env python3
"""Plays every shipped board to its end in board-preview, by the solver's drags, headless with a fixed
step: the real play field accepts each traced word and the last one completes the board.

Usage: soak_preview.py --exe BOARD_PREVIEW --resources DIR --work DIR [--jobs N]
"""

import argparse
import concurrent.futures
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import Content, Run, sanitizer_report, write_script  # noqa: E402

PREFIX = "Canvas/Game/Board/Grid"


def play(exe, content, board, work):
    b, _ = content.board(board)
    folder = os.path.join(work, board)
    os.makedirs(folder, exist_ok=True)
    # The last word's letters take 400 ms to fly into the word grid before the board counts as complete.
    script = ["frames 3"] + content.drags(board, PREFIX) + ["wait 800"]
    run = Run(exe, [board], write_script(os.path.join(folder, "play.txt"), script), os.path.join(folder, "data"))
    rc = run.wait(120)
    log = run.log()
    found = [w for w in b.words if "[BoardPreview] Found %s" % w in log]
    if rc != 0 or len(found) != len(b.words) or "[BoardPreview] Board complete" not in log or sanitizer_report(log):
        return board, "exit %s\n%s" % (rc, "\n".join(run.lines[-15:]))
    return board, None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", required=True)
    parser.add_argument("--resources", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--jobs", type=int, default=2)
    args = parser.parse_args()
    content = Content(args.resources)
    boards = [b for _, _, b in content.levels()] + [b for _, b in content.dailies()]
    for b in boards:
        content.board(b)  # solve up front: an unsolvable board ends the run before any program starts
    started = time.monotonic()
    failures = []
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        for board, error in pool.map(lambda b: play(args.exe, content, b, args.work), boards):
            if error:
                failures.append(board)
                print("%s: not finished by the solver's drags: %s" % (board, error))
    print("soak (preview): %d boards played to their end, %d failed, %.1f s" %
          (len(boards) - len(failures), len(failures), time.monotonic() - started))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
