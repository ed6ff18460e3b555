#!/usr/bin/env python3
"""Storage faults while playing: the file store's test seam makes the Nth write, rename or sync fail
(no space, I/O error, permission denied) while the game plays a script. The game must keep running, log
one line for the failure, and the next save that can succeed must write all of the progress: the saves
committed afterwards, and the file left at the end, are the ones an unfaulted run made.

Prints a table of fault x moment with what is on disk afterwards.

Usage: faults.py --exe GAME --resources DIR --work DIR [--jobs J]
"""

import argparse
import concurrent.futures
import errno
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import plays  # noqa: E402
import savefile  # noqa: E402
from harness import ENV, Content, Run, game_resources, one_daily_resources, write_script  # noqa: E402

SAVE = "save.dat"
SETTINGS = "settings.txt"
CODES = {"ENOSPC": errno.ENOSPC, "EIO": errno.EIO, "EACCES": errno.EACCES}


def commits(folder):
    """(file name, text) of every committed file, in order."""
    out = []
    for n in sorted(os.listdir(folder)):
        with open(os.path.join(folder, n), encoding="utf-8", errors="replace") as f:
            out.append((n.split("-", 1)[1], f.read()))
    return out


def run_once(exe, script, fixture, folder, opts, fault=None):
    data = os.path.join(folder, "data")
    record = os.path.join(folder, "commits")
    plays.fresh_data(data, fixture)
    os.makedirs(record, exist_ok=True)
    env = dict(ENV, TG_FILESTORE_RECORD=record)
    if fault:
        env["TG_FILESTORE_FAULT"] = fault
    run = Run(exe, opts, script, data, env=env)
    rc = run.wait(600)
    return rc, run, data, commits(record)


def saves_of(recorded):
    return [savefile.normalised(savefile.parse(t)) for name, t in recorded if name == SAVE]


def describe_disk(data, final_reference):
    path = os.path.join(data, SAVE)
    if not os.path.exists(path):
        return "no save"
    try:
        on_disk = savefile.load(path)
    except ValueError as e:
        return "unreadable save (%s)" % e
    if on_disk == final_reference:
        return "all the progress" + (" and settings" if os.path.exists(os.path.join(data, SETTINGS)) else "")
    return "older progress: %s" % savefile.describe(on_disk)


