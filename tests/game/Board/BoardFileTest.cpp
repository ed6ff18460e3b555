/*
 * Pins down the board file format in both directions. Parse accepts what has the right form, even
 * if no game could use it; Read adds the rules of play; Format writes a board, or refuses one that
 * would not read back the same. A text has four fields separated by commas: the id, the size, the
 * words joined by `_`, and the cells. A cell takes three characters: the used flag, the letter
 * flag and the letter.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/Board/BoardFile.h"

using Tollgrove::WordGame::BoardFile;
using Tollgrove::WordGame::WordBoard;

namespace {

struct TileExpect {
    bool used;
    bool hasLetter;
    char16_t letter;
};

// Besides the expected values, each cell must have region 0 and be unlocked, since the file
// carries neither. The size check is an ASSERT because the loop indexes `wordTiles` by the
// expected list; it leaves only this helper, and the calling test goes on.
void ExpectTiles(const WordBoard& board, std::initializer_list<TileExpect> tiles, const std::string& what) {
    ASSERT_EQ(board.wordTiles.size(), tiles.size()) << what;
    std::size_t k = 0;
    for (const TileExpect& t : tiles) {
        const WordBoard::WordTile& tile = board.wordTiles[k];
        EXPECT_EQ(tile.used, t.used) << what << " cell " << k;
        EXPECT_EQ(tile.hasLetter, t.hasLetter) << what << " cell " << k;
        EXPECT_EQ(tile.letter, t.letter) << what << " cell " << k;
        EXPECT_EQ(tile.region, 0) << what << " cell " << k;
        EXPECT_FALSE(tile.regionLocked) << what << " cell " << k;
        ++k;
    }
}

}  // namespace

TEST(BoardFileTest, ReadsTheExampleBoard) {
    const Engine::Result<WordBoard> result = BoardFile::Parse("X_0,2,AB_CD,11A11B11C11D");
    ASSERT_TRUE(result) << result.error().message;
    const WordBoard& board = *result;
    EXPECT_EQ(board.id, "X_0");
    EXPECT_EQ(board.size, 2);
    EXPECT_EQ(board.words, (std::vector<std::u16string>{u"AB", u"CD"}));
    ExpectTiles(board, {{true, true, u'A'}, {true, true, u'B'}, {true, true, u'C'}, {true, true, u'D'}}, "example");
    // The file holds none of these three, so a parsed board must start with these defaults.
    EXPECT_EQ(board.boardState.load(), WordBoard::BoardState::Processing);
    EXPECT_EQ(board.randSeed, 0);
    EXPECT_EQ(board.rand, nullptr);
}

TEST(BoardFileTest, CellFieldReading) {
    struct Case {
        const char* text;
        std::initializer_list<TileExpect> tiles;
    };
    // In the third row the two characters after `11X` do not make a whole cell and are dropped. In
    // `Y1c` the first flag is not `1`, so the cell is unused yet has a letter. Parse does not
    // compare the number of cells with the size: the last row says 3 and gives none.
    const Case cases[] = {
        // Leftover line breaks are ignored, whole cells only.
        {"A,1,X,11X\n", {{true, true, u'X'}}},
        {"A,1,X,11X\r\n", {{true, true, u'X'}}},
        {"A,1,X,11X11", {{true, true, u'X'}}},
        // The letter of a cell without one is kept; only "1" is true.
        {"A,2,AB,11A00x10B", {{true, true, u'A'}, {false, false, u'x'}, {true, false, u'B'}}},
        {"A,3,AB,0Ya YbY1c", {{false, false, u'a'}, {false, false, u'b'}, {false, true, u'c'}}},
        // Letters are 16-bit characters decoded from UTF-8.
        {"A,1,\xC3\x84,11\xC3\x84", {{true, true, u'\u00C4'}}},
        // Fields after the fourth are ignored; an empty cell field has no cells.
        {"A,1,X,11X,junk,more", {{true, true, u'X'}}},
        {"A,3,X,", {}},
    };
    for (const Case& c : cases) {
        const Engine::Result<WordBoard> result = BoardFile::Parse(c.text);
        ASSERT_TRUE(result) << c.text << ": " << result.error().message;
        ExpectTiles(*result, c.tiles, c.text);
    }
}

TEST(BoardFileTest, WordsAndSizeFields) {
    struct Case {
        const char* text;
        std::int32_t size;
        std::vector<std::u16string> words;
    };
    // Empty words are kept: `CAT__DOG` gives three words, and an empty field gives one empty word,
    // not an empty list. The size may have a sign and take any 32-bit value, since a playable
    // range is not Parse's concern.
    const Case cases[] = {
        {"A,3,CAT__DOG,", 3, {u"CAT", u"", u"DOG"}},
        {"A,3,CAT,", 3, {u"CAT"}},
        {"A,3,,", 3, {u""}},
        {"A,-4,CAT,", -4, {u"CAT"}},
        {"A,+7,CAT,", 7, {u"CAT"}},
        {"A,2147483647,CAT,", 2147483647, {u"CAT"}},
        {"A,-2147483648,CAT,", -2147483647 - 1, {u"CAT"}},
    };
    for (const Case& c : cases) {
        const Engine::Result<WordBoard> result = BoardFile::Parse(c.text);
        ASSERT_TRUE(result) << c.text << ": " << result.error().message;
        EXPECT_EQ(result->size, c.size) << c.text;
        EXPECT_EQ(result->words, c.words) << c.text;
    }
}

TEST(BoardFileTest, MalformedFilesGiveAReason) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // The size must be digits after at most one sign, and 2147483648 is one more than 32 bits can
    // hold. The UTF-8 rows have a stray byte, an overlong form and a sequence cut short by the
    // comma. The last row is valid UTF-8, but its character needs two 16-bit units and a cell has
    // room for one.
    const Case cases[] = {
        {"", "fewer than four fields"},         {"A,2,AB", "fewer than four fields"},
        {"A,,AB,11A", "not a decimal"},         {"A, 2,AB,11A", "not a decimal"},
        {"A,2x,AB,11A", "not a decimal"},       {"A,0x2,AB,11A", "not a decimal"},
        {"A,+-2,AB,11A", "not a decimal"},      {"A,2147483648,AB,11A", "not a decimal"},
        {"A,2,AB,11\xFF", "invalid UTF-8"},     {"\xC0\x80,2,AB,11A", "invalid UTF-8"},
        {"A,2,A\xE2\x82,11A", "invalid UTF-8"}, {"A,1,X,11\xF0\x9F\x98\x80", "Basic Multilingual Plane"},
    };
    for (const Case& c : cases) {
        const Engine::Result<WordBoard> result = BoardFile::Parse(c.text);
        EXPECT_FALSE(result) << c.text;
        EXPECT_NE(result.error().message.find(c.reason), std::string::npos) << c.text << " gave: " << result.error().message;
    }
}

TEST(BoardFileTest, FormatWritesZerosAndReadsBack) {
    WordBoard board;
    board.id = "Animals_3";
    board.size = 2;
    board.words = {u"\u00C4B", u"C"};
    board.wordTiles.resize(4);
    // Region 5 and the lock are set to show that they are lost: the format has no place for them,
    // and the round trip expects 0 and unlocked.
    board.wordTiles[0] = {true, true, u'\u00C4', 5, true};
    board.wordTiles[1] = {true, true, u'B', 0, false};
    board.wordTiles[2] = {true, true, u'C', 0, false};
    board.wordTiles[3] = {false, false, u'Q', 0, false};  // a stale letter is not written
    const Engine::Result<std::string> text = BoardFile::Format(board);
    ASSERT_TRUE(text) << text.error().message;
    // The literal is split after each `\x84` because a hex escape swallows any hex digits that
    // follow, and both `B` and `1` are hex digits. An unused cell is written as `000`, and a line
    // break ends the text.
    EXPECT_EQ(*text,
              "Animals_3,2,\xC3\x84"
              "B_C,11\xC3\x84"
              "11B11C000\n");

    const Engine::Result<WordBoard> back = BoardFile::Parse(*text);
    ASSERT_TRUE(back) << back.error().message;
    EXPECT_EQ(back->id, board.id);
    EXPECT_EQ(back->words, board.words);
    // The unused cell comes back with the letter `0` from its `000`, not with the Q it had before
    // writing.
    ExpectTiles(*back, {{true, true, u'\u00C4'}, {true, true, u'B'}, {true, true, u'C'}, {false, false, u'0'}},
                "round trip");
}

TEST(BoardFileTest, FormatRefusesWhatTheReaderWouldSplit) {
    struct Case {
        std::string id;
        std::u16string word;
        char16_t letter;
    };
    // A comma would start a new field and an underscore would split the word in two. 0xD83D is
    // half of a surrogate pair and has no UTF-8 form of its own.
    const Case cases[] = {
        {"A,B", u"X", u'X'}, {"A", u"X,Y", u'X'}, {"A", u"X_Y", u'X'}, {"A", u"X", u','}, {"A", u"X", char16_t{0xD83D}},
    };
    for (const Case& c : cases) {
        WordBoard board;
        board.id = c.id;
        board.size = 1;
        board.words = {c.word};
        board.wordTiles = {{true, true, c.letter, 0, false}};
        const Engine::Result<std::string> text = BoardFile::Format(board);
        EXPECT_FALSE(text) << c.id;
        EXPECT_FALSE(text.error().message.empty());
    }
}

// The checks every program applies on reading: what the game could not play is refused with the rule.
TEST(BoardFileTest, ReadRefusesBoardsTheGameCannotPlay) {
    struct Case {
        const char* text;
        const char* reason;  ///< empty: the board is read
    };
    // Accepted boards have a size from 2 to 6, size x size cells, and exactly the letters of their
    // words. The second row has nine cells for size 3, and its three used ones hold A, B and C,
    // just what `AB_C` needs.
    const Case cases[] = {
        {"X_0,2,AB_CD,11A11B11C11D\n", ""},
        {"X_0,3,AB_C,11A11B00011C000000000000000", ""},  // cells outside the board take no letters
        {"X_0,2,AB_CE,11A11B11C11D", "not the letters of the words"},
        {"X_0,2,AB_C,11A11B11C11D", "not the letters of the words"},   // a letter no word uses
        {"X_0,2,ABCD,11A11B11C00x", "not the letters of the words"},  // a letter no cell holds
        {"X_0,2,AB__CD,11A11B11C11D", "a word is empty (word 2)"},
        {"X_0,2,AB_C\"D,11A11B11C11\"", "holds '\"' or '\\'"},
        {"X_0,2,AB_C\\,11A11B11C11\\", "holds '\"' or '\\'"},
        {"X_0,2,A\xF0\x9F\x98\x80,11A11B11C11D", "outside the Basic Multilingual Plane"},
        {"X_0,4,AB,11A11B", "the board has 2 cells, not size x size for size 4"},
        {"X_0,0,,", "the size 0 is outside the 2 to 6"},
        {"X_0,-1,A,11A", "the size -1 is outside"},
        {"X_0,7,A,11A", "the size 7 is outside"},
    };
    for (const Case& c : cases) {
        const Engine::Result<WordBoard> read = BoardFile::Read(c.text);
        if (*c.reason == '\0') {
            EXPECT_TRUE(read) << c.text << ": " << read.error().message;
            continue;
        }
        EXPECT_FALSE(read) << c.text;
        EXPECT_NE(read.error().message.find(c.reason), std::string::npos) << c.text << " gave: " << read.error().message;
        // The same text must still parse, which shows that the refusal came from the rules of play
        // and not from the format. Even the emoji row passes, because a word, unlike a cell, has
        // room for both halves of the pair.
        EXPECT_TRUE(BoardFile::Parse(c.text)) << "the format itself reads " << c.text;
    }
}
