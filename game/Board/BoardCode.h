#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tollgrove::WordGame {

/// A board a player made from their own words: the words (capital letters A to Z), an optional title and
/// the generator's seed that lays them out. The same three always give the same board.
struct CustomBoard {
    std::vector<std::string> words;
    std::string title;  ///< UTF-8, may be empty
    std::int32_t seed = 0;

    bool operator==(const CustomBoard&) const = default;
};

/// The board code: a short text that carries a `CustomBoard`, safe in a link's fragment and easy to read
/// out. Pure functions, no state.
///
/// Form: lowercase base-32 ("0123456789abcdefghjkmnpqrstvwxyz": no i, l, o or u, so no letter reads as
/// a digit), read case-insensitively. The first character is the version ("1"); then the payload bits,
/// most significant first: seed (31), word count - 2 (3), per word its length - 2 (4) and its letters
/// (5 each, A = 0), the title's length (5) and its characters (9 bits each: code points U+0020 to
/// U+017F); zero bits up to a whole character; then two check characters, a CRC-10 of everything before
/// them, which refuses any one character changed and any two neighbours swapped.
class BoardCode {
public:
    /// What a list of words or a title breaks, in the order they are checked.
    enum class Rule {
        None,
        TooFewWords,     ///< fewer than kMinWords
        TooManyWords,    ///< more than kMaxWords
        NotLetters,      ///< a word holds something other than A to Z
        WordTooShort,    ///< fewer than kMinLetters
        WordTooLong,     ///< more than kMaxLetters
        Repeated,        ///< the same word twice: the board would hold one word's letters twice
        TooManyLetters,  ///< more than kMaxCells in all
        TitleTooLong,    ///< more than kMaxTitle characters
        TitleCharacter,  ///< a control character or one outside U+0020 to U+017F (the font's)
    };

    static constexpr std::size_t kMinWords = 2;
    static constexpr std::size_t kMaxWords = 8;
    static constexpr std::size_t kMinLetters = 2;
    static constexpr std::size_t kMaxLetters = 16;
    static constexpr std::size_t kMaxCells = 36;  ///< a 6 x 6 board
    static constexpr std::size_t kMaxTitle = 24;
    static constexpr std::size_t kMaxCodeLength = 200;
    static constexpr char kVersion = '1';
    static constexpr const char* kAlphabet = "0123456789abcdefghjkmnpqrstvwxyz";
    static constexpr std::int32_t kMaxSeed = 2147483646;

    /// The words of a typed list (split at blanks, commas and semicolons; small letters made capital), or
    /// none with the rule it breaks and a message naming the word and the rule.
    static std::optional<std::vector<std::string>> ReadWords(std::string_view typed, Rule& rule,
                                                             std::string& message);
    /// Checks a title (UTF-8) the same way.
    static bool CheckTitle(std::string_view title, Rule& rule, std::string& message);

    /// The code of a board whose words and title pass the checks above.
    static std::string Encode(const CustomBoard& board);
    /// The board of a code, or none with a short reason (for the log) when it is not one: too long or
    /// short, a character outside the alphabet, another version, a check that does not match, bits
    /// that do not make a board, or words and title that break the rules.
    static std::optional<CustomBoard> Decode(std::string_view code, std::string& reason);

    /// The code a pasted text holds: the `b=` value of a link's fragment ("...#b=CODE"), or the text
    /// itself with blanks trimmed. Only ever a candidate: `Decode` says whether it is a code.
    static std::string_view CodeInText(std::string_view text);
    /// Whether typed text is meant as a code or link rather than words: words hold letters only, a code
    /// starts with its version digit.
    static bool LooksLikeCode(std::string_view text);
    /// `address` (the browser build's page, any fragment dropped) with "#b=CODE".
    static std::string Link(std::string_view address, std::string_view code);

    /// "That board code is not valid": what the player sees for anything `Decode` refuses.
    static constexpr const char* kInvalidMessage = "That board code is not valid";
};

}  // namespace Tollgrove::WordGame
