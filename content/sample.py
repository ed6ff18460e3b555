"""The representative sample of the shipped boards that the slower checks play or rebuild: every
category's first and last level (its smallest and largest boards), and a spread of the daily boards.
The content stage still checks every board with the solver; this keeps the per-board costs of the soak
and the reference model flat as the catalogue grows."""

DAILY_STEP = 50


def daily_sample(count):
    """Daily board numbers: the first two, every DAILY_STEP-th, and the last."""
    return sorted({i for i in (0, 1, count - 1) if 0 <= i < count} | set(range(0, count, DAILY_STEP)))


def level_sample(categories):
    """(category name, level number) for each category's first and last level; categories are
    (name, level count) pairs in the shipped order."""
    return [(name, i) for name, count in categories for i in sorted({0, count - 1}) if count > 0]


def board_ids(categories, daily_count):
    ids = [f"{name}_{i}".replace(" ", "_") for name, i in level_sample(categories)]
    return ids + [f"DailyPuzzle_{i}" for i in daily_sample(daily_count)]


if __name__ == "__main__":
    import json
    import sys
    with open(sys.argv[1], encoding="utf-8") as f:
        catalogue = json.load(f)
    cats = [(c["name"], len(c["levels"])) for c in catalogue["categories"]]
    print("\n".join(board_ids(cats, len(catalogue["dailyPuzzle"]["levels"]))))
