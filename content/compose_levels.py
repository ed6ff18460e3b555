#!/usr/bin/env python3
"""Composes the game's content from WordNet's noun hierarchy and the SCOWL word lists (content/lexicon.py)
and writes content/levels.txt, Resources/catalogue.json and Resources/meanings.txt (the first WordNet
sense of every shipped word, shortened for the game's card); the board files are
then made from levels.txt by `wordboard build` (scripts/ci.d/30-content.sh checks all of it agrees).

- content/themes.txt names each category's WordNet roots; its pool is every lemma below them that is a
  single word of 3 to 8 letters, common enough (the smallest SCOWL list holding it), spelled the same in
  British English, and meant in that sense (the root's sense is among the word's most frequent ones),
  minus content/exclude.txt and plural doubles of other pool words.
- content/kept.txt holds boards kept word for word (the first category, the first daily boards), which
  tests and screenshots play by their drags.
- Each level's words are distinct and their letters fill size x size exactly; a category's levels grow
  from 3x3 to 6x6, and the least used words are taken first, so words repeat as little as the pool
  allows. Every choice is seeded, so running it again gives the same files byte for byte.

Refuses, with one line naming the word or category and the rule, a pool word the game cannot show and a
pool too small to fill its levels.
Run: python3 content/compose_levels.py [--out DIR] [--themes FILE] [--pools]
"""
import argparse
import json
import os
import random
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import lexicon  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SEED = 20261226
SIZES = [3, 4, 5, 6]
# Word counts per board size: enough words to make a puzzle, few enough to keep them real words.
WORD_COUNTS = {3: (2, 3), 4: (3, 5), 5: (4, 6), 6: (6, 8)}
MIN_LETTERS, MAX_LETTERS = 3, 8
# Levels per board size grow with the pool, between these bounds.
PER_SIZE = (5, 8)
WORDS_PER_LEVEL_OF_POOL = 5
DAILY_COUNT = 400
DAILY_SIZES = [4, 5]
MAX_BOARD = max(SIZES) ** 2
# A meaning shows in one or two lines of the game's card.
MEANING_LETTERS = 90


class Theme:
    def __init__(self, line_number, name, icon, roots, options):
        self.line, self.name, self.icon, self.roots = line_number, name, icon, roots
        self.level = int(options.get("level", 1))
        self.rank = int(options.get("rank", 2))
        self.proper = "proper" in options
        self.without = options.get("not", "").split()
        self.add = options.get("add", "").split()
        self.daily = "nodaily" not in options


def refuse(message):
    raise SystemExit(f"content: {message}")


def read_themes(path):
    themes = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.split("#")[0].strip()
            if not line:
                continue
            parts = [p.strip() for p in line.split("|")]
            if len(parts) < 3:
                refuse(f"{path}:{number}: a theme is NAME | ICON | ROOT.SENSE ... [| OPTION ...]")
            options = {}
            for option in parts[3:]:
                key, _, value = option.partition("=")
                options[key.strip()] = value.strip()
            themes.append(Theme(number, parts[0], parts[1], parts[2].split(), options))
    return themes


def read_words_file(path):
    """Words one a line (or several), # starts a comment: the reviewed exclusions."""
    words = set()
    with open(path, encoding="utf-8") as f:
        for line in f:
            words.update(w.upper() for w in line.split("#")[0].split())
    return words


def read_kept(path):
    """BOARD_ID: WORD ... lines; returns {prefix: [words per level in order]}."""
    kept = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#")[0].strip()
            if line:
                board_id, _, words = line.partition(":")
                prefix, _, index = board_id.strip().rpartition("_")
                levels = kept.setdefault(prefix, [])
                if int(index) != len(levels):
                    refuse(f"{path}: {board_id.strip()} is out of order")
                levels.append(words.split())
    return kept


def word_problem(word):
    """Why the game cannot show a pool word, or None."""
    if '"' in word or "\\" in word:
        return "it contains a quote or a backslash"
    if not re.fullmatch(r"[A-Z]+", word):
        return "it has letters outside A-Z"
    if len(word) > MAX_BOARD:
        return f"it is longer than a {max(SIZES)}x{max(SIZES)} board"
    return None