def check(row, reference_saves, k, rc, run, data, recorded, final_settings):
    """Problems with one faulted run; `k` is the index (among the saves) of the save the fault hit, or
    None when the fault hit the settings."""
    problems = []
    log = run.lines
    if rc != 0:
        problems.append("the run did not finish (exit %s): %s" % (rc, " | ".join(log[-4:])))
    message = os.strerror(CODES[row["code"]])
    lines = [line for line in log if message in line]
    if len(lines) != 1:
        problems.append("%d log lines name the failure (one expected)" % len(lines))
    saves = saves_of(recorded)
    final = reference_saves[-1]
    path = os.path.join(data, SAVE)
    if not os.path.exists(path) or savefile.load(path) != final:
        problems.append("the save at the end is not the full progress")
    # The failed save's progress must arrive with the next one: every later save is as the reference.
    if k is not None and saves[k:] != reference_saves[k + 1:] and saves[k:] != reference_saves[k:]:
        problems.append("the saves after the fault differ from the unfaulted run's")
    settings = os.path.join(data, SETTINGS)
    if final_settings is not None and (not os.path.exists(settings) or open(settings).read() != final_settings):
        problems.append("the settings at the end are not the unfaulted run's")
    leftovers = [n for n in os.listdir(data) if ".tmp" in n or ".bad" in n]
    if leftovers:
        problems.append("left in the data folder: %s" % " ".join(leftovers))
    return problems, len(lines)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", required=True)
    parser.add_argument("--resources", help="the game's packaged resources (default: beside the program)")
    parser.add_argument("--work", required=True)
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--window", default="270x480")
    args = parser.parse_args()
    started = time.monotonic()
    os.makedirs(args.work, exist_ok=True)
    resources = one_daily_resources(args.resources or game_resources(args.exe), os.path.join(args.work, "resources"), 0)
    content = Content(resources)
    opts = ["--window", args.window, "--resources", resources]
    scenario = plays.kill_scenario(args.exe, content, os.path.join(args.work, "explore"), opts)
    script = write_script(os.path.join(args.work, "play.txt"), scenario.lines)
    rc, run, data, reference = run_once(args.exe, script, scenario.fixture, os.path.join(args.work, "reference"),
                                        opts)
    if rc != 0 or not reference:
        raise SystemExit("faults: the unfaulted run failed (exit %s) or committed nothing:\n%s" %
                         (rc, "\n".join(run.lines[-20:])))
    reference_saves = saves_of(reference)
    start = savefile.load(os.path.join(scenario.fixture, SAVE))
    # Moments: the n-th committed file among all files (settings included) is the n-th write and rename,
    # and its file and folder syncs are the (2n-1)-th and 2n-th syncs.
    save_commits = [n for n, (name, _) in enumerate(reference, 1) if name == SAVE]
    picks = sorted({save_commits[0], save_commits[len(save_commits) // 2], save_commits[-2]})
    moments = []
    for n in picks:
        k = save_commits.index(n)
        what = "save %d: %s" % (k + 1, savefile.change(reference_saves[k - 1] if k else start, reference_saves[k]))
        moments.append((n, k, what))
    rows = []
    settings_commits = [n for n, (name, _) in enumerate(reference, 1) if name == SETTINGS]
    final_settings = [t for name, t in reference if name == SETTINGS][-1] if settings_commits else None
    if len(settings_commits) > 1:
        # The first settings write (the policy accepted) fails; the next one (the how-to-play pages seen)
        # must store both.
        rows.append({"step": "write", "code": "ENOSPC", "nth": settings_commits[0], "k": None,
                     "moment": "settings 1: the privacy policy accepted", "label": "write of the settings",
                     "commit": settings_commits[0]})
    # The recording hook's own copies bypass the fault seam, so the n-th commit is the n-th write step.
    steps = [("write", "ENOSPC", lambda n: n), ("rename", "EACCES", lambda n: n),
             ("sync", "EIO", lambda n: 2 * n - 1), ("sync", "EIO", lambda n: 2 * n)]
    labels = {0: "write of the file", 1: "rename over the save", 2: "sync of the file", 3: "sync of the folder"}
    for s, (step, code, nth) in enumerate(steps):
        for n, k, what in moments:
            rows.append({"step": step, "code": code, "nth": nth(n), "k": k, "moment": what, "label": labels[s],
                         "commit": n})
    def one(i):
        row = rows[i]
        folder = os.path.join(args.work, "fault%02d" % i)
        return run_once(args.exe, script, scenario.fixture, folder, opts,
                        "%s:%d:%s" % (row["step"], row["nth"], row["code"]))

    failures = 0
    print("%-21s %-7s %-48s %-5s %-31s %s" % ("fault", "code", "moment (the write it hit)", "lines",
                                               "on disk after the fault", "at the end"))
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        for i, (rc, run, data, recorded) in enumerate(pool.map(one, range(len(rows)))):
            row = rows[i]
            problems, count = check(row, reference_saves, row["k"], rc, run, data, recorded, final_settings)
            saves = saves_of(recorded)
            k = row["k"]
            if k is None:
                after = "the settings without it"
            else:
                after = ("save %d in place" % (k + 1) if reference_saves[k] in saves else
                         "save %d kept, the file untouched" % k if k else "the save it started from")
            print("%-21s %-7s %-48s %-5d %-31s %s" % (row["label"], row["code"], row["moment"][:48], count, after,
                                                       describe_disk(data, reference_saves[-1])))
            for p in problems:
                print("    FAILED: " + p)
            failures += bool(problems)
    print("faults: %d faulted runs, %d failed, %.1f s" % (len(rows), failures, time.monotonic() - started))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
