/*
 * Checks how command-line arguments become options: every value read, the defaults, the messages
 * for bad input, and how a program ends on help or on an error. Most tests call
 * `AppOptions::Parse`, which returns either the options or an error; the last goes through
 * `FromCommandLine`, which also prints and gives an exit status. Tests that need real folders
 * build them with `Folders`, whose constructor and destructor make and remove one tree under the
 * temporary directory.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/automation/AppOptions.h"

namespace Engine {
namespace {

// A resources folder with the font in place, and room for data folders, removed afterwards.
struct Folders {
    Folders() {
        // Clears what an interrupted run with the same process id may have left behind.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(resources / "fonts");
        // `ReadsEveryOption` expects a folder with this file to be accepted, so the check must not
        // depend on the contents being a real font.
        std::ofstream(resources / AppOptions::kFontFile) << "font";
    }
    ~Folders() { std::filesystem::remove_all(root); }
    // The process id keeps test programs that run at the same time out of each other's folders.
    // `root` has to stay declared above `resources`, which is initialised from it; both are ready
    // before the constructor's body runs.
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("tg-appoptions-" + std::to_string(::getpid()));
    std::filesystem::path resources = root / "r";
};

struct OptionCase {
    std::vector<std::string> args;
    bool ok;
    std::string errorFragment;  // for failures
};

TEST(AppOptions, ReadsEveryOption) {
    Folders folders;
    // "d" is not made by `Folders`, so the later directory check proves that parsing created it.
    const std::string data = (folders.root / "d").string(), resources = folders.resources.string();
    auto options = AppOptions::Parse({"--headless", "--data-dir", data, "--resources", resources, "--window",
                                      "320x480", "--fixed-step", "16.5", "--script", "s.txt", "--screenshot",
                                      "out/a.png", "--frames", "12"});
    // An assertion and not an expectation: the lines below read through `options`, which holds no
    // value after a failure.
    ASSERT_TRUE(options) << options.error().message;
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->dataDir, data);
    EXPECT_TRUE(std::filesystem::is_directory(data)) << "a missing data folder is made";
    EXPECT_EQ(options->resources, resources);
    EXPECT_EQ(options->windowWidth, 320);
    EXPECT_EQ(options->windowHeight, 480);
    EXPECT_DOUBLE_EQ(options->fixedStepMs, 16.5);
    EXPECT_EQ(options->script, "s.txt");
    EXPECT_EQ(options->screenshot, "out/a.png");
    EXPECT_EQ(options->frames, 12);
}

TEST(AppOptions, DefaultsWhenNothingIsGiven) {
    auto options = AppOptions::Parse({});
    ASSERT_TRUE(options) << options.error().message;
    EXPECT_FALSE(options->headless);
    EXPECT_EQ(options->windowWidth, 540);
    EXPECT_EQ(options->windowHeight, 960);
    EXPECT_EQ(options->fixedStepMs, 0.0);
    EXPECT_EQ(options->frames, 0);
    EXPECT_TRUE(options->script.empty());
    // Only the last part of the path is compared, since the folder above it depends on where the
    // program runs.
    EXPECT_EQ(options->resources.filename(), "Resources");
}

TEST(AppOptions, RejectsBadArgumentsWithAClearMessage) {
    // Failing rows name a fragment of the message they expect. Accepted rows mark the edges of the
    // ranges: a fixed step of 0.1 and of 1000 passes while 0.09 and 5000 fail, and a window of 1x1
    // passes while 0x480 fails. The data folder rows rely on Linux's /proc and /dev/null.
    const OptionCase cases[] = {
        {{"--frames"}, false, "--frames needs a value"},
        {{"--frames", "0"}, false, "--frames needs a whole number"},
        {{"--frames", "3x"}, false, "got \"3x\""},
        {{"--frames", "-1"}, false, "--frames"},
        {{"--window", "640"}, false, "--window needs WIDTHxHEIGHT"},
        {{"--window", "0x480"}, false, "--window"},
        {{"--window", "640x"}, false, "--window"},
        {{"--window", "99999x480"}, false, "--window"},
        {{"--window", "640x480x2"}, false, "--window"},
        {{"--fixed-step", "0"}, false, "--fixed-step needs"},
        {{"--fixed-step", "nan"}, false, "--fixed-step"},
        {{"--fixed-step", "5000"}, false, "--fixed-step"},
        {{"--fixed-step", "1e-300"}, false, "--fixed-step needs milliseconds per frame (0.1 to 1000)"},
        {{"--fixed-step", "0.09"}, false, "--fixed-step"},
        {{"--fixed-step", "0.1"}, true, ""},
        {{"--fixed-step", "1000"}, true, ""},
        {{"--frames", "\x1b[2J"}, false, "got \"\\x1B[2J\""},  // echoed escaped
        {{"--script", ""}, false, "--script needs a file"},
        {{"--headles"}, false, "unknown option --headles"},
        {{"level1"}, false, "unexpected argument level1"},
        {{"--window", "640x480", "--bogus", "1"}, false, "unknown option --bogus"},
        {{"--window", "1x1"}, true, ""},
        {{"--help"}, true, ""},
        {{"--resources", "/nonexistent/tg"}, false, "--resources needs a directory holding fonts/"},
        {{"--data-dir", "/proc/tg-data"}, false,
         "--data-dir needs a directory it can write in: /proc/tg-data cannot be created"},
        {{"--data-dir", "/dev/null"}, false, "/dev/null is not a directory"},
        {{"--data-dir", "/proc/self"}, false, "is not writable"},
    };
    for (const OptionCase& c : cases) {
        auto options = AppOptions::Parse(c.args);
        std::string joined;
        for (const auto& a : c.args) joined += a + " ";
        // The error is read only when parsing failed; a success gives an empty text for the
        // failure message below.
        const std::string error = options ? std::string() : options.error().message;
        EXPECT_EQ(static_cast<bool>(options), c.ok) << joined << " -> " << error;
        if (!c.ok) {
            EXPECT_NE(error.find(c.errorFragment), std::string::npos) << joined << " -> " << error;
        }
    }
}

// A program's own command line: what it prints, and whether and how it ends there.
TEST(AppOptions, ACommandLineEndsTheProgramOnHelpAndOnABadOption) {
    struct Case {
        std::vector<std::string> args;
        // True when the program should go on to run, that is, when options come back.
        bool runs;
        int status;  // when it does not run
        std::string out, err;  // fragments of what it printed
    };
    const Case cases[] = {
        {{"prog", "--headless"}, true, 0, "", ""},
        {{"prog", "--help"}, false, 0, "Usage: prog [options]\nOptions:", ""},
        {{"prog", "--bogus"}, false, 2, "", "prog: unknown option --bogus\nOptions:"},
    };
    for (const Case& c : cases) {
        std::vector<char*> argv;
        // `argv` takes non-const pointers, as in `main`. They point into the strings of `cases`,
        // which outlive the call.
        for (const std::string& arg : c.args) argv.push_back(const_cast<char*>(arg.c_str()));
        // No row expects -1, so a status that was not set shows up as a mismatch.
        int status = -1;
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        auto options = AppOptions::FromCommandLine(static_cast<int>(argv.size()), argv.data(), "prog", status);
        // Both captures end before the first expectation, so that a failure message goes to the
        // real output and not into the captured text.
        const std::string out = ::testing::internal::GetCapturedStdout();
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(options.has_value(), c.runs) << c.args.back();
        if (!c.runs) {
            // Help ends with 0 and a bad option with 2; when the program goes on, the status is
            // not compared.
            EXPECT_EQ(status, c.status) << c.args.back();
        }
        EXPECT_NE(out.find(c.out), std::string::npos) << out;
        EXPECT_NE(err.find(c.err), std::string::npos) << err;
    }
}

}  // namespace
}  // namespace Engine
