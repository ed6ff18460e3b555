#!/usr/bin/env python3
"""The soak: a bot plays every level of every category, in the shipped order, and every daily board,
through the game's real screens, headless with a fixed step, by drags that the test's own solver
computes from the board files. Each level must be finished by those drags and lead to the next; the
level lists must then show every level completed. Under a sanitizer build, any report fails the run.

Two runs go side by side, each on its own data folder: the categories, and the daily puzzles (which the
game draws at random: a first run learns the order of the draws, which is repeatable in scripted runs).
Each prints its resident memory after the 10th and after the last board, and its frame times.

Usage: soak.py --exe GAME --resources DIR --work DIR [--window WxH]
"""

import argparse
import concurrent.futures
import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import plays  # noqa: E402
import savefile  # noqa: E402
from harness import ENV, Content, Run, sanitizer_report, write_script  # noqa: E402
from plays import COMPLETE_MS, SLIDE_MS, Explorer  # noqa: E402

DAY_MS = 86400000
STATS = re.compile(r"\[Script\] stats (\S+): (\d+) frames, frame time median ([\d.]+) ms, "
                   r"99th percentile ([\d.]+) ms(?:, resident (\d+) KiB)?")


def stats_line(label):
    return "stats " + label


def categories_script(exe, content, work, window):
    ex = Explorer(exe, os.path.join(work, "explore-categories"), window)
    d = plays.accept_privacy(ex)
    ex.add("press " + d.find("CategoriesButton", "Canvas/main/"), "wait %d" % SLIDE_MS)
    d = ex.look()
    items = [o["path"] for o in d.all("CategoryListItem", "Canvas/categories/")]
    if len(items) != len(content.categories):
        raise SystemExit("soak: the category list shows %d items for %d categories" % (len(items), len(content.categories)))
    played = 0
    prefix = None
    for k, (name, count) in enumerate(content.categories):
        ex.add("press " + items[k], "wait %d" % SLIDE_MS)
        if k == 0:
            d = ex.look()
            levels = [o["path"] for o in d.all("LevelListItem", "Canvas/category_levels/")]
            if len(levels) != count:
                raise SystemExit("soak: the level list shows %d items for %d levels" % (len(levels), count))
            locked = [d.find("LockedImage", levels[i] + "/", active=False) for i in range(count)]
            completed_marks = [d.find("CompletedImage", levels[i] + "/", active=False) for i in range(count)]
            back = d.find("BackButton", "Canvas/category_levels/")
        # A fresh category: level 1 is open, the next is locked until it is completed.
        ex.add("expect-active %s false" % locked[0], "expect-active %s true" % locked[1])
        ex.add("press " + levels[0], "wait %d" % SLIDE_MS)
        if k == 0:
            d = plays.leave_onboarding(ex, ex.look())
            prefix = plays.board_prefix(d)
        for i in range(count):
            ex.add(*plays.play_board(content, "%s_%d" % (name, i), prefix))
            ex.add("wait %d" % COMPLETE_MS)
            played += 1
            if played == 10:
                ex.add(stats_line("after-10th-level"))
        # After the last level the category list is underneath the overlay; the level list must now show
        # every level completed and none locked.
        ex.add("press " + items[k], "wait %d" % SLIDE_MS)
        for i in range(count):
            ex.add("expect-active %s true" % completed_marks[i], "expect-active %s false" % locked[i])
        ex.add("press " + back, "wait %d" % SLIDE_MS)
    ex.add(stats_line("after-last-level"))
    return ex.lines, played


def daily_draws(exe, work, window, presses):
    """The daily puzzle indexes that `presses` presses of the daily puzzle button draw, in order."""
    ex = Explorer(exe, os.path.join(work, "explore-daily"), window)
    d = plays.accept_privacy(ex)
    button = d.find("DailyPuzzleButton", "Canvas/main/")
    ex.add("press " + button, "wait %d" % SLIDE_MS)
    d = ex.look()
    back = d.find("BackButton", "Canvas/game/")
    prefix = plays.board_prefix(d)
    start = list(ex.lines[:-2])
    lines = list(start)
    for _ in range(presses):
        lines += ["press " + button, "wait %d" % SLIDE_MS, "press " + back, "wait %d" % SLIDE_MS]
    folder = os.path.join(work, "daily-draws")
    record = os.path.join(folder, "commits")
    os.makedirs(record, exist_ok=True)
    data = os.path.join(folder, "data")
    plays.fresh_data(data, None)
    run = Run(exe, ["--window", window], write_script(os.path.join(folder, "draws.txt"), lines), data,
              env=dict(ENV, TG_FILESTORE_RECORD=record))
    if run.wait(900) != 0:
        raise SystemExit("soak: the run that learns the daily draws failed:\n" + "\n".join(run.lines[-12:]))
    draws = []
    last = None
    for n in sorted(os.listdir(record)):
        if not n.endswith("-save.dat"):
            continue
        with open(os.path.join(record, n), encoding="utf-8") as f:
            save = savefile.parse(f.read())
        # Each press starts the drawn puzzle, which saves; a repeated index shows in the next save too.
        active = [s["wordBoardId"] for s in save["savedBoardStates"] if s["wordBoardId"].startswith("DailyPuzzle_")]
        if active and save["activeCategory"] == "DailyPuzzle" and n != last:
            draws.append(save["ActiveDailyPuzzleIndex"])
            last = n
    return start, button, back, prefix, draws


