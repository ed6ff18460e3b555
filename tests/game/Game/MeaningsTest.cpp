#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/ResourcePacks.h"
#include "engine/platform/Resources.h"
#include "game/Game/Meanings.h"
#include "tests/engine/platform/TempDir.h"

using Tollgrove::WordGame::Meanings;

// Lines the file may hold, well formed or not: only a word, a tab and a meaning of bounded lengths count.
TEST(MeaningsTest, ParseKeepsWellFormedLinesOnly) {
    const std::string longWord(Meanings::kMaxWord + 1, 'A');
    const std::string longMeaning(Meanings::kMaxMeaning + 1, 'x');
    const std::string text = "PUPPY\ta young dog\n"
                             "TOAD\tsmooth-skinned frog\r\n"
                             "NOTAB a line without a tab\n"
                             "\tno word\n"
                             "EMPTY\t\n"
                             "\n" +
                             longWord + "\ttoo long a word\n" + "LONG\t" + longMeaning + "\n" + "LAST\tno newline at the end";
    const auto meanings = Meanings::Parse(text);
    EXPECT_EQ(meanings.size(), 3u);
    EXPECT_EQ(meanings.at("PUPPY"), "a young dog");
    EXPECT_EQ(meanings.at("TOAD"), "smooth-skinned frog");
    EXPECT_EQ(meanings.at("LAST"), "no newline at the end");
}

// The meanings read from a resources folder of the test's own, the shared reading forgotten around it.
class MeaningsFileTest : public ::testing::Test {
protected:
    MeaningsFileTest() : previous(Engine::Resources::Root()) {
        Engine::Resources::SetRoot(dir.Path());
        Meanings::Forget();
    }
    ~MeaningsFileTest() override {
        Engine::ResourcePacks::SetSource({});
        Meanings::Forget();
        Engine::Resources::SetRoot(previous);
    }
    void Write(const std::string& text) { std::ofstream(dir.Path() / "meanings.txt") << text; }

    Engine::testing::TempDir dir;
    std::filesystem::path previous;
};

// Read from the resources at the first look-up; a missing file is said once and then no word has a meaning.
TEST_F(MeaningsFileTest, LooksUpTheResourceFileAndSaysOnceWhenItIsMissing) {
    {
        Engine::LogCapture log;
        EXPECT_FALSE(Meanings::Of("PUPPY"));
        EXPECT_FALSE(Meanings::Of("TOAD"));
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "No meanings.txt in the resources"), 1);
    }
    Write("PUPPY\ta young dog\n");
    Meanings::Forget();
    EXPECT_EQ(Meanings::Of("PUPPY"), "a young dog");
    EXPECT_FALSE(Meanings::Of("TOAD"));
}

// A file that was missing is looked for again once a resource pack came in (the browser fetches it at the
// first tap), and only then: the miss is said once however often it is looked up.
TEST_F(MeaningsFileTest, AMissingFileIsReadAgainOnceAPackArrived) {
    std::uint64_t arrivals = 0;
    Engine::ResourcePacks::SetSource({nullptr, [&arrivals] { return arrivals; }});
    Engine::LogCapture log;
    EXPECT_FALSE(Meanings::Of("PUPPY"));
    Write("PUPPY\ta young dog\n");
    EXPECT_FALSE(Meanings::Of("PUPPY")) << "nothing came in: the miss stands";
    ++arrivals;
    EXPECT_EQ(Meanings::Of("PUPPY"), "a young dog");
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "No meanings.txt in the resources"), 1);
}
