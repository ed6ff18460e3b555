// The support tools' command lines, run as the built programs (skipped when they are not built).
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/TextFile.h"

namespace {

// The status stays -1 when the program could not be started or did not exit by itself, which no
// expected status equals.
struct ToolRun {
    int status = -1;
    std::string output;  // standard output and standard error
};

// Runs the command through the shell, which is why callers quote paths and can put environment
// settings in front. The output is read to its end before pclose, so a program with much to say
// cannot block on a full pipe.
ToolRun RunTool(const std::string& command) {
    ToolRun run;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
    int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

using Engine::Testing::ReadFile;

class Tools : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        dir = std::filesystem::temp_directory_path() / ("tg_tools_" + std::to_string(::getpid()) + "_" + test);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "WordGameBoardFiles");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Gives an empty string for a tool that was not built, and the tests then skip instead of
    // failing.
    std::string Tool(const char* name) {
        std::filesystem::path path = std::filesystem::path(TG_BINARY_DIR) / "tools" / name / name;
        if (!std::filesystem::exists(path)) return {};
        return path.string();
    }
    void Put(const std::filesystem::path& relative, const std::string& text) {
        std::ofstream(dir / relative, std::ios::binary) << text;
    }
    // Quoted for the shell; Put, which does not go through the shell, takes the bare name.
    std::string Path(const char* relative) const { return "'" + (dir / relative).string() + "'"; }
    std::filesystem::path dir;
};

// Already in the writer's exact form, since the rewrite test expects the same bytes back.
const char* kSave =
    R"({"currentHints":3,"activeCategory":"Animals","activeLevelIndex":1,"ActiveDailyPuzzleIndex":-1,)"
    R"("NextDailyPuzzleAt":"00010101","LevelsToCompleteBeforeAd":2,"savedBoardStates":[{"wordBoardId":"Animals_1",)"
    R"("wordBoardSize":3,"nextHintIndex":1,"words":["CAT","DOG","EMU"],"foundWords":[False,True,False],)"
    R"("tileStates":[2,2,2,1,1,1,2,2,2],"tileLetters":["C","A","T","D","O","G","E","M","U"],"hintLetters":["0,0"]}],)"
    R"("completedLevels":["Animals_0"]})";

TEST_F(Tools, SavefileShowsParsesAndRewrites) {
    std::string savefile = Tool("savefile");
    if (savefile.empty()) GTEST_SKIP() << "savefile is not built";
    Put("save.dat", kSave);
    // Well-formed JSON whose one tile holds two letters, so parse accepts it while show and
    // rewrite refuse it.
    Put("broken.dat", R"({"savedBoardStates":[{"wordBoardId":"A_0","tileStates":[2],"tileLetters":["AB"]}]})");
    Put("notjson.dat", "{\"a\":");

    ToolRun show = RunTool(savefile + " show " + Path("save.dat"));
    EXPECT_EQ(show.status, 0) << show.output;
    // Tiles of found words are shown in brackets, the others between spaces.
    for (const char* part : {"hints: 3", "\"Animals\" level 1", "DOG (found)", " C  A  T", "[D][O][G]", "Animals_0"}) {
        EXPECT_NE(show.output.find(part), std::string::npos) << part << " in\n" << show.output;
    }
    ToolRun rewrite = RunTool(savefile + " rewrite " + Path("save.dat") + " " + Path("copy.dat"));
    EXPECT_EQ(rewrite.status, 0) << rewrite.output;
    EXPECT_EQ(ReadFile(dir / "copy.dat"), kSave);

    EXPECT_EQ(RunTool(savefile + " parse " + Path("save.dat")).status, 0);
    EXPECT_EQ(RunTool(savefile + " parse " + Path("broken.dat")).status, 0) << "valid JSON, not a valid save";
    ToolRun parse = RunTool(savefile + " parse " + Path("notjson.dat"));
    EXPECT_EQ(parse.status, 1);
    EXPECT_NE(parse.output.find("unexpected end of text"), std::string::npos) << parse.output;
    ToolRun broken = RunTool(savefile + " show " + Path("broken.dat"));
    EXPECT_EQ(broken.status, 1);
    EXPECT_NE(broken.output.find("\"AB\" is not one character"), std::string::npos) << broken.output;
    // SaveFile::Load would leave such a board out and go on; the tool refuses the whole file
    // instead and writes no output.
    EXPECT_EQ(RunTool(savefile + " rewrite " + Path("broken.dat") + " " + Path("out.dat")).status, 1);
    EXPECT_FALSE(std::filesystem::exists(dir / "out.dat"));
    // Status 2 means the command line was wrong, 1 that the file was.
    EXPECT_EQ(RunTool(savefile + " show").status, 2);
    EXPECT_EQ(RunTool(savefile + " frobnicate x").status, 2);
}

