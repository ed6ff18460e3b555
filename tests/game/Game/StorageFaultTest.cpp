// Storage faults while playing: through the real level flow, one write, sync or rename of the save fails
// at one moment of a level. The game plays on with everything in memory, logs one line, and the next
// save writes all of it.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/FileStore.h"
#include "tests/game/Game/GameFlowFixture.h"

namespace Tollgrove::WordGame::Testing {
namespace {

using Engine::FileStore;

class StorageFaultTest : public GameFlowFixture {
protected:
    void TearDown() override {
        FileStore::ClearFaults();
        GameFlowFixture::TearDown();
    }

    struct Moment {
        const char* name;
        std::function<void()> act;  // one change of progress, then time for what it starts
    };
    std::vector<Moment> Level() {
        return {
            {"level started", [this] { ASSERT_TRUE(manager->StartLevel("Animals", 0)); }},
            {"word found", [this] { FindAB(); }},
            {"hint shown", [this] { manager->DisplayNextHint(); }},
            {"level completed", [this] { FindCD(); }},
        };
    }
    /// Lets the letters land and the completion overlay come and go (the next level is set up meanwhile).
    void Settle() { RunFor(400.0 + 1000.0 + 3 * kSlideMs + 100.0); }
};

TEST_F(StorageFaultTest, AFailedSaveDuringPlayLosesNothingAndTheNextSaveWritesItAll) {
    // The save file after each moment of a run without faults.
    Run();
    std::vector<std::string> clean;
    for (const Moment& moment : Level()) {
        moment.act();
        clean.push_back(SaveText());
        Settle();
    }
    const std::string cleanEnd = SaveText();
    ASSERT_NE(clean.back().find("\"completedLevels\":[\"Animals_0\"]"), std::string::npos) << clean.back();

    struct Fault {
        FileStore::Step step;
        int nth;
        int code;
        bool newOnDisk;  // right after the failed save: its content (only the folder sync failed), else the old
    };
    const Fault faults[] = {
        {FileStore::Step::Write, 1, ENOSPC, false},
        {FileStore::Step::Sync, 1, EIO, false},
        {FileStore::Step::Rename, 1, EACCES, false},
        {FileStore::Step::Sync, 2, EIO, true},
    };
    const char* steps[] = {"write", "rename", "sync"};
    for (const Fault& fault : faults) {
        for (std::size_t failing = 0; failing < clean.size(); ++failing) {
            std::filesystem::remove(SavePath());
            Run();
            const std::vector<Moment> level = Level();
            const std::string label = Engine::Concat(level[failing].name, ": ", steps[static_cast<int>(fault.step)],
                                                     " ", fault.nth, " fails with ", std::strerror(fault.code));
            for (std::size_t m = 0; m < level.size(); ++m) {
                if (m != failing) {
                    level[m].act();
                    Settle();
                    continue;
                }
                const std::string before = std::filesystem::exists(SavePath()) ? SaveText() : "";
                FileStore::FailStep(fault.step, fault.nth, fault.code);
                Engine::LogCapture log;
                level[m].act();
                EXPECT_EQ(SaveText(), fault.newOnDisk ? clean[m] : before) << label;
                Settle();
                EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1) << label << ": one line, not one per frame";
                EXPECT_EQ(log.Count(Engine::LogLevel::Error, "[GameManager] The save file could not be written"), 1)
                    << label;
                EXPECT_TRUE(log.Contains(std::strerror(fault.code))) << label;
            }
            EXPECT_EQ(SaveText(), cleanEnd) << label << ": the later saves wrote everything";
            EXPECT_EQ(manager->CurrentHints(), Saved().currentHints) << label;
        }
    }
}

}  // namespace
}  // namespace Tollgrove::WordGame::Testing
