#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "game/Board/BoardChecker.h"
#include "game/Board/TraceCheck.h"
#include "tests/support/BoardTraces.h"

using namespace Tollgrove::WordGame;
using namespace Tollgrove::WordGame::Testing;
using namespace std::string_literals;

namespace {

std::vector<std::u16string> WordsBut(const std::vector<std::u16string>& words, const std::u16string& taken,
                                     const std::vector<bool>& found) {
    std::vector<std::u16string> left;
    for (std::size_t w = 0; w < words.size(); ++w) {
        if (words[w] != taken && !found[w]) left.push_back(words[w]);
    }
    return left;
}

}  // namespace

TEST(TraceCheckTest, RefusesOnlyTheTracesThatStrandTheRest) {
    struct Case {
        const char* what;
        int size;
        std::u16string letters;
        std::vector<std::int32_t> trace;
        std::vector<std::u16string> left;
        bool canFinish;
    };
    // A 3 x 3 board with an empty last row:
    //   B E E
    //   E L K
    //   . . .
    // BEE must take the top row's E E or the centre E: ELK through the top-middle E leaves B, E, E apart.
    const std::u16string board = u"BEEELK\0\0\0"s;
    const Case cases[] = {
        {"ELK on the left E leaves BEE on the top row", 3, board, {3, 4, 5}, {u"BEE"}, true},
        {"ELK through the top-middle E strands BEE", 3, board, {1, 4, 5}, {u"BEE"}, false},
        {"the last word always finishes", 3, board, {1, 4, 5}, {}, true},
        {"a board cut in two still finishes when each part holds its words", 3, u"AB\0\0\0\0CD\0"s, {0, 1},
         {u"CD"}, true},
    };
    for (const Case& c : cases) {
        const TraceCheck::Answer answer = TraceCheck::CanTake(c.size, c.letters, c.trace, c.left);
        EXPECT_EQ(answer.canFinish, c.canFinish) << c.what;
        EXPECT_FALSE(answer.undecided) << c.what;
    }
}

TEST(TraceCheckTest, TakesTheTraceWhenTheBudgetRunsOut) {
    const std::u16string board = u"BEEELK\0\0\0"s;
    const TraceCheck::Answer answer = TraceCheck::CanTake(3, board, {1, 4, 5}, {u"BEE"}, 1);
    EXPECT_TRUE(answer.undecided);
    EXPECT_TRUE(answer.canFinish);
}

// Every shipped board: every trace of every word on the fresh board is either refused or leaves the rest
// placeable (checked again without a budget), and no trace the rest could follow is refused. Then a
// player who picks at random among the traces the board takes finishes every board.
TEST(TraceCheckTest, EveryShippedBoardCanAlwaysBeFinished) {
    const std::vector<WordBoard> boards = ShippedBoards(std::filesystem::path(TG_SOURCE_DIR) / "Resources");
    ASSERT_FALSE(boards.empty());
    std::mt19937 random(15);
    int refused = 0, traps = 0;
    for (const WordBoard& board : boards) {
        const std::u16string letters = LettersOf(board);
        const std::vector<bool> none(board.words.size(), false);
        bool trapped = false;
        for (const std::u16string& word : board.words) {
            const std::vector<std::u16string> left = WordsBut(board.words, word, none);
            for (const std::vector<std::int32_t>& trace : TracesOf(board.size, letters, word)) {
                const TraceCheck::Answer answer = TraceCheck::CanTake(board.size, letters, trace, left);
                const TraceCheck::Answer truth =
                    TraceCheck::CanTake(board.size, letters, trace, left, BoardChecker::kDefaultBudget);
                ASSERT_FALSE(truth.undecided) << board.id;
                EXPECT_FALSE(answer.undecided) << board.id << ": the frame's budget ran out";
                EXPECT_EQ(answer.canFinish, truth.canFinish) << board.id;
                if (!truth.canFinish) {
                    ++refused;
                    trapped = true;
                }
            }
        }
        traps += trapped ? 1 : 0;

        // Three random plays of the board.
        for (int play = 0; play < 3; ++play) {
            std::u16string now = letters;
            std::vector<bool> found(board.words.size(), false);
            for (std::size_t turn = 0; turn < board.words.size(); ++turn) {
                std::vector<std::pair<std::size_t, std::vector<std::int32_t>>> taken;
                for (std::size_t w = 0; w < board.words.size(); ++w) {
                    if (found[w]) continue;
                    const std::vector<std::u16string> left = WordsBut(board.words, board.words[w], found);
                    for (std::vector<std::int32_t>& trace : TracesOf(board.size, now, board.words[w])) {
                        if (TraceCheck::CanTake(board.size, now, trace, left).canFinish)
                            taken.emplace_back(w, std::move(trace));
                    }
                }
                ASSERT_FALSE(taken.empty()) << board.id << ": stuck with words left";
                const auto& [w, trace] = taken[random() % taken.size()];
                found[w] = true;
                for (const std::int32_t cell : trace) now[static_cast<std::size_t>(cell)] = 0;
            }
        }
    }
    // The trap the game used to fall into is still on the boards, so the check above has work to do.
    EXPECT_GT(traps, 0);
    std::printf("%zu boards, %d with a trap, %d traces refused\n", boards.size(), traps, refused);
}
