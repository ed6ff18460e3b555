/*
 * Checks that files are read with limits, replaced as a whole or not at all, and kept aside under
 * free names, using real files in a temporary directory. Failures are staged with FailStep, which
 * makes a chosen write, sync or rename report a given errno. The faults and the recording folder
 * are static state of FileStore, so the fixture clears them after each test. Two tests fork a
 * child process, to compete for one file and to obtain the pid of a process that has ended.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "TempDir.h"
#include "engine/platform/FileStore.h"

namespace Engine {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;
using Step = FileStore::Step;

// Sorted because directory iteration has no set order, which lets the tests compare whole listings
// and so notice stray files too.
std::vector<std::string> Names(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

class FileStoreTest : public ::testing::Test {
protected:
    // Runs even when an ASSERT has ended the test early, so a fault that was armed but not reached
    // cannot hit the next test.
    void TearDown() override {
        FileStore::ClearFaults();
        FileStore::RecordCommitsIn({});
    }
    std::filesystem::path File() const { return dir_.Path() / "save.dat"; }
    TempDir dir_;
};

TEST_F(FileStoreTest, ReadTakesOnlyRegularFilesAndNeverBlocks) {
    WriteFile(dir_.Path() / "plain", std::string("a\0b\r\n", 5));
    WriteFile(dir_.Path() / "big", std::string(100, 'x'));
    ASSERT_EQ(::mkfifo((dir_.Path() / "fifo").c_str(), 0644), 0);  // would block a plain open for ever
    std::filesystem::create_directory(dir_.Path() / "folder");
    std::filesystem::create_symlink(dir_.Path() / "plain", dir_.Path() / "link");
    struct Case {
        std::filesystem::path path;
        std::size_t maxBytes;
        int code;  // 0: readable
        const char* message;
    };
    // The limit is inclusive: 100 bytes pass with a limit of 100 and fail with 99. A symlink is
    // followed to its target, and a folder has its own code, EISDIR, while the FIFO and the device
    // give EINVAL.
    const Case cases[] = {
        {dir_.Path() / "plain", FileStore::kMaxFileBytes, 0, ""},
        {dir_.Path() / "link", FileStore::kMaxFileBytes, 0, ""},
        {dir_.Path() / "big", 100, 0, ""},
        {dir_.Path() / "big", 99, EFBIG, "larger than 99 bytes"},
        {dir_.Path() / "missing", FileStore::kMaxFileBytes, ENOENT, "cannot open"},
        {dir_.Path() / "fifo", FileStore::kMaxFileBytes, EINVAL, "is not a regular file"},
        {dir_.Path() / "folder", FileStore::kMaxFileBytes, EISDIR, "is not a regular file"},
        {"/dev/null", FileStore::kMaxFileBytes, EINVAL, "is not a regular file"},
    };
    for (const Case& c : cases) {
        Engine::Result<std::string> read = FileStore::Read(c.path, c.maxBytes);
        ASSERT_EQ(static_cast<bool>(read), c.code == 0) << c.path;
        if (read) {
            EXPECT_EQ(*read, ReadFile(c.path)) << c.path;
            continue;
        }
        EXPECT_EQ(read.error().code, c.code) << c.path;
        // Missing() must hold for ENOENT alone, so that callers can tell an absent file from an
        // unreadable one.
        EXPECT_EQ(read.error().Missing(), c.code == ENOENT) << c.path;
        EXPECT_NE(read.error().message.find(c.message), std::string::npos) << read.error().message;
        EXPECT_NE(read.error().message.find(c.path.string()), std::string::npos) << read.error().message;
    }
    // Exists asks only whether something is there, so a FIFO counts although Read refuses it.
    EXPECT_TRUE(FileStore::Exists(dir_.Path() / "fifo"));
    EXPECT_FALSE(FileStore::Exists(dir_.Path() / "missing"));
}

TEST_F(FileStoreTest, WriteReplacesTheFileLeavesNothingBehindAndTellsListeners) {
    std::vector<std::string> committed;
    // The listener writes to a local vector, so it is removed before the test ends. The failing
    // write further down comes after the removal.
    auto handle = FileStore::Committed().Add(
        [&](const std::filesystem::path& path, std::string_view content) {
            committed.push_back(path.filename().string() + "=" + std::string(content));
        });
    ASSERT_TRUE(FileStore::Write(File(), "one"));
    ASSERT_TRUE(FileStore::Write(File(), std::string("two\0", 4)));
    FileStore::Committed().Remove(handle);
    EXPECT_EQ(ReadFile(File()), std::string("two\0", 4));
    EXPECT_EQ(Names(dir_.Path()), std::vector<std::string>{"save.dat"});
    // The length 13 is 9 for "save.dat=", 3 for "two" and 1 for the NUL.
    EXPECT_EQ(committed, (std::vector<std::string>{"save.dat=one", std::string("save.dat=two\0", 13)}));

    Engine::Status bad = FileStore::Write(dir_.Path() / "no-such-folder" / "x", "x");
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.error().code, ENOENT);
    EXPECT_NE(bad.error().message.find("no-such-folder"), std::string::npos);
}

// Each write takes: write 1, sync 1 (the file), rename 1, sync 2 (the folder).
TEST_F(FileStoreTest, AFailingStepKeepsTheOldFileAndTheNextWriteSucceeds) {
    struct Case {
        Step step;
        int nth;
        int code;
        const char* message;
        const char* onDisk;  // after the failed write
    };
    // The first five rows fail before the new file has taken the name, so the old content stays.
    // The last one fails after the rename: the write reports an error, yet the new content is
    // already in place.
    const Case cases[] = {
        {Step::Write, 1, ENOSPC, "cannot write", "old"},
        {Step::Write, 1, EIO, "cannot write", "old"},
        {Step::Sync, 1, EIO, "cannot write", "old"},
        {Step::Rename, 1, EACCES, "cannot replace", "old"},
        {Step::Rename, 1, ENOSPC, "cannot replace", "old"},
        {Step::Sync, 2, EIO, "but cannot sync the folder", "new"},
    };
    for (const Case& c : cases) {
        WriteFile(File(), "old");
        // Armed after the plain WriteFile above, so the count starts with the Write under test.
        FileStore::FailStep(c.step, c.nth, c.code);
        Engine::Status status = FileStore::Write(File(), "new");
        ASSERT_FALSE(status) << c.message;
        EXPECT_EQ(status.error().code, c.code) << c.message;
        EXPECT_NE(status.error().message.find(c.message), std::string::npos) << status.error().message;
        EXPECT_NE(status.error().message.find(std::strerror(c.code)), std::string::npos) << status.error().message;
        EXPECT_EQ(ReadFile(File()), c.onDisk) << c.message;
        EXPECT_EQ(Names(dir_.Path()), std::vector<std::string>{"save.dat"}) << "no temporary file is left";
        EXPECT_TRUE(FileStore::Write(File(), "later")) << "a fault fails one call only";
        EXPECT_EQ(ReadFile(File()), "later");
    }

    // The arguments are the step, the first call to fail, the errno and how many calls in a row
    // fail. Starting at 2 for 2 calls spoils writes two and three, and the fourth works again.
    FileStore::FailStep(Step::Rename, 2, ENOSPC, 2);  // the second and third writes fail
    const bool expected[] = {true, false, false, true};
    for (bool ok : expected) EXPECT_EQ(static_cast<bool>(FileStore::Write(File(), "x")), ok);
}

TEST_F(FileStoreTest, TwoProcessesWritingOneFileNeverShareATemporaryFile) {
    constexpr int kRounds = 300;
    auto writer = [&](const std::string& content) {
        int failed = 0;
        for (int i = 0; i < kRounds; ++i) failed += FileStore::Write(File(), content) ? 0 : 1;
        return failed;
    };
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // _exit skips destructors, so the child does not run dir_'s cleanup while the parent is still
    // writing there. Its exit code carries the result back, because gtest failures in the child
    // would not reach the parent.
    if (child == 0) ::_exit(writer("child") == 0 ? 0 : 1);
    EXPECT_EQ(writer("parent"), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other process's writes failed";
    std::string last = ReadFile(File());
    // Either writer may come last, but the content must be one whole text and not a mix.
    EXPECT_TRUE(last == "child" || last == "parent") << last;
}

// Looked for at the first write into a folder: only a crash leaves them.
TEST_F(FileStoreTest, TemporaryFilesOfDeadProcessesAreRemoved) {
    // The child ends at once and is reaped by waitpid, which leaves a pid with no process behind
    // it.
    pid_t dead = ::fork();
    if (dead == 0) ::_exit(0);
    ::waitpid(dead, nullptr, 0);
    // A name with a dead pid is removed for any target in the folder, here also for other.dat. A
    // name without a pid is removed only for the file being written, which is why other.dat.tmp is
    // kept.
    const std::string stale[] = {"save.dat.tmp", "save.dat.tmp." + std::to_string(dead) + ".0",
                                 "other.dat.tmp." + std::to_string(dead) + ".7"};
    const std::string kept[] = {"save.dat.tmp.1.0", "save.dat.tmpx", "other.dat.tmp"};  // pid 1 is alive
    for (const std::string& name : stale) WriteFile(dir_.Path() / name, "torn");
    for (const std::string& name : kept) WriteFile(dir_.Path() / name, "torn");
    ASSERT_TRUE(FileStore::Write(File(), "x"));
    std::vector<std::string> expected = {"other.dat.tmp", "save.dat", "save.dat.tmp.1.0", "save.dat.tmpx"};
    EXPECT_EQ(Names(dir_.Path()), expected);
}

TEST_F(FileStoreTest, KeepAsideTakesTheFirstFreeNameAndNeverReplacesOne) {
    WriteFile(dir_.Path() / "save.dat.bad2", "older");
    // The number 2 is taken beforehand, so the three rounds get no number, then 3, then 4.
    const char* expected[] = {"save.dat.bad", "save.dat.bad3", "save.dat.bad4"};
    for (int n = 0; n < 3; ++n) {
        WriteFile(File(), "bad " + std::to_string(n));
        // The middle round stores the bytes passed in, "copy 1", and not the file's own "bad 1".
        // The other rounds move the file itself.
        Engine::Result<std::filesystem::path> kept =
            n == 1 ? FileStore::KeepCopyAside(File(), "copy 1") : FileStore::KeepAside(File());
        ASSERT_TRUE(kept) << kept.error().message;
        EXPECT_EQ(kept->filename(), expected[n]);
        EXPECT_EQ(FileStore::Exists(File()), n == 1) << "a copy leaves the file in place";
    }
    EXPECT_EQ(ReadFile(dir_.Path() / "save.dat.bad"), "bad 0");
    EXPECT_EQ(ReadFile(dir_.Path() / "save.dat.bad2"), "older");
    EXPECT_EQ(ReadFile(dir_.Path() / "save.dat.bad3"), "copy 1");
    EXPECT_EQ(ReadFile(dir_.Path() / "save.dat.bad4"), "bad 2");

    WriteFile(File(), "last");
    // KeepAside moves by the same rename step that Write uses, so the fault applies to it, and the
    // file must stay where it was.
    FileStore::FailStep(Step::Rename, 1, EACCES);
    Engine::Result<std::filesystem::path> refused = FileStore::KeepAside(File());
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().code, EACCES);
    EXPECT_EQ(ReadFile(File()), "last");

    // The plain name and 2 to 4 are taken by now, so filling from 5 up to the limit leaves no free
    // name.
    for (int n = 5; n <= FileStore::kMaxKeptAside; ++n) WriteFile(FileStore::KeptAsideName(File(), n), "");
    Engine::Result<std::filesystem::path> full = FileStore::KeepAside(File());
    ASSERT_FALSE(full);
    EXPECT_NE(full.error().message.find("every name from save.dat.bad to save.dat.bad999 is taken"), std::string::npos)
        << full.error().message;
    EXPECT_EQ(ReadFile(File()), "last");
    // The last name still holds its empty file: running out of names must not overwrite the final
    // one.
    EXPECT_EQ(ReadFile(dir_.Path() / "save.dat.bad999"), "");
}

// A run killed while it repaired a file keeps the same bytes aside at every start unless this holds.
TEST_F(FileStoreTest, BytesAlreadyKeptAsideAreNotKeptAgain) {
    WriteFile(dir_.Path() / "save.dat.bad", "other");
    WriteFile(dir_.Path() / "save.dat.bad2", "same");
    WriteFile(File(), "same");
    Engine::Result<std::filesystem::path> copy = FileStore::KeepCopyAside(File(), "same");
    // The bytes match save.dat.bad2, so that name is returned and no third file appears.
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->filename(), "save.dat.bad2");
    // Moving has the same match, but the original must still go, or the caller would find the bad
    // file again.
    Engine::Result<std::filesystem::path> moved = FileStore::KeepAside(File());
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->filename(), "save.dat.bad2");
    EXPECT_FALSE(FileStore::Exists(File())) << "the file is out of the way all the same";
    EXPECT_EQ(Names(dir_.Path()), (std::vector<std::string>{"save.dat.bad", "save.dat.bad2"}));
}

TEST_F(FileStoreTest, RecordedCommitsAreNumberedCopies) {
    TempDir record;
    FileStore::RecordCommitsIn(record.Path());
    ASSERT_TRUE(FileStore::Write(File(), "first"));
    FileStore::FailStep(Step::Rename, 1, EIO);
    EXPECT_FALSE(FileStore::Write(File(), "never committed"));
    ASSERT_TRUE(FileStore::Write(dir_.Path() / "settings.txt", "second"));
    // The failed write between the two takes no number, so the sequence has no gap and lists only
    // what was really committed.
    EXPECT_EQ(Names(record.Path()), (std::vector<std::string>{"000001-save.dat", "000002-settings.txt"}));
    EXPECT_EQ(ReadFile(record.Path() / "000002-settings.txt"), "second");
}

}  // namespace
}  // namespace Engine
