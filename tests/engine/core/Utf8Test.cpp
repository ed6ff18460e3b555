/*
 * Checks decoding of a single UTF-8 sequence from a table of valid and malformed bytes, then
 * whole-text conversion between UTF-8 and UTF-16. Malformed UTF-8 is refused, while a malformed
 * UTF-16 unit is replaced.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Utf8.h"

namespace Engine {
namespace {

TEST(Utf8Test, DecodesOneSequenceAndRefusesWhatIsNotUtf8) {
    struct Case {
        std::string text;
        std::size_t length;  // 0: refused
        char32_t codePoint;
    };
    // The overlong rows all spell U+002F, which fits in one byte. The surrogate row would be
    // U+D800, and the row past the end U+110000, one more than the last code point.
    const Case cases[] = {
        {"A", 1, U'A'},
        {"\xc3\x84x", 2, U'\u00C4'},          // only the first character is read
        {"\xe2\x82\xac", 3, U'\u20AC'},
        {"\xf0\x9f\x98\x80", 4, U'\U0001F600'},
        {"\xf4\x8f\xbf\xbf", 4, U'\U0010FFFF'},  // the last code point
        {"", 0, 0},
        {"\xc3", 0, 0},                        // cut short
        {"\xe2\x82", 0, 0},
        {"\xc3\x28", 0, 0},                    // not a continuation byte
        {"\x80", 0, 0},                        // a continuation byte first
        {"\xc0\xaf", 0, 0},                    // overlong forms
        {"\xe0\x80\xaf", 0, 0},
        {"\xf0\x80\x80\xaf", 0, 0},
        {"\xed\xa0\x80", 0, 0},                // a surrogate
        {"\xf4\x90\x80\x80", 0, 0},            // past U+10FFFF
        {"\xf8\x88\x80\x80\x80", 0, 0},        // five bytes
    };
    for (const Case& c : cases) {
        char32_t codePoint = 0;
        const std::size_t length = DecodeUtf8(c.text, codePoint);
        EXPECT_EQ(length, c.length) << ::testing::PrintToString(c.text);
        // The code point is compared only for accepted text, so what a refusal leaves in it is not
        // pinned down.
        if (c.length > 0) {
            EXPECT_EQ(codePoint, c.codePoint) << ::testing::PrintToString(c.text);
        }
    }
}

TEST(Utf8Test, ConvertsToUtf16AndBack) {
    // Four characters become five UTF-16 units, since U+1F600 needs a surrogate pair, and 1 + 2 +
    // 3 + 4 = 10 bytes of UTF-8.
    const std::u16string text = u"A\u00C4\u20AC\U0001F600";
    EXPECT_EQ(Utf8ToUtf16("A\xc3\x84\xe2\x82\xac\xf0\x9f\x98\x80"), text);
    EXPECT_EQ(Utf16ToUtf8(text), "A\xc3\x84\xe2\x82\xac\xf0\x9f\x98\x80");
    EXPECT_EQ(Utf8ToUtf16("ok\xc3"), std::nullopt) << "a cut sequence anywhere refuses the whole text";
    EXPECT_EQ(Utf16ToUtf8(std::u16string(1, u'\xD800')), "\xef\xbf\xbd") << "a lone surrogate";
}

}  // namespace
}  // namespace Engine
