"""Scripts that play the game as a player would, found out from the game's own scene dumps.

Paths of controls are never written down here: an `Explorer` replays the script so far, dumps the scene
and looks the control up by the name it carries on its screen (`AcceptButton` on "privacypolicy", the
i-th `CategoryListItem`, ...), so a change of layout inside a screen does not break the runs."""

import json
import os
import re
import shutil

import savefile
from harness import Run, write_script

# Time for a screen slide to end before the next press (a press during a slide is dropped).
SLIDE_MS = 500
# From a board's last word to the next board being playable: the letters fly in (400 ms), the overlay
# slides in, waits one second and slides away.
COMPLETE_MS = 2400
# A found word's letters in flight, with a little to spare.
FLIGHT_MS = 500
# A daily puzzle's completion card waits, with its result to share, until this is pressed.
DAILY_DONE = "Canvas/complete/Card/DailyResult/DoneButton"


class Dump:
    def __init__(self, path=None, objects=None):
        if path is not None:
            with open(path, encoding="utf-8") as f:
                objects = json.load(f)["objects"]
        self.objects = objects
        self.by_path = {o["path"]: o for o in self.objects}

    def all(self, name, under="", active=True):
        """Objects named `name` (with or without a sibling index) under the path `under`, in scene order."""
        pattern = re.compile(r"(^|/)%s(\[\d+\])?$" % re.escape(name))
        return [o for o in self.objects
                if o["path"].startswith(under) and pattern.search(o["path"]) and (not active or o["active"])]

    def find(self, name, under="", index=0, active=True):
        found = self.all(name, under, active)
        if len(found) <= index:
            raise LookupError("no %s%s under %s in the scene (%d found)" % (
                "active " if active else "", name, under or "the root", len(found)))
        return found[index]["path"]

    def text(self, path):
        return self.by_path[path]["text"]

    def active(self, path):
        o = self.by_path.get(path)
        return bool(o and o["active"])

    def shown(self, path):
        """Active with its centre on the screen: screens not in use are parked beside it."""
        o = self.by_path.get(path)
        root = self.by_path.get("Canvas")
        if not (o and o["active"] and o["rect"] and root):
            return False
        x, y, w, h = o["rect"]
        return 0 <= x + w / 2 < root["rect"][2] and 0 <= y + h / 2 < root["rect"][3]


class Explorer:
    """Builds a script step by step; `look()` runs what there is so far and returns the scene at its end."""

    def __init__(self, exe, work, opts, fixture=None, env=None):
        self.exe, self.work, self.opts, self.fixture, self.env = exe, work, opts, fixture, env
        self.lines = []
        self.looks = 0
        os.makedirs(work, exist_ok=True)

    def look(self, extra_frames=2, screenshot=False):
        self.looks += 1
        folder = os.path.join(self.work, "look%02d" % self.looks)
        shutil.rmtree(folder, ignore_errors=True)
        data = os.path.join(folder, "data")
        fresh_data(data, self.fixture)
        dump = os.path.join(folder, "scene.json")
        shot = os.path.join(folder, "scene.png")
        script = write_script(os.path.join(folder, "script.txt"), self.lines + ["frames %d" % extra_frames, "dump " + dump] +
                              (["screenshot " + shot] if screenshot else []))
        run = Run(self.exe, self.opts, script, data, env=self.env)
        rc = run.wait(300)
        if rc != 0:
            raise RuntimeError("the exploring run %s failed (exit %s):\n%s" % (script, rc, "\n".join(run.lines[-12:])))
        found = Dump(dump)
        found.shot_path = shot if screenshot else None
        return found

    def add(self, *lines):
        self.lines.extend(lines)


def fresh_data(data, fixture):
    shutil.rmtree(data, ignore_errors=True)
    if fixture:
        shutil.copytree(fixture, data)
    else:
        os.makedirs(data)


def board_prefix(dump):
    """The path of the letter board's cells on the game screen."""
    cell = dump.find("grid_object", "Canvas/game/")
    return cell.rsplit("/", 1)[0]


def play_board(content, board, prefix, hint_button=None, hints_after=(), taps=False):
    """Drags every word of `board` (or, with `taps`, taps its letters one by one and the last one again to
    submit it); presses the hint button after the words whose numbers are listed."""
    lines = []
    for k, drag in enumerate(content.drags(board, prefix)):
        if taps:
            cells = drag.split()[1:]
            lines += ["press " + c for c in cells + cells[-1:]]
        else:
            lines.append(drag)
        if k in hints_after and hint_button:
            # HINT does nothing while a found word's letters fly (400 ms).
            lines += ["wait %d" % FLIGHT_MS, "press " + hint_button, "frames 2"]
    return lines


def accept_privacy(ex):
    d = ex.look()
    ex.add("press " + d.find("AcceptButton", "Canvas/privacypolicy/"), "wait %d" % SLIDE_MS)
    return ex.look()


def leave_onboarding(ex, d):
    """Taps through the how-to-play pages until the game screen shows."""
    for _ in range(8):
        if d.shown("Canvas/game") and not d.shown("Canvas/onboarding"):
            return d
        ex.add("press Canvas/onboarding", "wait %d" % SLIDE_MS)
        d = ex.look()
    raise RuntimeError("the how-to-play pages did not lead to the game screen")


