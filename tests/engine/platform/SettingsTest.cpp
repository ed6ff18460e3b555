/*
 * Checks that settings survive a reload, that damaged files are kept aside and not lost, and that
 * failed writes keep the change in memory. Settings is static and reads its file at the first
 * access after Reload, so the tests write a file, call Reload, and then trigger the reading with a
 * getter or setter. Reload therefore stands in for a restart of the program. Storage goes through
 * FileStore, whose FailStep supplies the write errors.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <string>
#include <vector>

#include "TempDir.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileStore.h"
#include "engine/platform/Settings.h"

namespace Engine {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

class SettingsTest : public ::testing::Test {
protected:
    // Reload drops what an earlier test left in memory, so the next access reads from this test's
    // own directory.
    void SetUp() override {
        Application::SetPersistentDataPath(dir_.Path());
        Settings::Reload();
    }
    // Faults are cleared first, and the path is reset while dir_ still exists, before the
    // fixture's members are destroyed.
    void TearDown() override {
        FileStore::ClearFaults();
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
    // These values would break a naive line format: blanks, line breaks, percent signs that look
    // like escapes, a NUL, and a key that reads like an integer line.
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
    // The fallback 7 is not among the stored values, so a lost key cannot pass for a stored one.
    for (const auto& [key, value] : ints) EXPECT_EQ(Settings::GetInt(key, 7), value) << key;
}

TEST_F(SettingsTest, AbsentKeysAndOtherTypesGiveTheDefault) {
    Settings::SetInt("privacy", 1);
    Settings::SetString("name", "x");
    EXPECT_EQ(Settings::GetInt("missing", 5), 5);
    // Asking for the wrong type gives the fallback as if the key were absent; the text "x" is not
    // converted.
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
    // None of these begins with the exact header line: the third has a different number in it and
    // the fourth has a byte order mark before it.
    const std::vector<std::string> badFiles = {
        "garbage that is not settings",
        "",
        "tollgrove-settings 2\ni sound 0\n",
        "\xEF\xBB\xBFtollgrove-settings 1\ni sound 0\n",
    };
    for (const std::string& content : badFiles) {
        // Clearing the earlier copy lets this round use the plain .bad name again.
        std::filesystem::remove(File().string() + ".bad");
        WriteFile(File(), content);
        Settings::Reload();
        // Capturing after Reload still sees the warning, because the file is not read until GetInt
        // below.
        LogCapture log;
        EXPECT_EQ(Settings::GetInt("sound", 1), 1) << content;
        EXPECT_EQ(log.Count(LogLevel::Warning, "[Settings] Cannot read"), 1) << content;
        EXPECT_FALSE(std::filesystem::exists(File())) << content;
        EXPECT_EQ(ReadFile(File().string() + ".bad"), content) << content;
    }
}

TEST_F(SettingsTest, ABadLineIsSkippedAndTheOthersAreKept) {
    struct Case {
        std::string badLine;
        const char* reason;
    };
    // %G1 is not hexadecimal and %4 is cut short. In the last row two blanks in a row leave an
    // empty key, and 99999999999 is beyond the range of int.
    const Case cases[] = {
        {"i sound 1x", "not a 32-bit integer"},
        {"i sound 99999999999", "not a 32-bit integer"},
        {"s name %G1", "not escaped text"},
        {"s name %4", "not escaped text"},
        {"s name a b", "separated by one blank"},
        {"x sound 1", "not \"i KEY NUMBER\""},
        {"i  1", "the key is not escaped text"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(File().string() + ".bad");
        const std::string content = "tollgrove-settings 1\r\ni privacy 1\r\n" + c.badLine + "\r\ns name x%20y\r\n";
        WriteFile(File(), content);
        Settings::Reload();
        LogCapture log;
        EXPECT_EQ(Settings::GetInt("privacy"), 1) << c.badLine;
        EXPECT_EQ(Settings::GetString("name"), "x y") << c.badLine;
        EXPECT_EQ(log.Count(LogLevel::Warning, "[Settings] Skipped line 3 of"), 1) << c.badLine;
        EXPECT_TRUE(log.Contains(c.reason)) << c.badLine;
        EXPECT_EQ(ReadFile(File().string() + ".bad"), content) << "the skipped line survives in the copy";
        // The rewritten file has plain line feeds and puts name before privacy, whatever the order
        // and line ends it was read with.
        EXPECT_EQ(ReadFile(File()), "tollgrove-settings 1\ns name x%20y\ni privacy 1\n") << "written back at once";
        // Taken before the reload, so the count shows whether reading the repaired file adds a
        // warning.
        const int warnings = log.Count(LogLevel::Warning);
        Settings::Reload();
        EXPECT_EQ(Settings::GetInt("privacy"), 1);
        EXPECT_EQ(log.Count(LogLevel::Warning), warnings) << "the next start neither warns nor copies again";
        EXPECT_FALSE(std::filesystem::exists(File().string() + ".bad2"));
        Settings::SetInt("sound", 0);
        EXPECT_EQ(ReadFile(File()), "tollgrove-settings 1\ns name x%20y\ni privacy 1\ni sound 0\n") << c.badLine;
    }

    WriteFile(File(), "tollgrove-settings 1\r\ni sound 0\r\n");
    Settings::Reload();
    LogCapture log;
    EXPECT_EQ(Settings::GetInt("sound", 1), 0) << "CRLF line ends";
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(SettingsTest, WhatIsNotARegularFileNeverBlocksAStart) {
    // Settings has not been read since SetUp, so the FIFO is first met by GetInt below.
    ASSERT_EQ(::mkfifo(File().c_str(), 0644), 0);
    LogCapture log;
    EXPECT_EQ(Settings::GetInt("sound", 1), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "is not a regular file"), 1);
    // The FIFO itself was moved aside, which frees the name for the regular file that SetInt then
    // writes.
    EXPECT_TRUE(std::filesystem::is_fifo(File().string() + ".bad"));
    Settings::SetInt("sound", 0);
    Settings::Reload();
    EXPECT_EQ(Settings::GetInt("sound", 1), 0);
}

TEST_F(SettingsTest, AFileThatCannotBeKeptAsideIsNeverSavedOver) {
    WriteFile(File(), "garbage");
    // The first rename is the attempt to keep the bad file aside, so that is what fails.
    FileStore::FailStep(FileStore::Step::Rename, 1, EACCES);
    Settings::Reload();
    LogCapture log;
    EXPECT_FALSE(Settings::HasKey("sound"));
    // With the fault gone a write could succeed, so the refusal to save comes from the bad file
    // still being in place.
    FileStore::ClearFaults();
    Settings::SetInt("sound", 0);
    EXPECT_EQ(log.Count(LogLevel::Error, "nor keep it aside"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "[Settings] Not saved"), 1);
    EXPECT_EQ(ReadFile(File()), "garbage");
    // The refusal lasts: an explicit Save also fails, because it would destroy the only copy of
    // the bad file.
    EXPECT_FALSE(Settings::Save());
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
    // The first copy keeps its name and content, and the second bad file gets the next number.
    EXPECT_EQ(ReadFile(File().string() + ".bad"), "first bad file");
    EXPECT_EQ(ReadFile(File().string() + ".bad2"), "second bad file");
}

TEST_F(SettingsTest, ALeftoverTemporaryFileDoesNotDisturbReadingOrWriting) {
    WriteFile(File(), "tollgrove-settings 1\ni sound 0\ns name kept\n");
    std::filesystem::path temp = File().string() + ".tmp";
    WriteFile(temp, "torn half-written fi");  // what a crash during an earlier version's write left behind
    Settings::Reload();
    LogCapture log;
    EXPECT_EQ(Settings::GetInt("sound", 1), 0);
    EXPECT_EQ(Settings::GetString("name"), "kept");
    Settings::SetInt("sound", 1);
    // The first write into the folder clears the leftover; reading alone does not depend on it.
    EXPECT_FALSE(std::filesystem::exists(temp));
    Settings::Reload();
    EXPECT_EQ(Settings::GetInt("sound", 0), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(SettingsTest, AFailedWriteKeepsTheChangeAndTheNextWriteStoresIt) {
    // Puts a good file on disk first, so the failed writes below have old content to preserve.
    Settings::SetInt("privacy", 1);
    const FileStore::Step steps[] = {FileStore::Step::Write, FileStore::Step::Sync, FileStore::Step::Rename};
    for (FileStore::Step step : steps) {
        FileStore::FailStep(step, 1, ENOSPC);
        LogCapture log;
        Settings::SetInt("sound", 0);
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_EQ(log.Count(LogLevel::Error, "No space left on device"), 1);
        EXPECT_EQ(Settings::GetInt("sound", 1), 0) << "kept in memory";
        // The file still holds the earlier settings, so disk and memory differ until the next
        // successful write.
        EXPECT_EQ(ReadFile(File()).find("sound"), std::string::npos);
        // A change to another key writes all the settings, including the sound value that failed
        // before.
        Settings::SetInt("showedOnBoarding", 1);
        Settings::Reload();
        EXPECT_EQ(Settings::GetInt("sound", 1), 0) << "written with the next change";
        EXPECT_EQ(Settings::GetInt("privacy"), 1);
        // Removes sound from the file again, or the check that it is not on disk would fail in the
        // next round.
        Settings::DeleteKey("sound");
    }
}

TEST_F(SettingsTest, EveryChangeIsOnDiskAtOnce) {
    Settings::SetInt("showedOnBoarding", 1);
    // The file is read directly and without a Save or Reload, so the setter itself must have
    // written it.
    EXPECT_NE(ReadFile(File()).find("showedOnBoarding"), std::string::npos);
    Settings::DeleteKey("showedOnBoarding");
    EXPECT_EQ(ReadFile(File()).find("showedOnBoarding"), std::string::npos);
}

}  // namespace
}  // namespace Engine
