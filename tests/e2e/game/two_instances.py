#!/usr/bin/env python3
"""Two games on one data folder: while the first plays, a second start must say that the game is already
running, exit 2 and write nothing; the first's save must then be byte for byte what it writes alone.

Usage: two_instances.py GAME SCRIPT WORK
"""
import fcntl
import os
import shutil
import subprocess
import sys
import time

LOCK = "tollgrove-words.lock"


def held(path):
    """Whether another process holds the lock file at `path`."""
    try:
        with open(path, "rb") as f:
            fcntl.flock(f, fcntl.LOCK_EX | fcntl.LOCK_NB)
            return False
    except FileNotFoundError:
        return False
    except BlockingIOError:
        return True


def game(exe, data, script):
    return [exe, "--headless", "--fixed-step", "16", "--data-dir", data, "--script", script]


def snapshot(folder):
    files = {}
    for name in sorted(os.listdir(folder)):
        with open(os.path.join(folder, name), "rb") as f:
            files[name] = f.read()
    return files


def main():
    exe, script, work = sys.argv[1:4]
    shutil.rmtree(work, ignore_errors=True)
    alone, shared = os.path.join(work, "alone"), os.path.join(work, "shared")
    os.makedirs(alone)
    os.makedirs(shared)
    # The script first waits in real time for the second start, then plays: the wait is game time on a
    # fixed step, so it is long enough for any machine.
    subprocess.run(game(exe, alone, script), check=True, capture_output=True, timeout=120)
    first = subprocess.Popen(game(exe, shared, script), stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    deadline = time.monotonic() + 60
    while not held(os.path.join(shared, LOCK)):
        if first.poll() is not None or time.monotonic() > deadline:
            sys.exit("two_instances: the first game never took its data folder's lock")
        time.sleep(0.01)
    before = snapshot(shared)
    second = subprocess.run([exe, "--headless", "--frames", "1", "--data-dir", shared], capture_output=True, timeout=30)
    problems = []
    if first.poll() is not None:
        problems.append("the first game ended before the second started: the test proves nothing")
    if second.returncode != 2:
        problems.append(f"the second game exited with {second.returncode}, not 2")
    if b"already running with this data folder" not in second.stderr:
        problems.append(f"the second game did not say why: {second.stderr[:300]!r}")
    if snapshot(shared) != before:
        problems.append("the second game changed the data folder")
    _, err = first.communicate(timeout=120)
    if first.returncode != 0:
        problems.append(f"the first game exited with {first.returncode}: {err[-600:]!r}")
    together, by_itself = snapshot(shared), snapshot(alone)
    if together.get("save.dat") != by_itself.get("save.dat") or "save.dat" not in together:
        problems.append("the first game's save differs from the one it writes alone")
    for problem in problems:
        print("two_instances:", problem)
    if not problems:
        print("two_instances: the second start exited 2 and wrote nothing; the first's save is whole")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
