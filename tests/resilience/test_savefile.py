#!/usr/bin/env python3
"""The harnesses' own save reader: it reads what the game writes and compares saves by value."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import savefile  # noqa: E402

EXAMPLE = ('{"currentHints":3,"activeCategory":"Animals","activeLevelIndex":1,"ActiveDailyPuzzleIndex":-1,'
           '"NextDailyPuzzleAt":"00010101","LevelsToCompleteBeforeAd":2,"savedBoardStates":[{"wordBoardId":'
           '"Animals_1","wordBoardSize":2,"nextHintIndex":1,"words":["AB","C"],"foundWords":[False,True],'
           '"tileStates":[2,2,1,0],"tileLetters":["A","B","C","\x00"],"hintLetters":["0,0"]}],'
           '"completedLevels":["Animals_0","Food_3"]}')


class SaveFileTest(unittest.TestCase):
    def test_reads_the_games_form(self):
        save = savefile.normalised(savefile.parse(EXAMPLE))
        state = save["savedBoardStates"]["Animals_1"]
        self.assertEqual(state["foundWords"], [False, True])
        self.assertEqual(state["tileLetters"][3], "\x00")
        self.assertEqual(save["ActiveDailyPuzzleIndex"], -1)
        self.assertEqual(save["completedLevels"], {"Animals_0", "Food_3"})

    def test_escapes(self):
        self.assertEqual(savefile.parse(r'["a\"b","c\\d","\u0001\n"]'), ['a"b', "c\\d", "\x01\n"])

    def test_order_of_the_collections_does_not_matter_but_values_do(self):
        reordered = EXAMPLE.replace('"Animals_0","Food_3"', '"Food_3","Animals_0"')
        self.assertEqual(savefile.normalised(savefile.parse(EXAMPLE)), savefile.normalised(savefile.parse(reordered)))
        changed = EXAMPLE.replace("[False,True]", "[True,True]")
        self.assertNotEqual(savefile.normalised(savefile.parse(EXAMPLE)), savefile.normalised(savefile.parse(changed)))

    def test_torn_or_foreign_text_is_refused(self):
        for text in [EXAMPLE[: len(EXAMPLE) // 2], EXAMPLE + "}", '{"a":yes}', '{"a":"open}']:
            with self.subTest(text[-12:]), self.assertRaises(savefile.SaveFormatError):
                savefile.parse(text)

    def test_change_says_what_happened(self):
        before = savefile.normalised(savefile.parse(EXAMPLE))
        after = savefile.normalised(savefile.parse(
            EXAMPLE.replace("[False,True]", "[True,True]").replace('"currentHints":3', '"currentHints":4')))
        self.assertEqual(savefile.change(before, after), "found AB, hints 3->4")


if __name__ == "__main__":
    unittest.main()
