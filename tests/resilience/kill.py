#!/usr/bin/env python3
"""The kill suite: the game plays a script as a player would, and is killed (SIGKILL) at seeded random
moments. After each kill the save on disk must be, value for value, one of the saves that an unkilled run
of the same script committed (never a mix of two), and the next start must read it as it is: nothing
kept aside, no error about it, the progress unchanged.

Usage: kill.py --exe GAME --resources DIR --work DIR [--kills N] [--seed S] [--jobs J]
The seed is printed; the same seed replays the same kill moments.
"""

import argparse
import concurrent.futures
import os
import random
import shutil
import signal
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import plays  # noqa: E402
import savefile  # noqa: E402
from harness import ENV, Content, Run, game_resources, one_daily_resources, write_script  # noqa: E402

SAVE = "save.dat"
SETTINGS = "settings.txt"


def recorded_saves(folder, started_wall):
    """The save texts the file store committed, in order (its recording hook names them 000001-save.dat...),
    and when each was recorded, in seconds after the run started."""
    names = sorted(n for n in os.listdir(folder) if n.endswith("-" + SAVE))
    out = []
    for n in names:
        with open(os.path.join(folder, n), encoding="utf-8") as f:
            out.append((f.read(), os.path.getmtime(os.path.join(folder, n)) - started_wall))
    return out


def reference_run(exe, script, fixture, work, opts):
    data = os.path.join(work, "reference", "data")
    record = os.path.join(work, "reference", "commits")
    plays.fresh_data(data, fixture)
    os.makedirs(record)
    run = Run(exe, opts, script, data, env=dict(ENV, TG_FILESTORE_RECORD=record))
    rc = run.wait(600)
    if rc != 0:
        raise SystemExit("kill suite: the unkilled run failed (exit %s):\n%s" % (rc, "\n".join(run.lines[-20:])))
    texts = recorded_saves(record, run.started_wall)
    if not texts:
        raise SystemExit("kill suite: the unkilled run committed no save; is the file store's recording hook in?")
    settings = []
    for n in sorted(os.listdir(record)):
        if n.endswith("-" + SETTINGS):
            with open(os.path.join(record, n), encoding="utf-8") as f:
                settings.append(f.read())
    return run.seconds, texts, settings


def trial(exe, script, fixture, work, opts, number, kill_after, committed, committed_settings, content):
    """One kill and the start after it: (index of the committed save found, -1 for none; whether the kill
    left a temporary file, that is, landed inside a write; the problem, or None)."""
    folder = os.path.join(work, "kill%04d" % number)
    data = os.path.join(folder, "data")
    plays.fresh_data(data, fixture)
    run = Run(exe, opts, script, data)
    time.sleep(kill_after)
    if run.proc.poll() is None:
        run.proc.send_signal(signal.SIGKILL)
    run.wait(60)
    torn = any(".tmp" in n for n in os.listdir(data))
    resume = write_script(os.path.join(folder, "resume.txt"), plays.resume_lines(os.path.join(folder, "scene.json")))
    settings = None
    if os.path.exists(os.path.join(data, SETTINGS)):
        with open(os.path.join(data, SETTINGS), encoding="utf-8", errors="replace") as f:
            settings = f.read()
    found, problem = check_after_kill(exe, data, opts, fixture, committed, resume, content)
    if problem is None and settings is not None and settings not in committed_settings:
        problem = "the settings left by the kill are none of the committed ones"
    if problem is None:
        shutil.rmtree(folder, ignore_errors=True)
    return found, torn, problem