def daily_script(exe, content, work, window):
    count = content.daily_count
    start, button, back, prefix, draws = daily_draws(exe, work, window, presses=6 * count)
    if len(set(draws)) < count:
        raise SystemExit("soak: %d presses drew only %d of the %d daily puzzles" % (len(draws), len(set(draws)), count))
    lines = list(start)
    done = set()
    for day, index in enumerate(draws):
        if len(done) == count:
            break
        lines += ["press " + button, "wait %d" % SLIDE_MS]
        if index in done:
            lines += ["press " + back, "wait %d" % SLIDE_MS]
            continue
        lines += plays.play_board(content, "DailyPuzzle_%d" % index, prefix)
        lines += ["wait %d" % COMPLETE_MS]
        done.add(index)
        if len(done) == 10:
            lines.append(stats_line("after-10th-daily"))
        # Completing it locks the button until the next midnight; tomorrow it opens again.
        lines += ["advance-clock %d" % DAY_MS, "frames 3"]
    lines.append(stats_line("after-last-daily"))
    return lines, len(done), len(draws)


def play(exe, lines, work, name, window):
    folder = os.path.join(work, name)
    data = os.path.join(folder, "data")
    plays.fresh_data(data, None)
    run = Run(exe, ["--window", window], write_script(os.path.join(folder, "soak.txt"), lines), data)
    rc = run.wait(1800)
    return rc, run, data


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", required=True)
    parser.add_argument("--resources", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--window", default="270x480")
    args = parser.parse_args()
    started = time.monotonic()
    content = Content(args.resources)
    for _, _, b in content.levels():
        content.board(b)
    for _, b in content.dailies():
        content.board(b)
    with concurrent.futures.ThreadPoolExecutor(2) as pool:
        cat = pool.submit(categories_script, args.exe, content, args.work, args.window)
        day = pool.submit(daily_script, args.exe, content, args.work, args.window)
        cat_lines, levels = cat.result()
        day_lines, dailies, presses = day.result()
    built = time.monotonic() - started
    with concurrent.futures.ThreadPoolExecutor(2) as pool:
        runs = list(pool.map(lambda job: play(args.exe, job[1], args.work, job[0], args.window),
                             [("categories", cat_lines), ("daily", day_lines)]))
    failed = False
    for (name, boards), (rc, run, data) in zip([("categories", levels), ("daily", dailies)], runs):
        log = run.log()
        report = sanitizer_report(log)
        if rc != 0 or report:
            failed = True
            print("soak %s: FAILED (exit %s)%s\n%s" % (name, rc, " " + report if report else "",
                                                      "\n".join(run.lines[-15:])))
            continue
        figures = {m.group(1): m for m in STATS.finditer(log)}
        for label, m in figures.items():
            print("soak %s: %s: %s frames, frame time median %s ms, 99th percentile %s ms, resident %s KiB" %
                  (name, label, m.group(2), m.group(3), m.group(4), m.group(5)))
        rss = [int(m.group(5)) for m in figures.values() if m.group(5)]
        if len(rss) == 2:
            print("soak %s: resident memory grew by %d KiB from the 10th to the last board (goal: within 2048)" %
                  (name, rss[1] - rss[0]))
        save = savefile.load(os.path.join(data, "save.dat"))
        # Every category completed for the first time earns one hint, so does every daily puzzle.
        start_hints = content.catalogue.get("startingHints", 0)
        expected = start_hints + (len(content.categories) if name == "categories" else dailies)
        missing = [b for _, _, b in content.levels() if b not in save["completedLevels"]] if name == "categories" else []
        if save["currentHints"] != expected or missing:
            failed = True
            print("soak %s: FAILED: %s hints (%d expected), levels not completed: %s" %
                  (name, save["currentHints"], expected, " ".join(missing) or "none"))
        print("soak %s: %d boards played to their end in %.1f s; save: %s" % (name, boards, run.seconds,
                                                                           savefile.describe(save)))
    print("soak: %d levels and %d daily puzzles (%d presses of the daily button); scripts found in %.1f s, "
          "%.1f s in all" % (levels, dailies, presses, built, time.monotonic() - started))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
