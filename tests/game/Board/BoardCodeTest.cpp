/*
 * Holds the text codes for custom boards to their contract: a code decodes to the board it was
 * made from, while a mistyped, shortened, foreign or rule-breaking one is refused with a reason.
 * One shared list of boards feeds both the round trip and the search for undetected typing errors,
 * so a board added there is covered by both. The other tests deal with the text around a code:
 * typed word lists, titles and pasted links.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "game/Board/BoardCode.h"

using namespace Tollgrove::WordGame;

namespace {

using Rule = BoardCode::Rule;

// A row holds the words, the title and the seed. Together the rows reach the edges of the ranges:
// an empty title and a full one, seed 0 and `kMaxSeed`. Later tests pick boards 0 and 2 by index,
// so append new boards rather than inserting them.
const std::vector<CustomBoard> kBoards = {
    {{"CAT", "DOG"}, "", 0},
    {{"AB", "ZZ"}, "Pets", BoardCode::kMaxSeed},
    {{"MARGARET", "BIRTHDAY", "CAKE", "CANDLES"}, "For Grandma at 80!", 123456789},
    // The longest code: 8 words, 36 letters, 24 title characters from the top of the range.
    {{"ABCDE", "FGHIJ", "KLMN", "OPQR", "STUV", "WXYZ", "ABCD", "EFGH"}, "ŽŹŻžźżĀāĂăĄąĆćĈĉĊċČčĎďĐđ", 2000000000},
    {{"QUIZ", "VOCAB"}, "Clase de español", 42},
};

TEST(BoardCode, MadeCodesDecodeToTheSameBoard) {
    for (const CustomBoard& board : kBoards) {
        const std::string code = BoardCode::Encode(board);
        SCOPED_TRACE(code);
        EXPECT_EQ(code.front(), BoardCode::kVersion);
        EXPECT_LE(code.size(), BoardCode::kMaxCodeLength);
        EXPECT_EQ(code.find_first_not_of(BoardCode::kAlphabet), std::string::npos);
        std::string reason;
        const auto decoded = BoardCode::Decode(code, reason);
        ASSERT_TRUE(decoded) << reason;
        EXPECT_EQ(*decoded, board);
        // A phone may capitalise what is typed: the same code in capitals is the same board.
        std::string upper = code;
        // The cast to unsigned char keeps toupper defined whatever the sign of char; digits come
        // through unchanged.
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // Compares the optional itself with the board, so a refused code fails the check instead
        // of being dereferenced.
        EXPECT_EQ(BoardCode::Decode(upper, reason), board);
    }
}

// Tries each other character of the alphabet at each position, then each swap of neighbours. A
// single accepted mistake on these boards fails the test, so the check has to catch such errors by
// construction, not just with good odds.
TEST(BoardCode, EveryOneCharacterMistypeOrSwapIsRefused) {
    const std::string alphabet = BoardCode::kAlphabet;
    for (const CustomBoard& board : kBoards) {
        const std::string code = BoardCode::Encode(board);
        std::string reason;
        for (std::size_t at = 0; at < code.size(); ++at) {
            for (char other : alphabet) {
                if (other == code[at]) continue;
                std::string typo = code;
                typo[at] = other;
                EXPECT_FALSE(BoardCode::Decode(typo, reason)) << typo;
            }
            // Two equal neighbours are left out because swapping them gives the valid code again,
            // which must decode.
            if (at + 1 < code.size() && code[at] != code[at + 1]) {
                std::string swapped = code;
                std::swap(swapped[at], swapped[at + 1]);
                EXPECT_FALSE(BoardCode::Decode(swapped, reason)) << swapped;
            }
        }
        // A character dropped or added.
        EXPECT_FALSE(BoardCode::Decode(code.substr(0, code.size() - 1), reason));
        EXPECT_FALSE(BoardCode::Decode(code + "0", reason));
    }
}

TEST(BoardCode, NonCodesAreRefusedWithAReason) {
    const std::string good = BoardCode::Encode(kBoards[2]);
    struct Case {
        std::string code;
        std::string reason;
    };
    // The reason tells which test turned the text down. 201 characters is one over the limit. The
    // path row is padded with zeros so that it is long enough to get to the alphabet test. The
    // last row changes only the final character, to `1` if it was `0` and to `0` otherwise, so
    // that nothing but the check can fail.
    const std::vector<Case> cases = {
        {"", "too short"},
        {"1abc", "too short"},
        {std::string(201, '1'), "longer than 200"},
        {good.substr(0, 5) + "i" + good.substr(6), "alphabet"},
        {good.substr(0, 5) + "<script>" + good.substr(6), "alphabet"},
        {"../../etc/passwd00000000000", "alphabet"},
        {"2" + good.substr(1), "version"},
        {good.substr(0, good.size() - 1) + (good.back() == '0' ? "1" : "0"), "check"},
    };
    for (const Case& c : cases) {
        std::string reason;
        EXPECT_FALSE(BoardCode::Decode(c.code, reason)) << c.code;
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.code << ": " << reason;
    }
}

// Codes whose check matches but whose contents break the rules: made by hand, past the encoder's checks.
TEST(BoardCode, CodesOfRuleBreakingBoardsAreRefused) {
    // The rules broken are a repeated word, too many letters (16 + 16 + 6 = 38, with a repeat
    // besides), a title of 25 characters where 24 is the limit, and a control character in the
    // title.
    const std::vector<CustomBoard> bad = {
        {{"CAT", "CAT"}, "", 1},
        {{"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP", "ABCDEF"}, "", 1},
        {{"CAT", "DOG"}, std::string(25, 'x'), 1},
        {{"CAT", "DOG"}, "tab\there", 1},
    };
    for (const CustomBoard& board : bad) {
        std::string reason;
        // Encode writes these boards without complaint, so a matching check says nothing about the
        // contents and Decode must apply the rules itself.
        EXPECT_FALSE(BoardCode::Decode(BoardCode::Encode(board), reason)) << board.words[0];
        EXPECT_FALSE(reason.empty());
    }
}

TEST(BoardCode, TypedListsAreReadOrNamedWithTheRuleTheyBreak) {
    struct Case {
        std::string typed;
        Rule rule;
        std::string message;  // what the message must hold
        std::vector<std::string> words;
    };
    // Words come back in capitals, and a run of separators leaves no empty word. Limits are tried
    // at their edges: three words of 12 letters make 36 and pass, while a further `abc` makes 39
    // and is refused. A control character is spelled out as `\x01` in the message.
    const std::vector<Case> cases = {
        {"cat dog", Rule::None, "", {"CAT", "DOG"}},
        {"  Cat,dog ;\n bird\t", Rule::None, "", {"CAT", "DOG", "BIRD"}},
        {"", Rule::TooFewWords, "at least 2", {}},
        {"cat", Rule::TooFewWords, "at least 2", {}},
        {"aa bb cc dd ee ff gg hh ii", Rule::TooManyWords, "8 words", {}},
        {"cat d0g", Rule::NotLetters, "\"D0G\"", {}},
        {"cat café", Rule::NotLetters, "\"CAFé\"", {}},
        {"cat do-g", Rule::NotLetters, "\"DO-G\"", {}},
        {"cat a", Rule::WordTooShort, "\"A\" is shorter than 2", {}},
        {"cat abcdefghijklmnopq", Rule::WordTooLong, "longer than 16", {}},
        {"cat dog Cat", Rule::Repeated, "\"CAT\" is in the list twice", {}},
        {"abcdefghijkl abcdefghijkm abcdefghijkn abc", Rule::TooManyLetters, "39 letters", {}},
        {"abcdefghijkl abcdefghijkm abcdefghijkn", Rule::None, "", {"ABCDEFGHIJKL", "ABCDEFGHIJKM", "ABCDEFGHIJKN"}},
        {"cat d\x01g", Rule::NotLetters, "\\x01", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Rule rule = Rule::None;
        std::string message;
        const auto words = BoardCode::ReadWords(c.typed, rule, message);
        EXPECT_EQ(rule, c.rule);
        // A list comes back exactly when no rule is broken, so a caller may test either one.
        EXPECT_EQ(words.has_value(), c.rule == Rule::None);
        if (words) {
            EXPECT_EQ(*words, c.words);
        }
        // An empty expected text is found in any string, so the accepted rows check nothing about
        // the message.
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
    struct TitleCase {
        std::string title;
        Rule rule;
    };
    // The limit counts characters, not bytes: the full title in `kBoards` has 24 characters in 48
    // bytes and still decodes.
    const std::vector<TitleCase> titles = {
        {"", Rule::None},
        {"Anna's 9th birthday!", Rule::None},
        {"Ärger über Ökonomie", Rule::None},
        {std::string(24, 'a'), Rule::None},
        {std::string(25, 'a'), Rule::TitleTooLong},
        {"new\nline", Rule::TitleCharacter},
        {"\xff", Rule::TitleCharacter},
        {"snow \xe2\x98\x83", Rule::TitleCharacter},
    };
    for (const TitleCase& t : titles) {
        Rule rule = Rule::None;
        std::string message;
        EXPECT_EQ(BoardCode::CheckTitle(t.title, rule, message), t.rule == Rule::None) << t.title;
        EXPECT_EQ(rule, t.rule) << t.title;
    }
}

TEST(BoardCode, PastedTextYieldsOnlyTheFragmentsCode) {
    const std::string code = BoardCode::Encode(kBoards[0]);
    // The fragment already on the address, `#old`, is replaced and not added to.
    const std::string link = BoardCode::Link("https://example.test/play/index.html#old", code);
    EXPECT_EQ(link, "https://example.test/play/index.html#b=" + code);
    struct Case {
        std::string text;
        std::string code;
    };
    // CodeInText extracts and does not judge: `../../save.json` comes back as it stands, and
    // refusing it is left to Decode. A fragment without `b` gives an empty string, while text with
    // no fragment comes back whole, as in the `?b=` row.
    const std::vector<Case> cases = {
        {code, code},
        {"  " + code + "\n", code},
        {link, code},
        {"Play my Tollgrove Words board: " + link, code},
        {"https://example.test/#x=1&b=" + code + "&y=2", code},
        {"https://example.test/#b=../../save.json", "../../save.json"},
        {"https://example.test/#x=1", ""},
        {"https://example.test/?b=" + code, "https://example.test/?b=" + code},
    };
    for (const Case& c : cases) EXPECT_EQ(BoardCode::CodeInText(c.text), c.code) << c.text;
    EXPECT_TRUE(BoardCode::LooksLikeCode(code));
    EXPECT_TRUE(BoardCode::LooksLikeCode(link));
    EXPECT_FALSE(BoardCode::LooksLikeCode("cat dog"));
    EXPECT_FALSE(BoardCode::LooksLikeCode(""));
}

}  // namespace
