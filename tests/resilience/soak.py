#!/usr/bin/env python3
"""The soak: a bot plays the first category's every level in order from a fresh start, every other
category's last level from a save with the rest done, and a spread of the daily boards
(content/sample.py; the content stage checks every board with the solver),
through the game's real screens, headless with a fixed step, by moves that the test's own solver
computes from the board files: the categories by drags, the daily boards by taps alone (a tap on each
letter, and on the last one again to submit). Each level must be finished and lead to the next; the
level lists must then show every level completed. Under a sanitizer build, any report fails the run.

The categories are played in two runs side by side (the first category; the other categories' last
levels, each reached by the main screen's PLAY button), each printing its resident memory after its 10th
and its last level, and its frame times. The game chooses the daily puzzle from the date, and a run has one,
so each daily board is played in a run of its own, from a copy of the resources whose pool holds only it.

Usage: soak.py --exe GAME --work DIR [--resources DIR] [--window WxH] [--jobs N]
"""

import argparse
import concurrent.futures
import json
import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content"))
import plays  # noqa: E402
import sample  # noqa: E402
import savefile  # noqa: E402
from harness import Content, Run, game_resources, one_daily_resources, sanitizer_report, write_script  # noqa: E402
from plays import COMPLETE_MS, DAILY_DONE, SLIDE_MS, Explorer  # noqa: E402

DAY_MS = 86400000
STATS = re.compile(r"\[Script\] stats (\S+): (\d+) frames, frame time median ([\d.]+) ms, "
                   r"99th percentile ([\d.]+) ms(?:, resident (\d+) KiB)?")


def stats_line(label):
    return "stats " + label


def categories_script(exe, content, work, opts, which):
    """Plays the categories numbered in `which`, each from its level list, all its levels in order."""
    ex = Explorer(exe, os.path.join(work, "explore-categories-%d" % which[0]), opts)
    d = plays.accept_privacy(ex)
    ex.add("press " + d.find("CategoriesButton", "Canvas/main/"), "wait %d" % SLIDE_MS)
    d = ex.look()
    items = [o["path"] for o in d.all("CategoryListItem", "Canvas/categories/")]
    if len(items) != len(content.categories):
        raise SystemExit("soak: the category list shows %d items for %d categories" % (len(items), len(content.categories)))
    played = 0
    prefix = None
    for k in which:
        name, count = content.categories[k]
        ex.add("press " + items[k], "wait %d" % SLIDE_MS)
        if k == which[0]:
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
        if k == which[0]:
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


def last_levels_save(content, folder, which):
    """A data folder whose save has every level done but the last of the categories in `which`, and every
    level of the others, so that PLAY leads to those last levels in order."""
    os.makedirs(folder, exist_ok=True)
    done = [b for c, i, b in content.levels()
            if not (c in {content.categories[k][0] for k in which} and i == dict(content.categories)[c] - 1)]
    save = {"currentHints": content.catalogue.get("startingHints", 0), "activeCategory": "",
            "activeLevelIndex": -1, "ActiveDailyPuzzleIndex": -1, "NextDailyPuzzleAt": "00010101",
            "LevelsToCompleteBeforeAd": content.catalogue.get("adLevelCompleteAmount", 3),
            "savedBoardStates": [], "completedLevels": done}
    with open(os.path.join(folder, "save.dat"), "w", encoding="utf-8") as f:
        json.dump(save, f, separators=(",", ":"))
    return folder


def last_levels_script(exe, content, work, opts, which, fixture):
    """From the save of last_levels_save: PLAY on the main screen opens each category's last level, in the
    shipped order; finishing it leads to the category list, and the back key to the main screen."""
    ex = Explorer(exe, os.path.join(work, "explore-last-levels"), opts, fixture=fixture)
    d = plays.accept_privacy(ex)
    play_button = d.find("ContinueButton", "Canvas/main/")
    label = d.find("ContinueBottomText", play_button + "/")
    prefix = None
    for n, k in enumerate(which):
        name, count = content.categories[k]
        display = next(c.get("displayName", name) for c in content.catalogue["categories"] if c["name"] == name)
        ex.add('expect-text %s "%s LEVEL %d"' % (label, display.upper(), count), "press " + play_button,
               "wait %d" % SLIDE_MS)
        if prefix is None:
            prefix = plays.board_prefix(plays.leave_onboarding(ex, ex.look()))
        ex.add(*plays.play_board(content, "%s_%d" % (name, count - 1), prefix))
        ex.add("wait %d" % COMPLETE_MS, "key back", "wait %d" % SLIDE_MS)
        if n + 1 == 10:
            ex.add(stats_line("after-10th-level"))
    ex.add(stats_line("after-last-level"))
    return ex.lines, len(which)


def daily_scripts(exe, contents, work, opts):
    """For each content (a copy of the resources with one daily board), the script that plays its daily
    puzzle from the main screen and checks the lock it leaves until the next midnight."""
    ex = Explorer(exe, os.path.join(work, "explore-daily"), opts + ["--resources", contents[0].resources])
    d = plays.accept_privacy(ex)
    button = d.find("DailyPuzzleButton", "Canvas/main/")
    countdown = d.find("DailyPuzzleTimeText", "Canvas/main/", active=False)
    ex.add("expect-active %s false" % countdown, "press " + button, "wait %d" % SLIDE_MS)
    # The first level ever played, the daily puzzle too, starts after the how-to-play pages.
    prefix = plays.board_prefix(plays.leave_onboarding(ex, ex.look()))
    scripts = []
    for content in contents:
        # The daily boards are played by taps alone, the way a player who cannot drag plays.
        lines = list(ex.lines) + plays.play_board(content, "DailyPuzzle_0", prefix, taps=True)
        lines += ["wait %d" % COMPLETE_MS, "press " + DAILY_DONE, "wait %d" % SLIDE_MS,
                  "expect-active %s true" % countdown]
        lines += ["advance-clock %d" % DAY_MS, "frames 3", "expect-active %s false" % countdown]
        scripts.append(lines)
    return scripts