class Scenario:
    """A script and the data folder it starts from."""

    def __init__(self, lines, fixture):
        self.lines, self.fixture = lines, fixture

    @staticmethod
    def describe_save(saves, k):
        """What had just happened when save `k` was written, as a player would say it."""
        return "save %d: %s" % (k + 1, savefile.change(saves[k - 1] if k else None, saves[k]))


def fixture_save(content, category, completed, hints):
    """A save (as the game writes it) of a player who has completed the given levels of `category`."""
    ids = ",".join('"%s_%d"' % (category, i) for i in completed)
    return ('{"currentHints":%d,"activeCategory":"","activeLevelIndex":0,"ActiveDailyPuzzleIndex":-1,'
            '"NextDailyPuzzleAt":"00010101","LevelsToCompleteBeforeAd":3,"savedBoardStates":[],'
            '"completedLevels":[%s]}' % (hints, ids))


def kill_scenario(exe, content, work, opts):
    """A player who has done every level of the first category but the first: they accept the privacy
    policy, play level 1 with a hint (finishing the category earns one), find a word of level 2 and
    spend the earned hint there, ask for one more and watch the demo advertisement to the end, go back
    to the main screen, and play the daily puzzle (one more hint)."""
    name, count = content.categories[0]
    fixture = os.path.join(work, "fixture")
    shutil.rmtree(fixture, ignore_errors=True)
    os.makedirs(fixture)
    with open(os.path.join(fixture, "save.dat"), "w", encoding="utf-8") as f:
        f.write(fixture_save(content, name, range(1, count), 1))
    ex = Explorer(exe, os.path.join(work, "explore"), opts, fixture)
    d = accept_privacy(ex)
    main = {n: d.find(n, "Canvas/main/") for n in ("CategoriesButton", "DailyPuzzleButton")}
    ex.add("press " + main["CategoriesButton"], "wait %d" % SLIDE_MS)
    d = ex.look()
    ex.add("press " + d.find("CategoryListItem", "Canvas/categories/"), "wait %d" % SLIDE_MS)
    d = ex.look()
    ex.add("press " + d.find("LevelListItem", "Canvas/category_levels/"), "wait %d" % SLIDE_MS)
    d = leave_onboarding(ex, ex.look())
    prefix = board_prefix(d)
    hint = d.find("HintButton", "Canvas/game/")
    back = d.find("BackButton", "Canvas/game/")
    ex.add(*play_board(content, "%s_0" % name, prefix, hint, hints_after=(0,)))
    ex.add("wait %d" % COMPLETE_MS)
    second = play_board(content, "%s_1" % name, prefix)
    ex.add(second[0], "wait %d" % FLIGHT_MS, "press " + hint, "frames 3", "press " + hint, "frames 3")
    # With no hint left the hint button asks before the video.
    d = ex.look()
    ex.add("press " + d.find("WatchVideoButton", "Canvas/game/"), "wait 5600")
    d = ex.look()
    ex.add("press " + d.find("AdCloseButton", "Canvas/ad/"), "wait %d" % SLIDE_MS)
    ex.add("press " + back, "wait %d" % SLIDE_MS)
    d = ex.look()
    ex.add("press " + d.find("BackButton", "Canvas/category_levels/"), "wait %d" % SLIDE_MS)
    d = ex.look()
    ex.add("press " + d.find("BackButton", "Canvas/categories/"), "wait %d" % SLIDE_MS)
    ex.add("press " + main["DailyPuzzleButton"], "wait %d" % SLIDE_MS)
    d = ex.look()
    daily = daily_board(d, content)
    ex.add(*play_board(content, daily, prefix))
    ex.add("wait %d" % COMPLETE_MS, "press " + DAILY_DONE, "wait %d" % SLIDE_MS)
    return Scenario(ex.lines, fixture)


def daily_board(dump, content):
    """The daily board on screen, known by its letters (the pool a run is given may hold any of them)."""
    prefix = board_prefix(dump)
    letters = {}
    for o in dump.objects:
        if o["path"].startswith(prefix + "/grid_object") and o["text"] and o["active"]:
            cell = int(re.search(r"grid_object\[(\d+)\]", o["path"]).group(1))
            letters[cell] = o["text"]
    for _, board in content.dailies():
        b, _ = content.board(board)
        if {k: v for k, v in enumerate(b.letters) if v is not None} == letters:
            return board
    raise LookupError("the board on screen is none of the daily boards")


def resume_lines(dump_path):
    """The next start after a kill: a few frames, then the scene."""
    return ["frames 20", "dump " + dump_path]


def continue_problem(dump, save, content):
    """Whether the main screen's continue button offers what the save holds (when it is on screen)."""
    if not dump.shown("Canvas/main"):
        return None
    top = dump.text(dump.find("ContinueTopText", "Canvas/main/"))
    active = save["activeCategory"]
    resumes = active not in ("", "DailyPuzzle")
    if top != ("CONTINUE" if resumes else "PLAY"):
        return 'the continue button reads "%s" for a save whose active level is %s/%s' % (
            top, active or '""', save["activeLevelIndex"])
    if resumes:
        bottom = dump.text(dump.find("ContinueBottomText", "Canvas/main/"))
        if not bottom.endswith("LEVEL %d" % (save["activeLevelIndex"] + 1)):
            return 'the continue button names "%s" for %s/%s' % (bottom, active, save["activeLevelIndex"])
    return None