TEST_F(Tools, SavefileAnswersAWrongPathWithOneLine) {
    std::string savefile = Tool("savefile");
    if (savefile.empty()) GTEST_SKIP() << "savefile is not built";
    Put("save.dat", kSave);
    std::filesystem::create_directory(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);  // would block a plain open for ever
    struct Case {
        std::string arguments;
        const char* message;
    };
    // The commands must notice what kind of thing a path names without waiting on it. In the last
    // row the reading goes well and the rewrite fails at its end, because a file cannot take the
    // place of a folder.
    const Case cases[] = {
        {"parse " + Path("folder"), "folder is not a regular file"},
        {"show " + Path("folder"), "folder is not a regular file"},
        {"parse " + Path("fifo"), "fifo is not a regular file"},
        {"show " + Path("fifo"), "fifo is not a regular file"},
        {"parse " + Path("missing"), "cannot open"},
        {"show " + Path("missing"), "no such file"},
        {"rewrite " + Path("save.dat") + " " + Path("folder"), "cannot replace"},
    };
    for (const Case& c : cases) {
        // A tool stuck on the FIFO would be ended after ten seconds with timeout's own status,
        // 124, and so fail the check for 1.
        ToolRun run = RunTool("timeout 10 " + savefile + " " + c.arguments);
        EXPECT_EQ(run.status, 1) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.arguments << "\n" << run.output;
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << c.arguments << "\n" << run.output;
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir / "folder"));
}

// The file store's test hooks, set for a whole run through the environment.
TEST_F(Tools, TheFileStoreHooksReachARealProgram) {
    std::string savefile = Tool("savefile");
    if (savefile.empty()) GTEST_SKIP() << "savefile is not built";
    Put("save.dat", kSave);
    std::filesystem::create_directory(dir / "record");
    const std::string rewrite = savefile + " rewrite " + Path("save.dat") + " " + Path("copy.dat");
    // Set in front of the command, so it holds for this run alone. The parts are the step, which
    // call of it, and the errno name: the first rename fails as on a full disk, and copy.dat does
    // not appear.
    ToolRun full = RunTool("TG_FILESTORE_FAULT=rename:1:ENOSPC " + rewrite);
    EXPECT_EQ(full.status, 1);
    EXPECT_NE(full.output.find("No space left on device"), std::string::npos) << full.output;
    EXPECT_FALSE(std::filesystem::exists(dir / "copy.dat"));
    // A fault that cannot be read is reported and ignored, and the rewrite goes through.
    ToolRun bad = RunTool("TG_FILESTORE_FAULT=rename:x " + rewrite);
    EXPECT_EQ(bad.status, 0) << bad.output;
    EXPECT_NE(bad.output.find("Ignored TG_FILESTORE_FAULT"), std::string::npos) << bad.output;
    std::filesystem::remove(dir / "copy.dat");
    ToolRun recorded = RunTool("TG_FILESTORE_RECORD=" + Path("record") + " " + rewrite);
    EXPECT_EQ(recorded.status, 0) << recorded.output;
    // The record is numbered from 1 and carries the name of the file written, with its full
    // content.
    EXPECT_EQ(ReadFile(dir / "record" / "000001-copy.dat"), kSave);
}

TEST_F(Tools, TheGameStartsWhenAFifoStandsWhereItsFilesBelong) {
    const std::filesystem::path game = std::filesystem::path(TG_BINARY_DIR) / "tollgrove-words";
    if (!std::filesystem::exists(game)) GTEST_SKIP() << "the game is not built";
    std::filesystem::create_directory(dir / "data");
    // Opening a FIFO for reading waits until someone writes, so a start that opened either file
    // plainly would hang until the timeout of 20 seconds.
    for (const char* name : {"save.dat", "settings.txt"}) ASSERT_EQ(::mkfifo((dir / "data" / name).c_str(), 0644), 0);
    ToolRun run = RunTool("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 20 '" + game.string() +
                          "' --headless --frames 3 --data-dir " + Path("data") + " --resources '" TG_BINARY_DIR
                          "/Resources'");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("save.dat is not a regular file"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("settings.txt is not a regular file"), std::string::npos) << run.output;
    // Still a FIFO under the new name, so it was moved and not read into a copy.
    EXPECT_TRUE(std::filesystem::is_fifo(dir / "data" / "save.dat.bad")) << "kept aside, not deleted";
    EXPECT_TRUE(std::filesystem::is_fifo(dir / "data" / "settings.txt.bad"));
}

TEST_F(Tools, CatalogueCheckNamesEachBadEntry) {
    std::string check = Tool("catalogue-check");
    if (check.empty()) GTEST_SKIP() << "catalogue-check is not built";
    // Three faults at once, to show that the check goes on after the first: Pets is listed twice,
    // the daily puzzle has no board file, and Pets_1 below holds the id Pets_0.
    Put("catalogue.json",
        R"({"startingHints":3,"categories":[{"name":"Pets","levels":[["AB","CD"],["AB","CD"]]},)"
        R"({"name":"Pets","levels":[]}],"dailyPuzzle":{"levels":[["AB","CD"]]}})");
    Put("WordGameBoardFiles/Pets_0", "Pets_0,2,AB_CD,11A11B11C11D\n");
    Put("WordGameBoardFiles/Pets_1", "Pets_0,2,AB_CD,11A11B11C11D\n");
    ToolRun bad = RunTool(check + " " + Path(""));
    EXPECT_EQ(bad.status, 1);
    for (const char* part : {"category 0 (\"Pets\") level 1", "holds the board id \"Pets_0\"",
                             "category 1 (\"Pets\"): the name is used twice", "no board file \"DailyPuzzle_0\""}) {
        EXPECT_NE(bad.output.find(part), std::string::npos) << part << " in\n" << bad.output;
    }
    // The file Pets_1 is still in the folder but no longer listed, and an unlisted file is no
    // error.
    Put("catalogue.json", R"({"categories":[{"name":"Pets","levels":[["AB","CD"]]}],"dailyPuzzle":{"levels":[]}})");
    ToolRun good = RunTool(check + " " + Path(""));
    EXPECT_EQ(good.status, 0) << good.output;
}

}  // namespace