def plural_doubles(words):
    """Words that are another pool word's plural (BUG and BUGS keep BUG)."""
    pool = set(words)
    doubles = set()
    for w in pool:
        for stem in (w[:-1] if w.endswith("S") else None, w[:-2] if w.endswith("ES") else None,
                     w[:-3] + "Y" if w.endswith("IES") else None):
            if stem and stem in pool:
                doubles.add(w)
    return doubles


def theme_pool(theme, wordnet, common, excluded):
    synsets = []
    for root in theme.roots:
        lemma, _, sense = root.partition(".")
        synsets += wordnet.hyponyms(wordnet.synset(lemma, int(sense or 1)), theme.proper)
    banned = set()
    for root in theme.without:
        lemma, _, sense = root.partition(".")
        banned.update(s.offset for s in wordnet.hyponyms(wordnet.synset(lemma, int(sense or 1)), True))
    root_lemmas = {l.lower() for r in theme.roots for l in wordnet.synset(r.partition(".")[0],
                                                                          int(r.partition(".")[2] or 1)).lemmas}
    pool = set()
    for synset in synsets:
        if synset.offset in banned:
            continue
        for lemma in synset.lemmas:
            if not lemma.isalpha() or not MIN_LETTERS <= len(lemma) <= MAX_LETTERS:
                continue  # phrases, hyphenated and short or long words are not board words
            if lemma.lower() in root_lemmas:
                continue  # the theme's own name is no find
            if lemma != lemma.lower() and not (theme.proper and lemma.istitle()):
                continue
            level = common.of(lemma)
            if level is None or level > theme.level or not common.shared(lemma):
                continue
            rank = wordnet.sense_rank(lemma, synset)
            if rank is None or rank > theme.rank:
                continue
            pool.add(lemma.upper())
    pool.update(theme.add)
    pool -= excluded
    pool -= plural_doubles(pool)
    for word in sorted(pool):
        problem = word_problem(word)
        if problem:
            refuse(f"the word \"{word}\" of category {theme.name}: {problem}")
    return sorted(pool)


def compose(pool, size, uses, rng, where):
    """Distinct words of the pool whose letters fill size x size, the least used first."""
    target = size * size
    lo, hi = WORD_COUNTS[size]
    keyed = {w: rng.random() for w in pool}
    order = sorted((w for w in pool if len(w) <= target), key=lambda w: (uses.get(w, 0), keyed[w]))
    budget = [20000]

    def search(start, left, chosen):
        if left == 0:
            return list(chosen) if lo <= len(chosen) else None
        if len(chosen) >= hi or budget[0] <= 0:
            return None
        budget[0] -= 1
        for k in range(start, len(order)):
            w = order[k]
            # Two words of the longest length make a board the generator is slow to lay out.
            if len(w) <= left and not (len(w) == MAX_LETTERS and any(len(c) == MAX_LETTERS for c in chosen)):
                chosen.append(w)
                found = search(k + 1, left - len(w), chosen)
                if found:
                    return found
                chosen.pop()
        return None

    words = search(0, target, [])
    if words is None:
        refuse(f"{where}: the pool of {len(pool)} words cannot fill a {size}x{size} level")
    for w in words:
        uses[w] = uses.get(w, 0) + 1
    return words


