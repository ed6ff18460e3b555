#include <gtest/gtest.h>

#include "engine/automation/AppOptions.h"

namespace Engine {
namespace {

struct OptionCase {
    std::vector<std::string> args;
    bool ok;
    std::string errorFragment;  // for failures
};

TEST(AppOptions, ReadsEveryOption) {
    std::string error;
    auto options = AppOptions::Parse({"--headless", "--data-dir", "/tmp/d", "--resources", "/tmp/r", "--window",
                                      "320x480", "--fixed-step", "16.5", "--script", "s.txt", "--screenshot",
                                      "out/a.png", "--frames", "12"},
                                     error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->dataDir, "/tmp/d");
    EXPECT_EQ(options->resources, "/tmp/r");
    EXPECT_EQ(options->windowWidth, 320);
    EXPECT_EQ(options->windowHeight, 480);
    EXPECT_DOUBLE_EQ(options->fixedStepMs, 16.5);
    EXPECT_EQ(options->script, "s.txt");
    EXPECT_EQ(options->screenshot, "out/a.png");
    EXPECT_EQ(options->frames, 12);
}

TEST(AppOptions, DefaultsWhenNothingIsGiven) {
    std::string error;
    auto options = AppOptions::Parse({}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_FALSE(options->headless);
    EXPECT_EQ(options->windowWidth, 540);
    EXPECT_EQ(options->windowHeight, 960);
    EXPECT_EQ(options->fixedStepMs, 0.0);
    EXPECT_EQ(options->frames, 0);
    EXPECT_TRUE(options->script.empty());
    EXPECT_EQ(options->resources.filename(), "Resources");
}

TEST(AppOptions, RejectsBadArgumentsWithAClearMessage) {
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
        {{"--script", ""}, false, "--script needs a file"},
        {{"--headles"}, false, "unknown option --headles"},
        {{"level1"}, false, "unexpected argument level1"},
        {{"--window", "640x480", "--bogus", "1"}, false, "unknown option --bogus"},
        {{"--window", "1x1"}, true, ""},
        {{"--help"}, true, ""},
    };
    for (const OptionCase& c : cases) {
        std::string error;
        auto options = AppOptions::Parse(c.args, error);
        std::string joined;
        for (const auto& a : c.args) joined += a + " ";
        EXPECT_EQ(options.has_value(), c.ok) << joined << " -> " << error;
        if (!c.ok) {
            EXPECT_NE(error.find(c.errorFragment), std::string::npos) << joined << " -> " << error;
        }
    }
}

}  // namespace
}  // namespace Engine
