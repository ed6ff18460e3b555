#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "TempDir.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Settings.h"

namespace Engine {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::SetPersistentDataPath(dir_.Path());
        Settings::Reload();
    }
    void TearDown() override {
        Settings::Reload();
        Application::SetPersistentDataPath({});
    }
    std::filesystem::path File() const { return dir_.Path() / "settings.txt"; }

    TempDir dir_;
};

TEST_F(SettingsTest, ValuesSurviveAReloadFromTheFile) {
    struct StringCase {
        std::string key;
        std::string value;
    };
    const std::vector<StringCase> strings = {
        {"plain", "value"},
        {"with space", "two words and  a double space"},
        {"newline", "line one\nline two\r\n"},
        {"percent%41", "100% %41 %"},
        {"utf8 \xC3\xA9", "caf\xC3\xA9 \xE2\x9C\x93"},
        {"empty", ""},
        {std::string("nul\0key", 7), std::string("a\0b", 3)},
        {"i fake 3", "s x y"},
    };
    const std::vector<std::pair<std::string, int>> ints = {
        {"sound", 1}, {"zero", 0}, {"negative", -42}, {"min", INT_MIN}, {"max", INT_MAX}};
    for (const auto& c : strings) Settings::SetString(c.key, c.value);
    for (const auto& [key, value] : ints) Settings::SetInt(key, value);

    Settings::Reload();
    for (const auto& c : strings) {
        EXPECT_TRUE(Settings::HasKey(c.key)) << c.key;
        EXPECT_EQ(Settings::GetString(c.key, "default"), c.value) << c.key;
    }
    for (const auto& [key, value] : ints) EXPECT_EQ(Settings::GetInt(key, 7), value) << key;
}

TEST_F(SettingsTest, AbsentKeysAndOtherTypesGiveTheDefault) {
    Settings::SetInt("privacy", 1);
    Settings::SetString("name", "x");
    EXPECT_EQ(Settings::GetInt("missing", 5), 5);
    EXPECT_EQ(Settings::GetInt("name", 5), 5);
    EXPECT_EQ(Settings::GetString("privacy", "d"), "d");
    EXPECT_FALSE(Settings::HasKey("missing"));

    Settings::DeleteKey("privacy");
    Settings::Reload();
    EXPECT_FALSE(Settings::HasKey("privacy"));
    EXPECT_TRUE(Settings::HasKey("name"));
    Settings::SetInt("name", 3);  // a key changes type when set with another
    Settings::Reload();
    EXPECT_EQ(Settings::GetInt("name", 0), 3);
}

TEST_F(SettingsTest, AnUnreadableFileGivesDefaultsAndIsKeptAside) {
    const std::vector<std::string> badFiles = {
        "garbage that is not settings",
        "",
        "tollgrove-settings 2\ni sound 1\n",
        "tollgrove-settings 1\ni sound 1x\n",
        "tollgrove-settings 1\ni sound 99999999999\n",
        "tollgrove-settings 1\ns name %G1\n",
        "tollgrove-settings 1\ns name %4\n",
        "tollgrove-settings 1\ns name a b\n",
        "tollgrove-settings 1\nx sound 1\n",
        "tollgrove-settings 1\ni  1\n",
    };
    for (const std::string& content : badFiles) {
        std::filesystem::remove(File().string() + ".bad");
        WriteFile(File(), content);
        Settings::Reload();
        LogCapture log;
        EXPECT_EQ(Settings::GetInt("sound", 1), 1) << content;
        EXPECT_GE(log.Count(LogLevel::Warning, "[Settings]"), 1) << content;
        EXPECT_FALSE(std::filesystem::exists(File())) << content;
        EXPECT_EQ(ReadFile(File().string() + ".bad"), content) << content;
    }
}

TEST_F(SettingsTest, AKeptAsideFileIsNeverOverwritten) {
    WriteFile(File(), "first bad file");
    Settings::Reload();
    {
        LogCapture log;
        Settings::SetInt("sound", 0);  // reads (keeps the bad file aside), then writes a new file
    }
    WriteFile(File(), "second bad file");
    Settings::Reload();
    {
        LogCapture log;
        EXPECT_FALSE(Settings::HasKey("sound"));
    }
    EXPECT_EQ(ReadFile(File().string() + ".bad"), "first bad file");
    EXPECT_EQ(ReadFile(File().string() + ".bad2"), "second bad file");
}

TEST_F(SettingsTest, ALeftoverTemporaryFileDoesNotDisturbReadingOrWriting) {
    Settings::SetInt("sound", 0);
    Settings::SetString("name", "kept");
    std::filesystem::path temp = File().string() + ".tmp";
    WriteFile(temp, "torn half-written fi");  // what a crash during a write leaves behind
    Settings::Reload();
    LogCapture log;
    EXPECT_EQ(Settings::GetInt("sound", 1), 0);
    EXPECT_EQ(Settings::GetString("name"), "kept");
    Settings::SetInt("sound", 1);
    EXPECT_FALSE(std::filesystem::exists(temp));
    Settings::Reload();
    EXPECT_EQ(Settings::GetInt("sound", 0), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(SettingsTest, EveryChangeIsOnDiskAtOnce) {
    Settings::SetInt("showedOnBoarding", 1);
    EXPECT_NE(ReadFile(File()).find("showedOnBoarding"), std::string::npos);
    Settings::DeleteKey("showedOnBoarding");
    EXPECT_EQ(ReadFile(File()).find("showedOnBoarding"), std::string::npos);
}

}  // namespace
}  // namespace Engine
