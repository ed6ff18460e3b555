#!/usr/bin/env python3
"""Prints the drags that play a board file to its end: for each word, in the board's order, the cells of
a chain that spells it, such that the chains together use every letter exactly once (the word grid only
takes a word traced on its own tiles, and a board is done when no tile is left).

Usage: board_paths.py BOARD_FILE [PREFIX]   (PREFIX defaults to Canvas/game/Board/Grid/grid_object)
"""
import re
import sys


def read_board(path):
    board_id, size, words, cells = open(path, encoding="utf-8").read().strip().split(",")
    size = int(size)
    letters = [m[2] if m[1] == "1" else None for m in re.findall(r"(1|0)(1|0)(.)", cells)]
    return board_id, size, words.split("_"), letters


def neighbours(cell, size):
    row, col = divmod(cell, size)
    for dr in (-1, 0, 1):
        for dc in (-1, 0, 1):
            r, c = row + dr, col + dc
            if (dr or dc) and 0 <= r < size and 0 <= c < size:
                yield r * size + c


def chains(word, letters, free, size):
    def extend(path):
        if len(path) == len(word):
            yield list(path)
            return
        for n in neighbours(path[-1], size):
            if n in free and n not in path and letters[n] == word[len(path)]:
                path.append(n)
                yield from extend(path)
                path.pop()
    for start in sorted(free):
        if letters[start] == word[0]:
            yield from extend([start])


def solve(words, letters, free, size):
    if not words:
        return [] if not free else None
    for chain in chains(words[0], letters, free, size):
        rest = solve(words[1:], letters, free - set(chain), size)
        if rest is not None:
            return [chain] + rest
    return None


def main():
    path = sys.argv[1]
    prefix = sys.argv[2] if len(sys.argv) > 2 else "Canvas/game/Board/Grid/grid_object"
    board_id, size, words, letters = read_board(path)
    free = {i for i, letter in enumerate(letters) if letter is not None}
    solution = solve(words, letters, free, size)
    if solution is None:
        sys.exit(f"{board_id}: no way to play every word on its own tiles")
    for word, chain in zip(words, solution):
        print(f"# {word}")
        print("drag " + " ".join(f"{prefix}[{c}]" for c in chain))


if __name__ == "__main__":
    main()