def play(exe, lines, work, name, opts, fixture=None):
    folder = os.path.join(work, name)
    data = os.path.join(folder, "data")
    plays.fresh_data(data, fixture)
    run = Run(exe, opts, write_script(os.path.join(folder, "soak.txt"), lines), data)
    rc = run.wait(1800)
    return rc, run, data


def problems_of(rc, run, data, expect_hints, expect_completed):
    out = []
    report = sanitizer_report(run.log())
    if rc != 0 or report:
        out.append("exit %s%s: %s" % (rc, ", " + report if report else "", " | ".join(run.lines[-6:])))
        return out
    save = savefile.load(os.path.join(data, "save.dat"))
    missing = [b for b in expect_completed if b not in save["completedLevels"]]
    if save["currentHints"] != expect_hints or missing:
        out.append("%s hints (%d expected), not completed: %s" % (save["currentHints"], expect_hints,
                                                                  " ".join(missing) or "none"))
    return out


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", required=True)
    parser.add_argument("--resources", help="the game's packaged resources (default: beside the program)")
    parser.add_argument("--work", required=True)
    parser.add_argument("--window", default="270x480")
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--sanitized", action="store_true",
                        help="the program is a sanitizer build: its memory and frame times are not the game's")
    args = parser.parse_args()
    started = time.monotonic()
    resources = args.resources or game_resources(args.exe)
    content = Content(resources)
    for _, _, b in content.levels():
        content.board(b)
    for _, b in content.dailies():
        content.board(b)
    opts = ["--window", args.window]
    # One date a run, one daily puzzle a date: each daily board played is played from a copy of the
    # resources whose pool holds only that board.
    played_dailies = sample.daily_sample(content.daily_count)
    daily_res = [one_daily_resources(resources, os.path.join(args.work, "resources-daily-%03d" % i), i)
                 for i in played_dailies]
    # The categories are played in two runs side by side: the first in full, the others' last levels.
    parts = [[0], list(range(1, len(content.categories)))]
    fixture = last_levels_save(content, os.path.join(args.work, "last-levels-save"), parts[1])
    fixtures = [None, fixture]
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        cats = [pool.submit(categories_script, args.exe, content, args.work, opts, parts[0]),
                pool.submit(last_levels_script, args.exe, content, args.work, opts, parts[1], fixture)]
        day = pool.submit(daily_scripts, args.exe, [Content(r) for r in daily_res], args.work, opts)
        cat_scripts = [c.result() for c in cats]
        day_lines = day.result()
    built = time.monotonic() - started
    start_hints = content.catalogue.get("startingHints", 0)
    failed = 0
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        categories = [pool.submit(play, args.exe, lines, args.work, "categories-%d" % n, opts, fixtures[n])
                      for n, (lines, _) in enumerate(cat_scripts)]
        dailies = [pool.submit(play, args.exe, day_lines[k], args.work, "daily-%03d" % i,
                               opts + ["--resources", daily_res[k]]) for k, i in enumerate(played_dailies)]
        for i, job in zip(played_dailies, dailies):
            rc, run, data = job.result()
            for p in problems_of(rc, run, data, start_hints + 1, ["DailyPuzzle_0"]):
                failed += 1
                print("soak: daily puzzle %d FAILED: %s" % (i, p))
        results = [c.result() for c in categories]
    print("soak: %d of %d daily boards (%s) played to their end by taps alone from the main screen, each locking "
          "the button until midnight" % (len(dailies) - failed, content.daily_count,
                                         " ".join(str(i) for i in played_dailies)))
    levels = 0
    for n, ((rc, run, data), which) in enumerate(zip(results, parts)):
        names = [content.categories[k][0] for k in which]
        ids = [b for c, i, b in content.levels() if c in names and (n == 0 or i == dict(content.categories)[c] - 1)]
        levels += len(ids) if rc == 0 else 0
        problems = problems_of(rc, run, data, start_hints + len(which), ids)
        for p in problems:
            print("soak: categories %s FAILED: %s" % (", ".join(names), p))
        failed += len(problems)
        figures = {m.group(1): m for m in STATS.finditer(run.log())}
        for label, m in figures.items():
            print("soak: run %d at %s, %s: %s frames, frame time median %s ms, 99th percentile %s ms, resident %s KiB" %
                  (n + 1, args.window, label, m.group(2), m.group(3), m.group(4), m.group(5)))
        rss = [int(m.group(5)) for m in figures.values() if m.group(5)]
        if len(rss) == 2:
            print("soak: run %d, resident memory from its 10th to its last level: %+d KiB%s" %
                  (n + 1, rss[1] - rss[0], " (the sanitizer's own)" if args.sanitized else " (goal: within 2048)"))
        print("soak: run %d played %s%s: %d levels in %.1f s, %s" %
              (n + 1, "the last level of " if n else "", ", ".join(names) if len(names) < 4 else
               "%d categories (%s ... %s)" % (len(names), names[0], names[-1]), len(ids), run.seconds,
               "each category then complete in the save" if n else "every level list then complete"))
    print("soak: %d levels and %d daily boards; scripts found in %.1f s, %.1f s in all" %
          (levels, len(dailies), built, time.monotonic() - started))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