def check_after_kill(exe, data, opts, fixture, committed, resume_script, content):
    path = os.path.join(data, SAVE)
    found = -1
    before = None
    if os.path.exists(path):
        try:
            with open(path, encoding="utf-8") as f:
                before = savefile.normalised(savefile.parse(f.read()))
        except (ValueError, UnicodeDecodeError) as e:
            return found, "the save left by the kill does not read: %s" % e
        matches = [i for i, c in enumerate(committed) if c == before]
        if not matches:
            return found, "the save left by the kill is none of the committed ones: %s" % savefile.describe(before)
        found = matches[-1]
    elif fixture_has_save(fixture):
        return found, "the kill left no save although the run started from one"
    # The next start must read the save as it stands.
    again = Run(exe, opts, resume_script, data)
    rc = again.wait(120)
    if rc != 0:
        return found, "the start after the kill failed (exit %s): %s" % (rc, " | ".join(again.lines[-8:]))
    kept = [n for n in os.listdir(data) if ".bad" in n]
    if kept:
        return found, "the start after the kill kept files aside: %s" % " ".join(kept)
    complaints = [line for line in again.lines
                  if "save" in line.lower() and line.startswith(("error", "warning"))]
    if complaints:
        return found, "the start after the kill complained: %s" % complaints[0]
    if before is not None and savefile.load(path) != before:
        return found, "the start after the kill changed the save: %s -> %s" % (
            savefile.describe(before), savefile.describe(savefile.load(path)))
    if before is not None:
        problem = plays.continue_problem(plays.Dump(os.path.join(os.path.dirname(resume_script), "scene.json")),
                                         before, content)
        if problem:
            return found, "the start after the kill " + problem
    return found, None


def fixture_has_save(fixture):
    return fixture is not None and os.path.exists(os.path.join(fixture, SAVE))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", required=True)
    parser.add_argument("--resources", help="the game's packaged resources (default: beside the program)")
    parser.add_argument("--work", required=True)
    parser.add_argument("--kills", type=int, default=100)
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--window", default="270x480")
    args = parser.parse_args()
    seed = args.seed if args.seed is not None else random.SystemRandom().randrange(1, 2**31)
    print("kill suite: seed %d (replay with --seed %d)" % (seed, seed), flush=True)
    os.makedirs(args.work, exist_ok=True)
    resources = one_daily_resources(args.resources or game_resources(args.exe), os.path.join(args.work, "resources"), 0)
    content = Content(resources)
    opts = ["--window", args.window, "--resources", resources]
    scenario = plays.kill_scenario(args.exe, content, args.work, opts)
    script = write_script(os.path.join(args.work, "play.txt"), scenario.lines)
    seconds, texts, committed_settings = reference_run(args.exe, script, scenario.fixture, args.work, opts)
    committed = [savefile.normalised(savefile.parse(t)) for t, _ in texts]
    commit_times = [when for _, when in texts]
    if fixture_has_save(scenario.fixture):
        # A kill before the first commit leaves the save the run started from.
        committed.insert(0, savefile.load(os.path.join(scenario.fixture, SAVE)))
    print("kill suite: the unkilled run took %.1f s and committed %d saves" % (seconds, len(texts)), flush=True)

    rng = random.Random(seed)
    # Half the kills fall anywhere in the run, half close to a moment when the unkilled run saved, where a
    # kill can land inside a write (the timing of two runs differs by more than a write takes, so these
    # are still random moments).
    moments = [rng.uniform(0.0, seconds * 1.05) if k % 2 == 0 else
               max(0.0, rng.choice(commit_times) + rng.uniform(-0.03, 0.03)) for k in range(args.kills)]
    hits = [0] * (len(committed) + 1)  # last slot: no save yet
    failures = []
    torn = 0
    started = time.monotonic()
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        futures = [pool.submit(trial, args.exe, script, scenario.fixture, args.work, opts, k, moments[k],
                               committed, committed_settings, content) for k in range(args.kills)]
        for k, future in enumerate(futures):
            found, landed_in_write, problem = future.result()
            torn += landed_in_write
            if problem:
                failures.append(k)
                print("kill %d (%.3f s after the start): %s" % (k, moments[k], problem), flush=True)
            else:
                hits[found] += 1
    started_from = fixture_has_save(scenario.fixture)
    reached = sum(1 for h in hits[int(started_from):-1] if h)
    before = hits[0] if started_from else hits[-1]
    print("kill suite: %d kills, %d failed; the saves found were %d distinct ones of the %d the unkilled run "
          "committed, %d kills came before its first save, %d landed inside a write; %.1f s" %
          (args.kills, len(failures), reached, len(committed) - int(started_from), before, torn,
           time.monotonic() - started))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
