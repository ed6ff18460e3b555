#include <gtest/gtest.h>

#include "game/Board/BoardChecker.h"
#include "game/Board/BoardFile.h"

using namespace Tollgrove::WordGame;

TEST(BoardCheckerTest, FindsChainsForPlayableBoards) {
    struct Case {
        const char* file;
        std::vector<std::vector<std::int32_t>> chains;
    };
    const Case cases[] = {
        {"X_0,2,AB_CD,11A11B11C11D", {{0, 1}, {2, 3}}},
        // Diagonal steps, and a word whose letters repeat on the board.
        {"X_0,3,CAT_DOG_EMU,11D11A11C11T11O11M11G11E11U", {{2, 1, 3}, {0, 4, 6}, {7, 5, 8}}},
        // The letters repeat across words: the first tracing that fails must be undone.
        {"X_0,2,AB_BA,11A11B11B11A", {{0, 1}, {2, 3}}},
        // Unused cells without letters are fine (ten letters on a 4 x 4 board).
        {"X_0,4,ABCDE_FGHIJ,11A11B11C00011J11E11D00011I11H11G00000011F000000", {{0, 1, 2, 6, 5}, {13, 10, 9, 8, 4}}},
    };
    for (const Case& c : cases) {
        const Engine::Result<WordBoard> parsed = BoardFile::Parse(c.file);
        ASSERT_TRUE(parsed) << c.file;
        const BoardChecker::Result result = BoardChecker::Check(*parsed);
        EXPECT_TRUE(result.ok) << c.file << ": " << result.reason;
        EXPECT_EQ(result.chains.size(), parsed->words.size()) << c.file;
        // Each chain spells its word over neighbouring cells.
        for (std::size_t w = 0; w < result.chains.size(); ++w) {
            const std::vector<std::int32_t>& chain = result.chains[w];
            ASSERT_EQ(chain.size(), parsed->words[w].size()) << c.file;
            for (std::size_t k = 0; k < chain.size(); ++k) {
                EXPECT_EQ(parsed->wordTiles[static_cast<std::size_t>(chain[k])].letter,
                          parsed->words[w][k]);
                if (k == 0) continue;
                const std::int32_t size = parsed->size;
                EXPECT_LE(std::abs(chain[k] / size - chain[k - 1] / size), 1) << c.file;
                EXPECT_LE(std::abs(chain[k] % size - chain[k - 1] % size), 1) << c.file;
            }
        }
        EXPECT_EQ(result.chains, c.chains) << c.file;  // the first tracing in row order, longest words first
    }
}

TEST(BoardCheckerTest, RejectsBadBoardsWithAReason) {
    struct Case {
        const char* file;
        const char* reason;
    };
    const Case cases[] = {
        {"X_0,2,AB_CD,11A11B11C", "not size x size"},
        {"X_0,2,AB_CD,11A11B11C11D11E", "not size x size"},
        {"X_0,2,AB_C,11A11B11C10D", "used without a letter"},
        {"X_0,2,AB_CD,11A11B11C01D", "used without a letter"},
        {"X_0,2,AB_CE,11A11B11C11D", "not the letters of the words"},
        {"X_0,2,AB_AB,11A11B11A11B", "repeated"},
        {"X_0,2,AB__CD,11A11B11C11D", "empty"},
        // The letters add up, but A and C (opposite ends of the top row) are not neighbours.
        {"X_0,3,AC_BDEFGHI,11A11B11C11D11E11F11G11H11I", "cannot be traced"},
    };
    for (const Case& c : cases) {
        const Engine::Result<WordBoard> parsed = BoardFile::Parse(c.file);
        ASSERT_TRUE(parsed) << c.file;
        const BoardChecker::Result result = BoardChecker::Check(*parsed);
        EXPECT_FALSE(result.ok) << c.file;
        EXPECT_NE(result.reason.find(c.reason), std::string::npos) << c.file << " gave: " << result.reason;
    }
}

// A board file from rows of letters, "." for a cell outside the board.
std::string BoardText(std::int32_t size, const std::string& words, const std::string& rows) {
    std::string cells;
    for (char c : rows) cells += c == '.' ? std::string("000") : std::string("11") + c;
    return "X_0," + std::to_string(size) + "," + words + "," + cells;
}

// Boards that made a plain backtracking search run for minutes: the answer comes within the budget.
TEST(BoardCheckerTest, AnswersHostileBoardsWithinTheBudget) {
    const std::string a20(20, 'A'), a13(13, 'A');
    std::string teeth;
    for (int row = 0; row < 8; ++row) teeth += "A.A.A.A.A";
    struct Case {
        const char* name;
        std::string file;
        bool ok;
    };
    const Case cases[] = {
        // The top-left A is walled off by cells outside the board: no word of two or more letters reaches it.
        {"walled-off letter",
         BoardText(5, "AAAAAAA_AAAAAA_AAAAA_AAAA", "A.AAA..AAAAAAAAAAAAAAAAAA"), false},
        // The two B of BAB sit in opposite corners.
        {"BAB apart", BoardText(6, a20 + "_" + a13 + "_BAB", "B" + std::string(34, 'A') + "B"), false},
        {"BAB together", BoardText(6, a20 + "_" + a13 + "_BAB", "BAB" + std::string(33, 'A')), true},
        // Five dead ends on a comb, but two words have only four ends.
        {"comb", BoardText(9, std::string(25, 'A') + "_" + std::string(24, 'A'), "AAAAAAAAA" + teeth), false},
    };
    for (const Case& c : cases) {
        const Engine::Result<WordBoard> parsed = BoardFile::Parse(c.file);
        ASSERT_TRUE(parsed) << c.name;
        const BoardChecker::Result result = BoardChecker::Check(*parsed);
        EXPECT_EQ(result.ok, c.ok) << c.name << ": " << result.reason;
        EXPECT_FALSE(result.undecided) << c.name;
        EXPECT_LT(result.steps, BoardChecker::kDefaultBudget) << c.name;
        if (!c.ok) {
            EXPECT_NE(result.reason.find("cannot be traced"), std::string::npos) << c.name;
        }
    }
}

TEST(BoardCheckerTest, ReportsUndecidedWhenTheBudgetRunsOut) {
    const std::string words = std::string(20, 'A') + "_" + std::string(13, 'A') + "_BAB";
    const Engine::Result<WordBoard> parsed = BoardFile::Parse(BoardText(6, words, "BAB" + std::string(33, 'A')));
    ASSERT_TRUE(parsed);
    const BoardChecker::Result result = BoardChecker::Check(*parsed, 10);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.undecided);
    EXPECT_TRUE(result.chains.empty());
    EXPECT_NE(result.reason.find("could not decide within 10 search steps"), std::string::npos) << result.reason;
}
