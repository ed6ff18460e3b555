#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/FileStore.h"
#include "game/Game/ProgressLimits.h"
#include "tests/game/Game/GameFlowFixture.h"

namespace Tollgrove::WordGame::Testing {
namespace {

using Engine::LocalDateTime;

std::string SaveWith(const std::string& fields, const std::string& states = "", const std::string& completed = "") {
    return "{" + fields + R"(,"savedBoardStates":[)" + states + R"(],"completedLevels":[)" + completed + "]}";
}

// A state of Animals_0 (a 2 x 2 board AB / CD) with these fields in place of its own.
std::string StateOfAnimals0(const std::string& size, const std::string& tileStates, const std::string& letters) {
    return R"({"wordBoardId":"Animals_0","wordBoardSize":)" + size +
           R"(,"nextHintIndex":0,"words":["AB","CD"],"foundWords":[False,False],"tileStates":[)" + tileStates +
           R"(],"tileLetters":[)" + letters + R"(],"hintLetters":[]})";
}

std::string SizedState(int size) {
    std::string states, letters;
    for (int k = 0; k < size * size; ++k) {
        states += k == 0 ? "2" : ",2";
        letters += k == 0 ? "\"A\"" : ",\"A\"";
    }
    return StateOfAnimals0(std::to_string(size), states, letters);
}

// Just under the reader's limit, so that the state a level start adds takes it over.
std::string NearTheSizeLimit() {
    const std::string head = SaveWith(R"("currentHints":5)", "", "\"");
    const std::size_t room = ProgressLimits::kMaxSaveBytes - 100 - head.size() - 2;
    return SaveWith(R"("currentHints":5)", "", "\"" + std::string(room, 'x') + "\"");
}

// Each row sets up progress that the game once wrote wrongly or that a hostile save holds, plays on,
// and starts again: nothing may overflow, the save must never be kept aside whole, and what was there
// stays. Rows whose board state cannot be used drop that state alone (a copy of the save is kept).
struct HostileRow {
    const char* what;
    std::string save;  // before the first run; "" for none
    LocalDateTime clock;
    std::function<void()> play;
    int hints;
    int levelsBeforeAd;
    bool stateDropped;
    const char* logged;  // an error the play must log exactly once, or ""
};

TEST_F(GameFlowFixture, HostileOrOverflowingProgressNeverCostsThePlayerTheirSave) {
    const LocalDateTime day{2026, 3, 2, 10};
    auto daily = [this] {
        ASSERT_TRUE(manager->StartDailyPuzzle());
        FindAll();
        RunFor(1500.0);
    };
    auto continueAnimals = [this] {
        ASSERT_TRUE(Play("Animals", 0));
        EXPECT_EQ(board->LetterTiles().size(), 4u) << "a fresh 2 x 2 board";
    };
    const std::string quiet = R"("currentHints":4,"LevelsToCompleteBeforeAd":3)";
    const HostileRow rows[] = {
        {"a save near the size limit, then a level start", NearTheSizeLimit(), day,
         [this] { ASSERT_TRUE(Play("Animals", 0)); }, 5, 0, false, "more than the 67108864 it may hold"},
        {"the daily finished on 9999-12-31 23:00", "", {9999, 12, 31, 23}, daily, 3, 2, false, ""},
        {"hints at INT_MAX, then a daily", SaveWith(R"("currentHints":2147483647,"LevelsToCompleteBeforeAd":3)"),
         day, daily, ProgressLimits::kMaxHints, 2, false, ""},
        {"the count-down at INT_MIN, then a completion", SaveWith(R"("currentHints":0,"LevelsToCompleteBeforeAd":-2147483648)"),
         day, [this] { ASSERT_TRUE(Play("Solo", 0)); FindAll(); RunFor(1500.0); }, 1, ProgressLimits::kMinLevelsBeforeAd,
         false, ""},
        {"a board state of size 400", SaveWith(quiet, SizedState(400)), day, continueAnimals, 4, 3, true, ""},
        {"a short tile-state list", SaveWith(quiet, StateOfAnimals0("2", "2,2,2", R"("A","B","C")")), day,
         continueAnimals, 4, 3, true, ""},
        {"a tile state of 7", SaveWith(quiet, StateOfAnimals0("2", "2,2,2,7", R"("A","B","C","D")")), day,
         continueAnimals, 4, 3, true, ""},
        {"a letter on an unused cell", SaveWith(quiet, StateOfAnimals0("2", "2,2,2,0", R"("A","B","C","D")")), day,
         continueAnimals, 4, 3, true, ""},
        {"a state larger than its board file", SaveWith(quiet, SizedState(3)), day, continueAnimals, 4, 3, true, ""},
    };
    for (const HostileRow& row : rows) {
        SCOPED_TRACE(row.what);
        std::filesystem::remove_all(dir.Path() / "data");
        std::filesystem::create_directories(dir.Path() / "data");
        if (!row.save.empty()) Engine::testing::WriteFile(SavePath(), row.save);
        Engine::Clock::Get().SetManual(16.0, row.clock);
        {
            Engine::LogCapture log;
            Run();
            row.play();
            if (*row.logged != '\0') {
                EXPECT_EQ(log.Count(Engine::LogLevel::Error, row.logged), 1);
            }
        }
        Engine::LogCapture log;
        Run();
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0) << "the next start finds the save whole";
        EXPECT_EQ(manager->CurrentHints(), row.hints);
        EXPECT_EQ(manager->LevelsToCompleteBeforeAd(), row.levelsBeforeAd);
        const std::filesystem::path kept = Engine::FileStore::KeptAsideName(SavePath(), 1);
        EXPECT_EQ(Engine::FileStore::Exists(kept), row.stateDropped) << "only a copy, when a state was dropped";
        if (row.stateDropped) {
            EXPECT_EQ(Engine::testing::ReadFile(kept), row.save);
            EXPECT_EQ(manager->SavedBoardStates().at("Animals_0").tileStates.size(), 4u);
        }
        EXPECT_FALSE(Engine::FileStore::Exists(Engine::FileStore::KeptAsideName(SavePath(), 2)));
    }
}

}  // namespace
}  // namespace Tollgrove::WordGame::Testing
