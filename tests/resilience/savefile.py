"""Reads the game's save file on its own terms (bare True/False, raw characters such as code 0 inside
strings, which older writers also left unescaped) into plain values, and puts it in a form where two saves compare value for
value: the board states keyed by their id and the completed levels as a set, since only their order may
differ between two writes of the same progress."""


class SaveFormatError(ValueError):
    pass


def parse(text):
    value, end = _value(text, 0)
    if end != len(text.rstrip("\n")):
        raise SaveFormatError("text after the value at %d" % end)
    return value


def _value(text, i):
    if i >= len(text):
        raise SaveFormatError("the text ends where a value should be")
    ch = text[i]
    if ch == "{":
        out, i = {}, i + 1
        if text.startswith("}", i):
            return out, i + 1
        while True:
            if not text.startswith('"', i):
                raise SaveFormatError("a key should start at %d" % i)
            key, i = _string(text, i)
            if not text.startswith(":", i):
                raise SaveFormatError("no ':' after the key %r" % key)
            out[key], i = _value(text, i + 1)
            if text.startswith(",", i):
                i += 1
            elif text.startswith("}", i):
                return out, i + 1
            else:
                raise SaveFormatError("',' or '}' expected at %d" % i)
    if ch == "[":
        out, i = [], i + 1
        if text.startswith("]", i):
            return out, i + 1
        while True:
            item, i = _value(text, i)
            out.append(item)
            if text.startswith(",", i):
                i += 1
            elif text.startswith("]", i):
                return out, i + 1
            else:
                raise SaveFormatError("',' or ']' expected at %d" % i)
    if ch == '"':
        return _string(text, i)
    end = i
    while end < len(text) and text[end] not in ",]}":
        end += 1
    word = text[i:end]
    if word in ("True", "true"):
        return True, end
    if word in ("False", "false"):
        return False, end
    try:
        return int(word), end
    except ValueError:
        raise SaveFormatError("%r is not a value" % word)


ESCAPES = {'"': '"', "\\": "\\", "/": "/", "b": "\b", "f": "\f", "n": "\n", "r": "\r", "t": "\t"}


def _string(text, i):
    out = []
    j = i + 1
    while j < len(text):
        ch = text[j]
        if ch == '"':
            return "".join(out), j + 1
        if ch == "\\" and j + 1 < len(text):
            code = text[j + 1]
            if code == "u" and j + 6 <= len(text):
                out.append(chr(int(text[j + 2:j + 6], 16)))
                j += 6
                continue
            if code not in ESCAPES:
                raise SaveFormatError("unknown escape \\%s at %d" % (code, j))
            out.append(ESCAPES[code])
            j += 2
            continue
        out.append(ch)  # raw characters, code 0 included, stand for themselves
        j += 1
    raise SaveFormatError("a string starting at %d never ends" % i)


def normalised(save):
    """The save with its two unordered collections made orderless."""
    out = dict(save)
    out["savedBoardStates"] = {s["wordBoardId"]: s for s in save.get("savedBoardStates", [])}
    out["completedLevels"] = frozenset(save.get("completedLevels", []))
    return out


def load(path):
    with open(path, encoding="utf-8", errors="strict") as f:
        return normalised(parse(f.read()))


def describe(save):
    """A one-line summary for reports."""
    active = ["%s(%d/%d)" % (k, sum(s["foundWords"]), len(s["words"])) for k, s in sorted(save["savedBoardStates"].items())]
    return "hints %s, active %s/%s, daily %s, %d completed, in play: %s" % (
        save.get("currentHints"), save.get("activeCategory"), save.get("activeLevelIndex"),
        save.get("ActiveDailyPuzzleIndex"), len(save["completedLevels"]), " ".join(active) or "none")


def change(before, after):
    """What a player did between two saves, in a few words ("found PUPPY", "Animals_0 completed", ...)."""
    if before is None:
        return "first save"
    said = []
    for board, state in after["savedBoardStates"].items():
        old = before["savedBoardStates"].get(board)
        if old is None:
            said.append("%s started" % board)
            continue
        for word, was, now in zip(state["words"], old["foundWords"], state["foundWords"]):
            if now and not was:
                said.append("found %s" % word)
        if len(state["hintLetters"]) > len(old["hintLetters"]):
            said.append("hint letter")
    for board in sorted(after["completedLevels"] - before["completedLevels"]):
        said.append("%s completed" % board)
    if after["currentHints"] != before["currentHints"]:
        said.append("hints %s->%s" % (before["currentHints"], after["currentHints"]))
    if (after["activeCategory"], after["activeLevelIndex"]) != (before["activeCategory"], before["activeLevelIndex"]):
        said.append("active %s/%s" % (after["activeCategory"] or '""', after["activeLevelIndex"]))
    return ", ".join(said) or "the same progress"
