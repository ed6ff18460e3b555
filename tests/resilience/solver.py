#!/usr/bin/env python3
"""Finds, for a board file, one chain of neighbouring cells per word that together use every letter
exactly once, and turns the chains into automation `drag` commands.

It shares no code with the game: it reads the board file itself and searches on its own, so a board that
the game's generator or play field gets wrong shows up here as unsolvable or as a drag that fails.

A player traces a word through cells that touch by a side or a corner; tiles of found words leave the
board, so every chain may only use cells that no earlier chain used. Since each chain only ever steps
between touching cells, any set of disjoint chains that covers every letter can be played in any order.

Usage:
  solver.py BOARD_FILE [--prefix PATH]      print the drag commands for one board
  solver.py --check DIR                     solve every board in DIR, print a line per failure
"""

import argparse
import os
import sys

# The play field's cells in the game and in the board preview.
DEFAULT_PREFIX = "Canvas/game/Board/Grid"


class BoardFileError(ValueError):
    pass


class Board:
    def __init__(self, board_id, size, words, letters):
        self.id = board_id
        self.size = size
        self.words = words
        self.letters = letters  # one entry per cell, None where the cell holds no letter

    @staticmethod
    def parse(text):
        fields = text.split(",")
        if len(fields) < 4:
            raise BoardFileError("fewer than four fields")
        try:
            size = int(fields[1])
        except ValueError:
            raise BoardFileError("the size %r is not a number" % fields[1])
        cells = fields[3].rstrip("\r\n")
        if size <= 0 or len(cells) != 3 * size * size:
            raise BoardFileError("%d cell characters for a board of size %d" % (len(cells), size))
        letters = [cells[3 * k + 2] if cells[3 * k + 1] == "1" else None for k in range(size * size)]
        return Board(fields[0], size, fields[2].split("_"), letters)

    @staticmethod
    def load(path):
        with open(path, encoding="utf-8") as f:
            return Board.parse(f.read())

    def neighbours(self, cell):
        n = self.size
        r, c = divmod(cell, n)
        for dr in (-1, 0, 1):
            for dc in (-1, 0, 1):
                rr, cc = r + dr, c + dc
                if (dr or dc) and 0 <= rr < n and 0 <= cc < n:
                    yield rr * n + cc


def chains_for(board, word, free):
    """Every chain of free, distinct, touching cells that spells `word`."""
    found = []

    def extend(chain):
        if len(chain) == len(word):
            found.append(list(chain))
            return
        for nxt in board.neighbours(chain[-1]):
            if nxt in free and nxt not in chain and board.letters[nxt] == word[len(chain)]:
                chain.append(nxt)
                extend(chain)
                chain.pop()

    for start in sorted(free):
        if board.letters[start] == word[0]:
            extend([start])
    return found


def solve(board):
    """A list of (word, chain) in the board's word order, or None when no exact cover exists."""
    free = {k for k, letter in enumerate(board.letters) if letter is not None}
    if any(not w for w in board.words) or sum(map(len, board.words)) != len(free):
        return None
    if len(set(board.words)) != len(board.words):
        return None  # one trace finds every copy of a word, leaving the other copy's tiles stranded
    chosen = {}

    def search(pending, free):
        if not pending:
            return not free
        # The word with the fewest ways left is tried first; a word with none ends this branch at once.
        options = [(chains_for(board, w, free), w) for w in pending]
        options.sort(key=lambda o: len(o[0]))
        chains, word = options[0]
        rest = [w for w in pending if w != word]
        for chain in chains:
            chosen[word] = chain
            if search(rest, free - set(chain)):
                return True
        chosen.pop(word, None)
        return False

    if not search(list(board.words), free):
        return None
    return [(w, chosen[w]) for w in board.words]


def drag_commands(solution, prefix=DEFAULT_PREFIX):
    return ["drag " + " ".join("%s/grid_object[%d]" % (prefix, k) for k in chain) for _, chain in solution]


def check_directory(folder):
    failures = 0
    names = sorted(os.listdir(folder))
    for name in names:
        try:
            board = Board.load(os.path.join(folder, name))
        except (OSError, BoardFileError) as e:
            print("%s: %s" % (name, e))
            failures += 1
            continue
        if solve(board) is None:
            print("%s: no way to trace every word over the board's letters" % name)
            failures += 1
    print("solver: %d boards, %d unsolvable" % (len(names), failures))
    return failures


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("board", nargs="?")
    parser.add_argument("--prefix", default=DEFAULT_PREFIX)
    parser.add_argument("--check", metavar="DIR")
    args = parser.parse_args(argv)
    if args.check:
        return 1 if check_directory(args.check) else 0
    if not args.board:
        parser.error("give a board file or --check DIR")
    board = Board.load(args.board)
    solution = solve(board)
    if solution is None:
        print("%s: unsolvable" % board.id, file=sys.stderr)
        return 1
    for word, line in zip(board.words, drag_commands(solution, args.prefix)):
        print("# %s\n%s" % (word, line))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
