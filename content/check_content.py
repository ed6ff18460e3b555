#!/usr/bin/env python3
"""Checks that content/levels.txt and Resources/catalogue.json agree and follow the content rules:
the same words per board id, every level's letters fill a square board exactly, words upper case and
distinct, at least 40 categories of at least 12 levels (and at most 1,000) growing from 3x3 to 6x6 or more,
at least 1,000 levels in all, each category's
description naming its board size, and a daily pool of at least 366 boards (a year without a repeat).
Usage: check_content.py LEVELS_FILE CATALOGUE_JSON; prints the problems and exits 1 if there are any."""
import json
import math
import re
import sys


def read_levels(path):
    levels = {}
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            board_id, _, words = line.partition(":")
            levels[board_id.strip()] = (number, words.split())
    return levels


def board_size(words):
    total = sum(len(w) for w in words)
    side = math.isqrt(total)
    return side if side * side == total else None


def main(levels_path, catalogue_path):
    problems = []
    levels = read_levels(levels_path)
    with open(catalogue_path, encoding="utf-8") as f:
        catalogue = json.load(f)
    expected = {}
    for category in catalogue["categories"]:
        name = category["name"]
        sizes = [board_size(words) for words in category["levels"]]
        if not 12 <= len(sizes) <= 1000:
            problems.append(f"category {name} has {len(sizes)} levels, not 12 to 1,000")
        if sizes and (sizes[0] != 3 or max(s or 0 for s in sizes) < 6 or sizes != sorted(sizes, key=lambda s: s or 0)):
            problems.append(f"category {name} does not grow from 3x3 to at least 6x6: {sizes}")
        for size in set(sizes):
            if size and f"{size}x{size}" not in category["description"] and not re.search(
                    rf"{sizes[0]}x{sizes[0]}.*{sizes[-1]}x{sizes[-1]}", category["description"]):
                problems.append(f"category {name}: description \"{category['description']}\" names no size")
                break
        for i, words in enumerate(category["levels"]):
            expected[f"{name}_{i}".replace(" ", "_")] = words
    if not 40 <= len(catalogue["categories"]) <= 1000:
        problems.append(f"{len(catalogue['categories'])} categories, not 40 to 1,000")
    total = sum(len(c["levels"]) for c in catalogue["categories"])
    if total < 1000:
        problems.append(f"only {total} levels in all, fewer than 1,000")
    daily = catalogue["dailyPuzzle"]["levels"]
    if len(daily) < 366:
        problems.append(f"the daily pool has {len(daily)} boards, fewer than 366")
    for i, words in enumerate(daily):
        expected[f"DailyPuzzle_{i}"] = words

    for board_id, words in expected.items():
        if board_id not in levels:
            problems.append(f"{board_id}: in the catalogue but not in {levels_path}")
            continue
        line, level_words = levels[board_id]
        if level_words != words:
            problems.append(f"{levels_path}:{line}: {board_id} has {level_words}, the catalogue {words}")
        if board_size(words) is None:
            problems.append(f"{board_id}: {sum(map(len, words))} letters do not fill a square board")
        if len(set(words)) != len(words) or any(not re.fullmatch(r"[A-Z]+", w) for w in words):
            problems.append(f"{board_id}: words must be distinct and upper case: {words}")
    for board_id, (line, _) in levels.items():
        if board_id not in expected:
            problems.append(f"{levels_path}:{line}: {board_id} is not in the catalogue")
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
