#!/usr/bin/env python3
"""The solver's answers are real covers, and boards that cannot be finished are refused."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from solver import Board, BoardFileError, drag_commands, solve  # noqa: E402


def board(size, words, rows):
    cells = "".join("00." if ch == "." else "11" + ch for ch in "".join(rows))
    return Board.parse("T_0,%d,%s,%s" % (size, "_".join(words), cells))


class SolverTest(unittest.TestCase):
    def assert_cover(self, b, solution):
        used = []
        for word, chain in solution:
            self.assertEqual("".join(b.letters[k] for k in chain), word)
            for a, c in zip(chain, chain[1:]):
                self.assertIn(c, set(b.neighbours(a)), "%s steps from %d to %d" % (word, a, c))
            used += chain
        self.assertEqual(sorted(used), [k for k, letter in enumerate(b.letters) if letter is not None])

    def test_solvable_boards(self):
        cases = [
            ("shipped 3x3", board(3, ["PUPPY", "TOAD"], ["TUP", "POD", "YPA"])),
            # AB has three chains; only the one that leaves A-B-C for ABC along the right edge works.
            ("a wrong first chain strands a word", board(3, ["AB", "ABC"], ["ABA", "..B", "..C"])),
            ("diagonal steps and gaps", board(3, ["AXB", "CD"], ["A.C", ".XD", "..B"])),
        ]
        for name, b in cases:
            with self.subTest(name):
                solution = solve(b)
                self.assertIsNotNone(solution)
                self.assert_cover(b, solution)

    def test_boards_that_cannot_be_finished(self):
        cases = [
            ("letters two cells apart", board(3, ["AB"], ["A.B", "...", "..."])),
            ("a letter no word uses", board(2, ["AB"], ["AB", "C."])),
            ("the same word twice", board(2, ["AB", "AB"], ["AB", "AB"])),
            ("more letters in the words than on the board", board(2, ["AB", "BC"], ["AB", "C."])),
        ]
        for name, b in cases:
            with self.subTest(name):
                self.assertIsNone(solve(b))

    def test_malformed_files(self):
        for text in ["X_0,2,AB", "X_0,two,AB,11A11B00.00.", "X_0,2,AB,11A11B"]:
            with self.subTest(text), self.assertRaises(BoardFileError):
                Board.parse(text)

    def test_drags_name_cells_in_trace_order(self):
        b = board(2, ["ABC"], ["AB", ".C"])
        self.assertEqual(drag_commands(solve(b), "G"), ["drag G/grid_object[0] G/grid_object[1] G/grid_object[3]"])


if __name__ == "__main__":
    unittest.main()
