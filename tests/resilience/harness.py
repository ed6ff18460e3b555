"""What the resilience runs share: the shipped content in play order, running a program headless on a
script, and reading its log and resident memory while it runs."""

import json
import os
import shutil
import subprocess
import sys
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from solver import Board, drag_commands, solve  # noqa: E402

ENV = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy", SDL_RENDER_DRIVER="software")


def board_id(category, index):
    return ("%s_%d" % (category, index)).replace(" ", "_")


class Content:
    """The catalogue's levels in the order a player meets them, each with the solver's answer."""

    def __init__(self, resources):
        self.resources = resources
        with open(os.path.join(resources, "catalogue.json"), encoding="utf-8") as f:
            self.catalogue = json.load(f)
        self.categories = [(c["name"], len(c["levels"])) for c in self.catalogue["categories"]]
        self.daily_count = len(self.catalogue.get("dailyPuzzle", {}).get("levels", self.catalogue.get("dailyPuzzle", [])))
        self._boards = {}

    def board(self, board):
        if board not in self._boards:
            b = Board.load(os.path.join(self.resources, "WordGameBoardFiles", board))
            solution = solve(b)
            if solution is None:
                raise SystemExit("%s cannot be finished: no way to trace every word" % board)
            self._boards[board] = (b, solution)
        return self._boards[board]

    def drags(self, board, prefix):
        return drag_commands(self.board(board)[1], prefix)

    def levels(self):
        for name, count in self.categories:
            for i in range(count):
                yield name, i, board_id(name, i)

    def dailies(self):
        for i in range(self.daily_count):
            yield i, board_id("DailyPuzzle", i)


def rss_kib(pid):
    try:
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


class Run:
    """One headless run of a program on a script; `on_line(run, line)` sees each log line as it comes."""

    def __init__(self, exe, args, script_path, data_dir, on_line=None, env=None):
        self.lines = []
        self.started = time.monotonic()
        self.started_wall = time.time()
        cmd = [exe, "--headless", "--fixed-step", "16", "--data-dir", data_dir, "--script", script_path] + args
        self.proc = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=env or ENV,
                                     text=True, errors="replace")
        self._reader = threading.Thread(target=self._read, args=(on_line,), daemon=True)
        self._reader.start()

    def _read(self, on_line):
        for line in self.proc.stdout:
            line = line.rstrip("\n")
            self.lines.append(line)
            if on_line:
                on_line(self, line)

    def wait(self, timeout):
        try:
            rc = self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
            rc = None
        self._reader.join(5)
        self.seconds = time.monotonic() - self.started
        return rc

    def log(self):
        return "\n".join(self.lines)


def write_script(path, lines):
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    return path


def percentile(values, p):
    ordered = sorted(values)
    if not ordered:
        return float("nan")
    k = min(len(ordered) - 1, max(0, int(round(p / 100.0 * (len(ordered) - 1)))))
    return ordered[k]


SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:")


def sanitizer_report(log):
    """The first sanitizer line in a log (UBSan goes on after a report, so the exit status misses it)."""
    for line in log.splitlines():
        if any(mark in line for mark in SANITIZER_MARKS):
            return line
    return None


def game_resources(exe):
    """The packaged resources the build put beside the program (fonts and sounds included)."""
    return os.path.join(os.path.dirname(os.path.abspath(exe)), "Resources")


def one_daily_resources(resources, folder, index):
    """A copy of the resources whose daily puzzle pool holds only daily puzzle `index`, as puzzle 0.

    The game chooses the daily puzzle from the date, and a run plays one date: to play a given board the
    pool must hold only it."""
    shutil.rmtree(folder, ignore_errors=True)
    shutil.copytree(resources, folder)
    with open(os.path.join(folder, "catalogue.json"), encoding="utf-8") as f:
        catalogue = json.load(f)
    catalogue["dailyPuzzle"]["levels"] = [catalogue["dailyPuzzle"]["levels"][index]]
    with open(os.path.join(folder, "catalogue.json"), "w", encoding="utf-8") as f:
        json.dump(catalogue, f, indent=2)
    boards = os.path.join(folder, "WordGameBoardFiles")
    with open(os.path.join(boards, board_id("DailyPuzzle", index)), encoding="utf-8") as f:
        fields = f.read().split(",", 1)
    for name in os.listdir(boards):
        if name.startswith("DailyPuzzle_"):
            os.remove(os.path.join(boards, name))
    with open(os.path.join(boards, board_id("DailyPuzzle", 0)), "w", encoding="utf-8") as f:
        f.write(board_id("DailyPuzzle", 0) + "," + fields[1])
    return folder
