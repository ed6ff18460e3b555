#include <gtest/gtest.h>

#include "engine/core/Excerpt.h"

namespace Engine {
namespace {

TEST(ExcerptTest, KeepsPrintableTextAndEscapesTheRest) {
    struct Case {
        std::string text;
        std::size_t max;
        std::string shown;
    };
    const Case cases[] = {
        {"CAT", 40, "CAT"},
        {"ÄPFEL ÉTÉ", 40, "ÄPFEL ÉTÉ"},                    // letters beyond ASCII stay readable
        {"a\x1b[2Jb", 40, "a\\x1B[2Jb"},                    // a terminal control sequence is defused
        {"tab\there\r\n", 40, "tab\\x09here\\x0D\\x0A"},
        {std::string("nul\0x", 5), 40, "nul\\x00x"},
        {"\xff\xfe", 40, "\\xFF\\xFE"},                     // invalid UTF-8, byte by byte
        {"\xc3", 40, "\\xC3"},                              // a cut sequence
        {"\xc2\x9b" "31m", 40, "\\xC2\\x9B31m"},            // the one-character C1 control sequence introducer
        {"ab\xe2\x80\xae" "cd", 40, "ab\\xE2\\x80\\xAEcd"},  // a right-to-left override
        {"say \"hi\" \\x41", 40, "say \"hi\" \\\\x41"},  // a backslash in the text cannot pass for an escape
        {std::string(10000, 'A'), 8, "AAAAAAAA..."},
        {"ÄÄÄÄ", 2, "ÄÄ..."},                              // cut between characters, never inside one
        {"", 40, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Excerpt(c.text, c.max), c.shown) << c.shown;
}

}  // namespace
}  // namespace Engine