def per_size(pool):
    return max(PER_SIZE[0], min(PER_SIZE[1], len(pool) // WORDS_PER_LEVEL_OF_POOL))


def catalogue_text(catalogue):
    """The catalogue as JSON with one level a line: small, and readable in a diff."""
    def levels(items, indent):
        rows = [" " * indent + json.dumps(words) for words in items]
        return "[\n" + ",\n".join(rows) + "\n" + " " * (indent - 2) + "]"

    out = ["{", f'  "startingHints": {catalogue["startingHints"]},',
           f'  "adLevelCompleteAmount": {catalogue["adLevelCompleteAmount"]},', '  "categories": [']
    cats = []
    for c in catalogue["categories"]:
        head = ", ".join(f'"{k}": {json.dumps(c[k])}' for k in ("name", "displayName", "description", "icon"))
        cats.append("    {" + head + ', "levels": ' + levels(c["levels"], 8) + "}")
    out.append(",\n".join(cats))
    out.append("  ],")
    d = catalogue["dailyPuzzle"]
    out.append('  "dailyPuzzle": {' + f'"displayName": {json.dumps(d["displayName"])}, '
               f'"icon": {json.dumps(d["icon"])}, "levels": ' + levels(d["levels"], 4) + "}")
    out.append("}")
    return "\n".join(out) + "\n"


def short_meaning(gloss):
    """WordNet's definition without its examples, cut at a word to fit the card."""
    text = gloss.split(";")[0].strip().strip('"').strip()
    if len(text) > MEANING_LETTERS:
        text = text[:MEANING_LETTERS - 3].rsplit(" ", 1)[0].rstrip(",:( ") + "..."
    # The file is one meaning a line, the word and the meaning apart by a tab.
    return " ".join(text.replace("\t", " ").split())


def meanings_text(wordnet, words):
    """WORD<TAB>meaning lines, in alphabetical order, for the words WordNet has a noun sense of."""
    lines = []
    for word in sorted(words):
        gloss = wordnet.first_gloss(word)
        if gloss:
            lines.append(f"{word}\t{short_meaning(gloss)}")
    return "\n".join(lines) + "\n"


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=ROOT, help="where content/ and Resources/ are written")
    parser.add_argument("--themes", default=os.path.join(ROOT, "content", "themes.txt"))
    parser.add_argument("--exclude", default=os.path.join(ROOT, "content", "exclude.txt"))
    parser.add_argument("--kept", default=os.path.join(ROOT, "content", "kept.txt"))
    parser.add_argument("--pools", action="store_true", help="print each category's pool and stop")
    args = parser.parse_args(argv)

    wordnet, common = lexicon.WordNet(), lexicon.Commonness()
    themes = read_themes(args.themes)
    excluded = read_words_file(args.exclude)
    kept = read_kept(args.kept)
    pools = {t.name: theme_pool(t, wordnet, common, excluded) for t in themes}
    if args.pools:
        for t in themes:
            print(f"{t.name} ({len(pools[t.name])}): {' '.join(pools[t.name])}")
        return 0

    lines = ["# The game's levels: BOARD_ID: WORD WORD ... (made by content/compose_levels.py)", ""]
    categories = []
    for name, levels in kept.items():
        if name == "DailyPuzzle":
            continue
        categories.append({"name": name, "displayName": name, "icon": name.lower(), "levels": levels})
    for theme in themes:
        pool = pools[theme.name]
        rng = random.Random(f"{SEED}:{theme.name}")
        uses = {}
        count = per_size(pool)
        levels = [compose(pool, size, uses, rng, f"category {theme.name}") for size in SIZES for _ in range(count)]
        # Board ids are made of the name, so it keeps to letters; the player sees the display name.
        categories.append({"name": theme.name.replace(" ", ""), "displayName": theme.name, "icon": theme.icon,
                           "levels": levels})
    for c in categories:
        c["description"] = f"{SIZES[0]}x{SIZES[0]} to {SIZES[-1]}x{SIZES[-1]}"
        for i, words in enumerate(c["levels"]):
            lines.append(f"{c['name']}_{i}: {' '.join(words)}")
        lines.append("")

    # The daily pool: the kept boards, then boards drawn from the categories' pools, across themes.
    daily = list(kept.get("DailyPuzzle", []))
    # Dailies are for everyone: only the most common words (the smallest list) go into them.
    everything = sorted({w for t in themes if t.daily for w in pools[t.name] if common.of(w.lower()) == 1})
    rng = random.Random(f"{SEED}:daily")
    uses = {w: 1 for words in daily for w in words}
    while len(daily) < DAILY_COUNT:
        daily.append(compose(everything, DAILY_SIZES[len(daily) % 2], uses, rng, "the daily pool"))
    for i, words in enumerate(daily):
        lines.append(f"DailyPuzzle_{i}: {' '.join(words)}")

    catalogue = {"startingHints": 3, "adLevelCompleteAmount": 3, "categories": categories,
                 "dailyPuzzle": {"displayName": "Daily Puzzle", "icon": "daily", "levels": daily}}
    os.makedirs(os.path.join(args.out, "content"), exist_ok=True)
    os.makedirs(os.path.join(args.out, "Resources"), exist_ok=True)
    with open(os.path.join(args.out, "content", "levels.txt"), "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")
    with open(os.path.join(args.out, "Resources", "catalogue.json"), "w", encoding="utf-8") as out:
        out.write(catalogue_text(catalogue))
    shipped = {w for c in categories for words in c["levels"] for w in words} | {w for words in daily for w in words}
    with open(os.path.join(args.out, "Resources", "meanings.txt"), "w", encoding="utf-8") as out:
        out.write(meanings_text(wordnet, shipped))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
