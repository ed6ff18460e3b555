#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "game/Game/Meanings.h"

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

// Read from the resources at the first look-up; a missing file is said once and then no word has a meaning.
TEST(MeaningsTest, LooksUpTheResourceFileAndSaysOnceWhenItIsMissing) {
    const std::filesystem::path previous = Engine::Resources::Root();
    const auto root = std::filesystem::temp_directory_path() / ("tg_meanings_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    Engine::Resources::SetRoot(root);
    Meanings::Forget();
    {
        Engine::LogCapture log;
        EXPECT_FALSE(Meanings::Of("PUPPY"));
        EXPECT_FALSE(Meanings::Of("TOAD"));
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "No meanings.txt in the resources"), 1);
    }
    std::ofstream(root / "meanings.txt") << "PUPPY\ta young dog\n";
    Meanings::Forget();
    EXPECT_EQ(Meanings::Of("PUPPY"), "a young dog");
    EXPECT_FALSE(Meanings::Of("TOAD"));
    Meanings::Forget();
    Engine::Resources::SetRoot(previous);
    std::filesystem::remove_all(root);
}
