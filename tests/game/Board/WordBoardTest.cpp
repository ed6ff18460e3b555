/*
 * Checks that a board's Copy takes over its id, size and cells while the search state starts
 * afresh, and that a stopwatch holds its total once stopped and drops it on Reset. The copy owns
 * its cells, and it has size x size of them whether the source holds more or fewer.
 */
#include <gtest/gtest.h>

#include "game/Board/WordBoard.h"

using Tollgrove::WordGame::SeededRandom;
using Tollgrove::WordGame::Stopwatch;
using Tollgrove::WordGame::WordBoard;

TEST(WordBoardTest, CopyTakesOnlyTheCells) {
    WordBoard board;
    board.id = "X_0";
    board.size = 2;
    board.words = {u"AB", u"CD"};
    // Size 2 calls for 2 x 2 = 4 cells: Copy goes by size, not by the length of this list.
    board.wordTiles = {{true, true, u'A', 1, true},
                       {true, false, u'B', 2, false},
                       {false, false, 0, 0, false},
                       {true, true, u'D', 3, true},
                       {true, true, u'Z', 9, true}};  // one extra, not copied
    board.boardState = WordBoard::BoardState::DoneSuccess;
    board.randSeed = 7;
    board.rand = std::make_unique<SeededRandom>(7);
    board.stopwatch = std::make_unique<Stopwatch>();
    board.restartTime = 100;

    const std::unique_ptr<WordBoard> copy = board.Copy();
    EXPECT_EQ(copy->id, "X_0");
    EXPECT_EQ(copy->size, 2);
    EXPECT_TRUE(copy->words.empty());
    ASSERT_EQ(copy->wordTiles.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) {
        const auto& a = board.wordTiles[k];
        const auto& b = copy->wordTiles[k];
        EXPECT_EQ(a.used, b.used);
        EXPECT_EQ(a.hasLetter, b.hasLetter);
        EXPECT_EQ(a.letter, b.letter);
        EXPECT_EQ(a.region, b.region);
        EXPECT_EQ(a.regionLocked, b.regionLocked);
    }
    // The source was DoneSuccess with seed 7 and restart time 100; the copy is back at the values
    // of a new board.
    EXPECT_EQ(copy->boardState.load(), WordBoard::BoardState::Processing);
    EXPECT_EQ(copy->randSeed, 0);
    EXPECT_EQ(copy->rand, nullptr);
    EXPECT_EQ(copy->stopwatch, nullptr);
    EXPECT_EQ(copy->restartTime, 0);

    // Writing to the copy and then reading the source shows that the two share no tile storage.
    copy->wordTiles[0].letter = u'Q';
    copy->wordTiles[0].region = 42;
    EXPECT_EQ(board.wordTiles[0].letter, u'A');
    EXPECT_EQ(board.wordTiles[0].region, 1);
}

TEST(WordBoardTest, CopyOfABoardShortOfCellsPadsWithNewTiles) {
    WordBoard board;
    board.size = 2;
    board.wordTiles = {{true, true, u'A', 0, false}};
    const std::unique_ptr<WordBoard> copy = board.Copy();
    // One cell was given and four are needed, so the missing three are added and index 3 can be
    // read.
    ASSERT_EQ(copy->wordTiles.size(), 4u);
    EXPECT_TRUE(copy->wordTiles[0].hasLetter);
    EXPECT_FALSE(copy->wordTiles[3].used);
}

TEST(WordBoardTest, StopwatchAccumulatesOnlyWhileRunning) {
    Stopwatch watch;
    EXPECT_EQ(watch.ElapsedMilliseconds(), 0);
    watch.Start();
    EXPECT_TRUE(watch.IsRunning());
    watch.Stop();
    const std::int64_t stopped = watch.ElapsedMilliseconds();
    EXPECT_GE(stopped, 0);
    // Time that passes after Stop must not count, so a second read gives the same number.
    EXPECT_EQ(watch.ElapsedMilliseconds(), stopped);
    watch.Reset();
    EXPECT_EQ(watch.ElapsedMilliseconds(), 0);
    EXPECT_FALSE(watch.IsRunning());
}
