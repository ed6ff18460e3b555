#include <gtest/gtest.h>

#include <set>

#include "BoardPicture.h"
#include "game/Board/BoardChecker.h"
#include "game/Board/LetterPlacer.h"
#include "game/Board/WordBoardCreator.h"

using namespace Tollgrove::WordGame;
using Testing::Picture;

TEST(LetterPlacerTest, PossiblePositionsAreEmptyValidNeighboursInRowOrder) {
    // Row 0: empty, letter, empty; row 1: empty, empty, unused; row 2: all empty.
    const WordBoard board = Picture({".#.", ".. ", "..."});
    const std::vector<std::int32_t> all = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    struct Case {
        std::vector<std::int32_t> valid;
        std::int32_t from;
        std::vector<std::int32_t> expected;
    };
    const Case cases[] = {
        {all, -1, {0, 2, 3, 4, 6, 7, 8}},
        {{8, 0, 1, 2}, -1, {8, 0, 2}},
        {all, 4, {0, 2, 3, 6, 7, 8}},  // not itself, not the letter at 1, not the unused 5
        {all, 0, {3, 4}},              // a corner has three neighbours
        {all, 8, {4, 7}},
        {{0, 3, 6}, 4, {0, 3, 6}},
    };
    const LetterPlacer placer;
    for (const Case& c : cases) {
        EXPECT_EQ(placer.GetPossibleLetterPositions(board, c.valid, c.from), c.expected) << "from " << c.from;
    }
}

TEST(LetterPlacerTest, TenLettersAddOneBottomRowCellDrawnFirst) {
    // Ten letters: a 4 x 4 board whose 3 x 3 square is used plus one cell. One word can always be laid
    // through any such shape, so the first drawn bottom-row cell is kept.
    for (std::int32_t seed : {0, 1, 2, 3, 17, -40, 1000, 2147483647}) {
        WordBoard board;
        board.words = {u"ABCDEFGHIJ"};
        board.rand = std::make_unique<SeededRandom>(seed);
        WordBoardCreator::ProcessBoard(board, board.words);
        ASSERT_EQ(board.boardState.load(), WordBoard::BoardState::DoneSuccess);
        ASSERT_EQ(board.size, 4);
        const std::int32_t added = 12 + SeededRandom(seed).Next(3);
        for (std::int32_t i = 0; i < 16; ++i) {
            const bool inSquare = i / 4 < 3 && i % 4 < 3;
            EXPECT_EQ(board.wordTiles[static_cast<std::size_t>(i)].used, inSquare || i == added) << seed << " " << i;
        }
        EXPECT_TRUE(BoardChecker::Check(board).ok) << seed;
    }
}

TEST(LetterPlacerTest, RightColumnOnlyWhenTheBottomRowIsTaken) {
    // With the bottom-row candidates already used, the next cells come from the right column.
    WordBoard board = Picture({"... ", "... ", "... ", "... "});
    board.words = {u"ABCDEFGHIJKLMN"};
    board.rand = std::make_unique<SeededRandom>(5);
    LetterPlacer placer;
    ASSERT_TRUE(placer.CompleteBoard(board, 2, board.words));
    std::int32_t rightUsed = 0;
    for (std::int32_t row = 0; row < 3; ++row) rightUsed += board.wordTiles[static_cast<std::size_t>(row * 4 + 3)].used;
    EXPECT_EQ(rightUsed, 2);
    EXPECT_FALSE(board.wordTiles[15].used);
    EXPECT_TRUE(BoardChecker::Check(board).ok);
}

TEST(LetterPlacerTest, SingleWordOfFourFillsATwoByTwoBoard) {
    for (std::int32_t seed = 0; seed < 20; ++seed) {
        WordBoard board;
        board.words = {u"WORD"};
        board.rand = std::make_unique<SeededRandom>(seed);
        WordBoardCreator::ProcessBoard(board, board.words);
        ASSERT_EQ(board.boardState.load(), WordBoard::BoardState::DoneSuccess);
        EXPECT_EQ(board.size, 2);
        EXPECT_TRUE(BoardChecker::Check(board).ok) << seed;
    }
}

TEST(LetterPlacerTest, FailedRegionLeavesTheBoardAsItFoundIt) {
    // Two regions without a crossroad: cells 0-1 take "AB", the plus of nine cells takes a nine-letter
    // word, which no chain can trace (four arm tips, each with one neighbour). After the failure the
    // letters laid for the first region are gone again and the tile array is the same one.
    WordBoard board = Picture({"..#####", "###.###", "###.###", "#.....#", "###.###", "###.###", "#######"});
    board.words = {u"X", u"AB", u"ABCDEFGHI"};
    board.rand = std::make_unique<SeededRandom>(3);
    const std::vector<WordBoard::WordTile> before = board.wordTiles;
    const WordBoard::WordTile* array = board.wordTiles.data();
    std::vector<std::int32_t> all;
    for (std::int32_t i = 0; i < 49; ++i) all.push_back(i);
    LetterPlacer placer;
    EXPECT_FALSE(placer.FillRestOfWords(board, all, board.words));
    EXPECT_EQ(board.wordTiles.data(), array);
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(board.wordTiles[i].used, before[i].used) << i;
        EXPECT_EQ(board.wordTiles[i].hasLetter, before[i].hasLetter) << i;
    }
    EXPECT_GT(placer.PlacementsTried(), 2);
}

TEST(LetterPlacerTest, FailedFitOverCopiesKeepsTheTileArray) {
    // A crossroad (three corner regions) makes copies; each splits the four empty cells 3 + 1, which
    // words of 2 and 2 cannot fill.
    WordBoard board = Picture({".#.##", "#.###", ".####", "#####", "#####"});
    board.words = {u"X", u"AB", u"CD"};
    board.rand = std::make_unique<SeededRandom>(1);
    const WordBoard::WordTile* array = board.wordTiles.data();
    std::vector<std::int32_t> all;
    for (std::int32_t i = 0; i < 25; ++i) all.push_back(i);
    LetterPlacer placer;
    EXPECT_FALSE(placer.FillRestOfWords(board, all, board.words));
    EXPECT_EQ(board.wordTiles.data(), array);
    for (const WordBoard::WordTile& tile : board.wordTiles)
        EXPECT_EQ(tile.hasLetter, !tile.used || tile.letter == u'#');
}

TEST(LetterPlacerTest, GeneratedBoardsPassTheSolverAcrossSizes) {
    const std::vector<std::vector<std::u16string>> lists = {
        {u"CAT", u"DOG", u"EMU"},
        {u"APPLE", u"PEAR", u"FIG"},
        {u"RIVER", u"STONE", u"CLOUD", u"RAIN", u"SUN", u"SKY"},
        {u"TIGER", u"ZEBRA", u"LION", u"BEAR", u"WOLF", u"MOOSE", u"SEAL", u"OTTER"},
    };
    for (const auto& words : lists) {
        for (std::int32_t seed = 0; seed < 15; ++seed) {
            WordBoard board;
            board.words = words;
            board.rand = std::make_unique<SeededRandom>(seed);
            WordBoardCreator::ProcessBoard(board, board.words);
            ASSERT_EQ(board.boardState.load(), WordBoard::BoardState::DoneSuccess) << seed;
            const BoardChecker::Result check = BoardChecker::Check(board);
            EXPECT_TRUE(check.ok) << seed << ": " << check.reason;
        }
    }
}
