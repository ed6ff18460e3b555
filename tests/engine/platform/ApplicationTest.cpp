/*
 * Checks how resource names map to files under a root, where the data directory ends up, and how
 * links are opened or only recorded. The root, the data path, the headless flag, the current
 * backend and the list of opened links are static state that outlives a test. For that reason the
 * tests set what they need first, and the application tests put the data path and the backend back
 * at the end.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>


#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "TempDir.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Resources.h"
#include "engine/ui/NullBackend.h"

namespace Engine {
namespace {

using testing::TempDir;
using testing::WriteFile;

TEST(ResourcesTest, NamesThatWouldLeaveTheDirectoryAreRefused) {
    struct Case {
        std::string name;
        bool accepted;
    };
    // The refused names are empty, absolute, or have an empty, "." or ".." segment, a backslash or
    // a NUL. Dots inside a longer segment, as in "a..b", are fine. The NUL case passes its length
    // of 7, because a plain literal would end at the NUL and arrive as just "a".
    const std::vector<Case> cases = {
        {"catalogue.json", true},
        {"WordGameBoardFiles/Animals_0", true},
        {"sounds/click.wav", true},
        {"a..b/c", true},
        {"", false},
        {"/etc/passwd", false},
        {"..", false},
        {"../secret", false},
        {"WordGameBoardFiles/../../secret", false},
        {"a/./b", false},
        {"./a", false},
        {"a//b", false},
        {"a/", false},
        {"a\\..\\b", false},
        {std::string("a\0/../b", 7), false},
    };
    Resources::SetRoot("/res");
    for (const Case& c : cases) {
        LogCapture log;
        std::optional<std::filesystem::path> path = Resources::PathOf(c.name);
        EXPECT_EQ(path.has_value(), c.accepted) << c.name;
        // A refusal logs exactly one warning and an accepted name logs none.
        EXPECT_EQ(log.Count(LogLevel::Warning, "[Resources]"), c.accepted ? 0 : 1) << c.name;
        if (path) {
            EXPECT_EQ(path->string().rfind("/res/", 0), 0u) << c.name;
        }
    }
}

TEST(ResourcesTest, LoadsWholeFilesAndReportsMissingOnesAsNone) {
    TempDir dir;
    std::filesystem::create_directories(dir.Path() / "WordGameBoardFiles");
    // The length 18 keeps the bytes after the NUL, so a loader that stopped there would fail the
    // comparison.
    std::string content("line,1\nbinary\0byte", 18);
    WriteFile(dir.Path() / "WordGameBoardFiles" / "X_0", content);
    // This file really exists, so the refusal further down comes from the name and not from a
    // failed open.
    WriteFile(dir.Path().parent_path() / "outside.txt", "outside");
    Resources::SetRoot(dir.Path());
    EXPECT_EQ(Resources::LoadText("WordGameBoardFiles/X_0"), content);
    ASSERT_EQ(::mkfifo((dir.Path() / "WordGameBoardFiles" / "X_2").c_str(), 0644), 0);
    LogCapture log;
    EXPECT_FALSE(Resources::LoadText("WordGameBoardFiles/X_1").has_value());
    EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "a missing resource is the caller's to report";
    EXPECT_FALSE(Resources::LoadText("WordGameBoardFiles").has_value());  // a directory
    EXPECT_FALSE(Resources::LoadText("WordGameBoardFiles/X_2").has_value()) << "a FIFO, refused without blocking";
    // One warning is for the directory and one for the FIFO.
    EXPECT_EQ(log.Count(LogLevel::Warning, "is not a regular file"), 2);
    EXPECT_FALSE(Resources::LoadText("../outside.txt").has_value());
    // It lies outside the temporary directory, so it is removed by hand.
    std::filesystem::remove(dir.Path().parent_path() / "outside.txt");
}

// Sets or clears an environment variable for one test and restores it afterwards.
class ScopedEnv {
public:
    // The old value is copied into a string before the change, since setenv may invalidate the
    // pointer getenv returned. A null value unsets the variable. Only the pointer to the name is
    // kept, so the name must outlive this object; the callers pass literals.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    // An empty optional means the variable was unset, which is restored differently from a
    // variable set to an empty string.
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    // A copy would restore the variable a second time, so copying is ruled out.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(ApplicationTest, DataDirectoryDefaultsByIdentifierAndIsCreated) {
    TempDir dir;
    struct Case {
        std::optional<std::string> xdg;  // none: unset
        std::filesystem::path expected;
    };
    const std::filesystem::path fromHome = dir.Path() / "home" / ".local" / "share" / "com.tollgrove.words";
    const std::vector<Case> cases = {
        {(dir.Path() / "xdg").string(), dir.Path() / "xdg" / "com.tollgrove.words"},
        {std::nullopt, fromHome},
        {"", fromHome},
        {"relative/xdg", fromHome},  // only absolute XDG paths count
    };
    ScopedEnv home("HOME", (dir.Path() / "home").c_str());
    for (const Case& c : cases) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg ? c.xdg->c_str() : nullptr);
        // An empty path drops any override, so the next PersistentDataPath works out the default
        // from the environment of this case.
        Application::SetPersistentDataPath({});
        EXPECT_EQ(Application::PersistentDataPath(), c.expected) << c.xdg.value_or("(unset)");
        EXPECT_TRUE(std::filesystem::is_directory(c.expected));
    }
    Application::SetPersistentDataPath(dir.Path() / "given" / "deep");
    EXPECT_EQ(Application::PersistentDataPath(), dir.Path() / "given" / "deep");
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "given" / "deep"));
    // Later tests must not inherit a path inside this temporary directory.
    Application::SetPersistentDataPath({});
}

TEST(ApplicationTest, HeadlessRunsRecordAndLogLinksWithoutOpeningThem) {
    NullBackend backend;
    Backend::SetCurrent(&backend);
    // The list of opened links is shared by the whole process, so the checks below count from its
    // present size.
    std::size_t before = Application::OpenedLinks().size();
    Application::SetHeadless(true);
    {
        LogCapture log;
        Application::OpenURL("market://details?id=com.tollgrove.words");
        EXPECT_TRUE(log.Contains("market://details?id=com.tollgrove.words"));
    }
    // The headless call was recorded in OpenedLinks but did not reach the backend; the second
    // call, with headless off, does both.
    EXPECT_TRUE(backend.OpenedUrls().empty());
    Application::SetHeadless(false);
    Application::OpenURL("https://example.org/privacy");
    ASSERT_EQ(Application::OpenedLinks().size(), before + 2);
    EXPECT_EQ(Application::OpenedLinks()[before], "market://details?id=com.tollgrove.words");
    EXPECT_EQ(Application::OpenedLinks()[before + 1], "https://example.org/privacy");
    EXPECT_EQ(backend.OpenedUrls(), std::vector<std::string>{"https://example.org/privacy"});
    // The backend is a local, so the global pointer to it must be cleared before it goes out of
    // scope.
    Backend::SetCurrent(nullptr);
}

}  // namespace
}  // namespace Engine
