/*
 * Checks how Script turns text into a list of commands, and how it reports text it cannot accept.
 * Parse takes the text and a name to use in messages, and yields either a script or an error that
 * starts with that name and the line number. Load does the same for a file on disk, which one test
 * writes and removes itself. Several tests walk a table of cases, so a new command, key or error
 * usually needs just one more row.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/automation/Script.h"

namespace Engine {
namespace {

using Kind = ScriptCommand::Kind;

TEST(Script, ParsesCommandsQuotesAndComments) {
    // Fourteen lines give twelve commands, since the comment and the blank line yield none. The
    // text also mixes in a \r\n line end and a last line without a newline, and both must parse
    // like the rest.
    const char* text =
        "# a comment line\n"
        "\n"
        "wait 500   # trailing comment\n"
        "frames 3\r\n"
        "press Canvas/Main/PlayButton\n"
        "drag Canvas/Grid/tile[0] Canvas/Grid/tile[1] Canvas/Grid/tile[5]\n"
        "key escape\n"
        "expect-text Canvas/Label \"HINT (3) # not a comment\"\n"
        "expect-text Canvas/Label \"say \\\"hi\\\" \\\\ there\"\n"
        "expect-active Canvas/Complete false\n"
        "wait-text Canvas/Label \"\" 250\n"
        "screenshot \"out dir/a.png\"\n"
        "dump out/scene.json\n"
        "resize 800 600";
    auto script = Script::Parse(text, "s.txt");
    ASSERT_TRUE(script) << script.error().message;
    // A reference into the script, so it is valid only while `script` lives.
    const auto& c = script->Commands();
    ASSERT_EQ(c.size(), 12u);
    EXPECT_EQ(c[0].kind, Kind::Wait);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[0].number, 500.0);
    EXPECT_EQ(c[1].kind, Kind::Frames);
    EXPECT_EQ(c[1].number, 3.0);
    EXPECT_EQ(c[2].paths, std::vector<std::string>{"Canvas/Main/PlayButton"});
    EXPECT_EQ(c[3].kind, Kind::Drag);
    EXPECT_EQ(c[3].paths.size(), 3u);
    EXPECT_EQ(c[3].paths[2], "Canvas/Grid/tile[5]");
    EXPECT_EQ(c[4].text, "escape");
    // Inside quotes a # is ordinary text; outside, as after `wait 500`, it starts a comment.
    EXPECT_EQ(c[5].text, "HINT (3) # not a comment");
    EXPECT_EQ(c[6].text, "say \"hi\" \\ there");
    EXPECT_EQ(c[7].kind, Kind::ExpectActive);
    EXPECT_FALSE(c[7].flag);
    EXPECT_EQ(c[8].kind, Kind::WaitText);
    EXPECT_EQ(c[8].text, "");
    EXPECT_EQ(c[8].number, 250.0);
    EXPECT_EQ(c[9].text, "out dir/a.png");
    EXPECT_EQ(c[10].kind, Kind::Dump);
    EXPECT_EQ(c[10].line, 13);
    EXPECT_EQ(c[11].kind, Kind::Resize);
    EXPECT_EQ(c[11].width, 800);
    EXPECT_EQ(c[11].height, 600);
}

TEST(Script, KeyNamesBecomeTheirInputEvents) {
    struct KeyCase {
        const char* name;
        InputType type;
        Key key;
        bool shift;
        char32_t letter;
    };
    // The first two names give the same event, which carries no Key. The last row is the two UTF-8
    // bytes C3 A9, which must decode to the single letter U+00E9 and not count as two letters.
    const KeyCase cases[] = {
        {"escape", InputType::BackKey, Key::None, false, 0},
        {"back", InputType::BackKey, Key::None, false, 0},
        {"backspace", InputType::Key, Key::Backspace, false, 0},
        {"tab", InputType::Key, Key::Tab, false, 0},
        {"shift+tab", InputType::Key, Key::Tab, true, 0},
        {"enter", InputType::Key, Key::Enter, false, 0},
        {"space", InputType::Key, Key::Space, false, 0},
        {"up", InputType::Key, Key::Up, false, 0},
        {"down-left", InputType::Key, Key::DownLeft, false, 0},
        {"up-right", InputType::Key, Key::UpRight, false, 0},
        {"R", InputType::Letter, Key::None, false, U'R'},
        {"\xc3\xa9", InputType::Letter, Key::None, false, U'\u00e9'},
    };
    for (const KeyCase& c : cases) {
        auto script = Script::Parse(std::string("key ") + c.name, "k.txt");
        ASSERT_TRUE(script) << c.name << ": " << script.error().message;
        const InputEvent& e = script->Commands()[0].input;
        EXPECT_EQ(e.type, c.type) << c.name;
        EXPECT_EQ(e.key, c.key) << c.name;
        // The shift flag comes from the "shift+" prefix; a capital R is a letter of its own and
        // leaves the flag false.
        EXPECT_EQ(e.shift, c.shift) << c.name;
        EXPECT_EQ(e.letter, c.letter) << c.name;
    }
}

// A script without commands is a success, so callers must judge a parse by the result itself and
// not by the number of commands.
TEST(Script, EmptyScriptIsValid) {
    auto script = Script::Parse("# nothing to do\n\n", "e.txt");
    ASSERT_TRUE(script) << script.error().message;
    EXPECT_TRUE(script->Commands().empty());
}

struct BadCase {
    const char* text;
    const char* expected;  // the whole error must start with this
};

TEST(Script, BadLinesStopWithFileAndLineNumber) {
    // Blank and comment lines count towards the line number, as the rows with "bad.txt:4" and "#
    // ok" show. The limit of 400 days is 34560000000 ms, so 40000000000, about 463 days, is
    // refused. Numbers must also fit their command: a wait cannot be negative, and a frame count
    // or window size must be whole.
    const BadCase cases[] = {
        {"wait 10\nclick Canvas/A\n", "bad.txt:2: unknown command \"click\""},
        {"wait\n", "bad.txt:1: wrong number of arguments; use: wait MS"},
        {"wait soon\n", "bad.txt:1: milliseconds expected, got \"soon\""},
        {"wait -5\n", "bad.txt:1: milliseconds expected"},
        {"frames 2.5\n", "bad.txt:1: frame count expected"},
        {"\n\n\npress\n", "bad.txt:4: wrong number of arguments; use: press PATH"},
        {"press A B\n", "bad.txt:1: wrong number of arguments"},
        {"drag A\n", "bad.txt:1: wrong number of arguments; use: drag PATH PATH..."},
        {"key return\n", "bad.txt:1: unknown key \"return\""},
        {"key 7\n", "bad.txt:1: unknown key \"7\""},
        {"key AB\n", "bad.txt:1: unknown key \"AB\""},
        {"expect-focus\n", "bad.txt:1: wrong number of arguments; use: expect-focus PATH|none"},
        {"expect-text A\n", "bad.txt:1: wrong number of arguments"},
        {"expect-text A \"open\n", "bad.txt:1: unterminated quote"},
        {"expect-active A yes\n", "bad.txt:1: true or false expected, got \"yes\""},
        {"wait-text A \"x\" later\n", "bad.txt:1: timeout in milliseconds expected"},
        {"# ok\nscreenshot\n", "bad.txt:2: wrong number of arguments; use: screenshot FILE"},
        {"dump a b\n", "bad.txt:1: wrong number of arguments"},
        {"advance-clock tomorrow\n", "bad.txt:1: milliseconds expected (at most 400 days)"},
        {"advance-clock 40000000000\n", "bad.txt:1: milliseconds expected (at most 400 days)"},
        {"stats a b\n", "bad.txt:1: wrong number of arguments; use: stats [LABEL]"},
        {"resize 800\n", "bad.txt:1: wrong number of arguments; use: resize WIDTH HEIGHT"},
        {"resize 800 0\n", "bad.txt:1: window size expected as two whole numbers from 1 to 16384, got \"800\" \"0\""},
        {"resize 800.5 600\n", "bad.txt:1: window size expected"},
        {"resize 20000 600\n", "bad.txt:1: window size expected"},
    };
    for (const BadCase& c : cases) {
        auto script = Script::Parse(c.text, "bad.txt");
        // One bad line spoils the whole script: in the first case the valid `wait 10` before it is
        // not handed back.
        ASSERT_FALSE(script) << c.text;
        const std::string& error = script.error().message;
        // Position 0 alone is compared, so a row may stop early where the rest of the message does
        // not matter.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << c.text << " -> " << error;
    }
}

TEST(Script, LoadReportsAMissingFileAndReadsARealOne) {
    auto missing = Script::Load("/nonexistent/dir/script.txt");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().message.find("/nonexistent/dir/script.txt: cannot read"), std::string::npos)
        << missing.error().message;

    // The process id keeps test runs that share the temporary directory from writing to each
    // other's file.
    std::filesystem::path file = std::filesystem::temp_directory_path() / ("tg_script_load_test-" + std::to_string(::getpid()) + ".txt");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load opens it.
    std::ofstream(file) << "frames 1\nkey back\n";
    auto script = Script::Load(file.string());
    ASSERT_TRUE(script) << script.error().message;
    EXPECT_EQ(script->Commands().size(), 2u);
    EXPECT_EQ(script->FileName(), file.string());
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace Engine
