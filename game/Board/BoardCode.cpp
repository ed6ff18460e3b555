/*
 * Packs a custom board (seed, words and title) into a short text code and reads such a code back.
 * Encode writes the fields as one bit stream, cuts it into 5-bit symbols, puts a version symbol in
 * front and two check symbols behind, then maps each symbol to an alphabet character. Decode
 * undoes these steps in reverse and must take the fields in the order Encode put them. Typed words
 * and decoded words pass through the same CheckWordList, and titles through CheckTitle, so a code
 * cannot bring in a board that typing would refuse. The remaining functions find a code in pasted
 * text and build a link around one.
 */
#include "game/Board/BoardCode.h"

#include <cstring>

#include "engine/core/Excerpt.h"
#include "engine/core/Utf8.h"

namespace Tollgrove::WordGame {

namespace {

// Encode and Decode share these field widths. Changing one shifts every later bit, so codes
// already made would no longer read correctly.
constexpr int kSeedBits = 31;
// Holds 0 to 7, the count above kMinWords. With a minimum of 2 that reaches 9, one past the limit
// of 8, so Decode still needs CheckWordList.
constexpr int kCountBits = 3;
constexpr int kLengthBits = 4;
// Serves both as the width of a word's letter and as the width of one code character. Crc10 and
// BitReader count the same five bits with a literal 4 down to 0, so they must change together with
// it.
constexpr int kLetterBits = 5;
constexpr int kTitleLengthBits = 5;
// Nine bits reach 511, enough for kLastTitleChar (383).
constexpr int kTitleCharBits = 9;
constexpr int kCheckChars = 2;
constexpr char32_t kFirstTitleChar = 0x20;
constexpr char32_t kLastTitleChar = 0x17F;
// The shortest board has two words of two letters and no title: 31 + 3 + 2 * (4 + 10) + 5 = 67
// bits. Adding 4 before dividing by 5 rounds up to 14 characters; the version and two check
// characters make 17.
constexpr std::size_t kMinCodeLength = 1 + (kSeedBits + kCountBits + 2 * (kLengthBits + 2 * kLetterBits) +
                                            kTitleLengthBits + kLetterBits - 1) / kLetterBits + kCheckChars;

bool Separator(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ',' || c == ';'; }

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Typed text shown back to the player: cut short, control bytes and broken UTF-8 escaped.
std::string Quote(std::string_view word) { return "\"" + Engine::Excerpt(word, 20) + "\""; }

// The value of one code character, or -1.
int SymbolValue(char c) {
    // Capitals are folded first, so a code typed in capitals reads the same.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    // strchr also finds the terminating null of the alphabet, so a null character must be turned
    // away before the search.
    const char* at = c == '\0' ? nullptr : std::strchr(BoardCode::kAlphabet, c);
    return at == nullptr ? -1 : static_cast<int>(at - BoardCode::kAlphabet);
}

// CRC-10 (x^10 + x^9 + x^5 + x^4 + x + 1) of the 5-bit symbols: any burst of up to 10 bits, so any one
// character changed or two neighbours swapped, changes it.
unsigned Crc10(const std::vector<int>& symbols) {
    unsigned crc = 0;
    for (int symbol : symbols) {
        for (int bit = 4; bit >= 0; --bit) {
            const unsigned in = (static_cast<unsigned>(symbol) >> bit) & 1u;
            const unsigned top = (crc >> 9) & 1u;
            crc = (crc << 1) & 0x3FFu;
            // The x^10 term has already been shifted out, so 0x233 holds only the lower terms. A
            // lone symbol of value 1 feeds four zeros and then a one, giving 0x233.
            if ((top ^ in) != 0) crc ^= 0x233u;
        }
    }
    return crc;
}

class BitWriter {
public:
    // Appends the lowest `bits` bits, highest first: Put(5, 3) adds 1, 0, 1. Higher bits are
    // dropped silently, so the value must fit its width.
    void Put(std::uint32_t value, int bits) {
        for (int bit = bits - 1; bit >= 0; --bit) bits_.push_back(((value >> bit) & 1u) != 0);
    }
    std::vector<int> Symbols() const {
        std::vector<int> symbols;
        for (std::size_t at = 0; at < bits_.size(); at += kLetterBits) {
            int symbol = 0;
            // The last symbol is filled with zeros when the bits run out: 67 bits give 14 symbols,
            // the last with three zeros. AtPaddedEnd relies on that filling.
            for (std::size_t bit = at; bit < at + kLetterBits; ++bit) {
                symbol = (symbol << 1) | (bit < bits_.size() && bits_[bit] ? 1 : 0);
            }
            symbols.push_back(symbol);
        }
        return symbols;
    }

private:
    std::vector<bool> bits_;
};

class BitReader {
public:
    // Unpacks the symbols in [from, to), which lets Decode leave out the version and check
    // characters.
    BitReader(const std::vector<int>& symbols, std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) {
            for (int bit = 4; bit >= 0; --bit) bits_.push_back(((symbols[i] >> bit) & 1) != 0);
        }
    }
    // Takes the next field, or returns false with both the position and `value` unchanged when too
    // few bits are left.
    bool Take(int bits, std::uint32_t& value) {
        if (at_ + static_cast<std::size_t>(bits) > bits_.size()) return false;
        value = 0;
        for (int i = 0; i < bits; ++i) value = (value << 1) | (bits_[at_++] ? 1u : 0u);
        return true;
    }
    // Only the zero bits that fill the last character may remain.
    bool AtPaddedEnd() const {
        // Five or more bits left would be a whole extra character, which Encode never writes. Take
        // never moves past the end, so the subtraction cannot wrap.
        if (bits_.size() - at_ >= static_cast<std::size_t>(kLetterBits)) return false;
        for (std::size_t i = at_; i < bits_.size(); ++i) {
            if (bits_[i]) return false;
        }
        return true;
    }

private:
    std::vector<bool> bits_;
    std::size_t at_ = 0;
};

// Returns false every time, so a check can record the broken rule and its message and leave in one
// statement.
bool Fail(BoardCode::Rule& rule, std::string& message, BoardCode::Rule broken, std::string text) {
    rule = broken;
    message = std::move(text);
    return false;
}

// Stops at the first broken rule, so the order decides which message the player sees. Expects
// capitals, as ReadWords and Decode supply them. The limits are also spelled out in the messages,
// which must follow any change to the constants.
bool CheckWordList(const std::vector<std::string>& words, BoardCode::Rule& rule, std::string& message) {
    using Rule = BoardCode::Rule;
    if (words.size() < BoardCode::kMinWords) return Fail(rule, message, Rule::TooFewWords, "Type at least 2 words");
    if (words.size() > BoardCode::kMaxWords) return Fail(rule, message, Rule::TooManyWords, "A board takes 8 words at most");
    std::size_t letters = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        for (char c : word) {
            if (c < 'A' || c > 'Z') {
                return Fail(rule, message, Rule::NotLetters, Quote(word) + " may hold only the letters A to Z");
            }
        }
        if (word.size() < BoardCode::kMinLetters) {
            return Fail(rule, message, Rule::WordTooShort, Quote(word) + " is shorter than 2 letters");
        }
        if (word.size() > BoardCode::kMaxLetters) {
            return Fail(rule, message, Rule::WordTooLong, Quote(word) + " is longer than 16 letters");
        }
        for (std::size_t j = 0; j < i; ++j) {
            if (words[j] == word) return Fail(rule, message, Rule::Repeated, Quote(word) + " is in the list twice");
        }
        letters += word.size();
    }
    // Checked after all words, because words within their own limits can still be too many letters
    // together: three of 13 letters make 39.
    if (letters > BoardCode::kMaxCells) {
        return Fail(rule, message, Rule::TooManyLetters,
                    "The words have " + std::to_string(letters) + " letters; a board holds 36 at most");
    }
    rule = Rule::None;
    message.clear();
    return true;
}

bool TitleCharacter(char32_t c) { return c >= kFirstTitleChar && c <= kLastTitleChar && (c < 0x7F || c > 0x9F); }

}  // namespace

// Splits the text at separators and turns small letters into capitals, so "cat, Dog" gives CAT and
// DOG, and "Cat cat" is refused as a repeat. Other bytes stay in the word for CheckWordList to
// refuse by name.
std::optional<std::vector<std::string>> BoardCode::ReadWords(std::string_view typed, Rule& rule,
                                                             std::string& message) {
    std::vector<std::string> words;
    std::string word;
    // Runs one step past the end with a made-up space, which closes the last word.
    for (std::size_t i = 0; i <= typed.size(); ++i) {
        const char c = i < typed.size() ? typed[i] : ' ';
        if (Separator(c)) {
            if (!word.empty()) words.push_back(std::move(word));
            // A moved-from string has no promised content, so it is cleared before the next word.
            word.clear();
            continue;
        }
        word.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
    }
    if (!CheckWordList(words, rule, message)) return std::nullopt;
    return words;
}

// Counts decoded characters, not bytes, and accepts an empty title. A forbidden character is
// reported even when the title is also too long.
bool BoardCode::CheckTitle(std::string_view title, Rule& rule, std::string& message) {
    std::size_t count = 0;
    std::string_view rest = title;
    while (!rest.empty()) {
        char32_t c = 0;
        const std::size_t used = Engine::DecodeUtf8(rest, c);
        if (used == 0 || !TitleCharacter(c)) {
            return Fail(rule, message, Rule::TitleCharacter, "The title has a character the board cannot show");
        }
        rest.remove_prefix(used);
        ++count;
    }
    if (count > kMaxTitle) return Fail(rule, message, Rule::TitleTooLong, "The title is longer than 24 characters");
    rule = Rule::None;
    message.clear();
    return true;
}

// Expects a board that already meets the word and title rules and has a seed from 0 up. Nothing is
// checked here: a word shorter than kMinLetters would wrap in the subtraction and be stored with a
// wrong length.
std::string BoardCode::Encode(const CustomBoard& board) {
    BitWriter bits;
    bits.Put(static_cast<std::uint32_t>(board.seed), kSeedBits);
    bits.Put(static_cast<std::uint32_t>(board.words.size() - kMinWords), kCountBits);
    for (const std::string& word : board.words) {
        bits.Put(static_cast<std::uint32_t>(word.size() - kMinLetters), kLengthBits);
        for (char c : word) bits.Put(static_cast<std::uint32_t>(c - 'A'), kLetterBits);
    }
    std::vector<char32_t> title;
    std::string_view rest = board.title;
    while (!rest.empty()) {
        char32_t c = 0;
        const std::size_t used = Engine::DecodeUtf8(rest, c);
        if (used == 0) break;
        title.push_back(c);
        rest.remove_prefix(used);
    }
    bits.Put(static_cast<std::uint32_t>(title.size()), kTitleLengthBits);
    for (char32_t c : title) bits.Put(static_cast<std::uint32_t>(c), kTitleCharBits);

    std::vector<int> symbols{SymbolValue(kVersion)};
    for (int symbol : bits.Symbols()) symbols.push_back(symbol);
    // The check covers the version symbol too. Its ten bits become two symbols, high half first:
    // 0x233 would give 17 and 19.
    const unsigned crc = Crc10(symbols);
    symbols.push_back(static_cast<int>(crc >> 5));
    symbols.push_back(static_cast<int>(crc & 31u));
    std::string code;
    for (int symbol : symbols) code.push_back(kAlphabet[symbol]);
    return code;
}

// Returns the board, or nullopt with the cause in `reason`; on success `reason` is left as it was.
// Each failing return uses the comma operator to set `reason` first.
std::optional<CustomBoard> BoardCode::Decode(std::string_view code, std::string& reason) {
    if (code.size() > kMaxCodeLength) return reason = "longer than 200 characters", std::nullopt;
    // This minimum also guarantees that symbols[0] exists and that taking off the check characters
    // cannot wrap.
    if (code.size() < kMinCodeLength) return reason = "too short", std::nullopt;
    std::vector<int> symbols;
    for (char c : code) {
        const int value = SymbolValue(c);
        if (value < 0) return reason = "a character outside the code's alphabet", std::nullopt;
        symbols.push_back(value);
    }
    // Tested before the check characters, so a code of another version is reported as such and not
    // as a mistyped one.
    if (symbols[0] != SymbolValue(kVersion)) return reason = "an unknown version", std::nullopt;
    const std::size_t payloadEnd = symbols.size() - kCheckChars;
    const std::vector<int> payload(symbols.begin(), symbols.begin() + static_cast<std::ptrdiff_t>(payloadEnd));
    const unsigned crc = Crc10(payload);
    if (static_cast<unsigned>(symbols[payloadEnd]) != (crc >> 5) ||
        static_cast<unsigned>(symbols[payloadEnd + 1]) != (crc & 31u)) {
        return reason = "the check characters do not match", std::nullopt;
    }

    BitReader bits(symbols, 1, payloadEnd);
    CustomBoard board;
    std::uint32_t value = 0;
    if (!bits.Take(kSeedBits, value) || value > static_cast<std::uint32_t>(kMaxSeed)) {
        return reason = "no seed", std::nullopt;
    }
    board.seed = static_cast<std::int32_t>(value);
    if (!bits.Take(kCountBits, value)) return reason = "no word count", std::nullopt;
    const std::uint32_t count = value + kMinWords;
    for (std::uint32_t w = 0; w < count; ++w) {
        if (!bits.Take(kLengthBits, value)) return reason = "a word cut short", std::nullopt;
        std::string word;
        const std::uint32_t length = value + kMinLetters;
        for (std::uint32_t i = 0; i < length; ++i) {
            if (!bits.Take(kLetterBits, value)) return reason = "a word cut short", std::nullopt;
            // A value past Z is kept as a non-letter, so the word checks below refuse it.
            word.push_back(value < 26 ? static_cast<char>('A' + value) : '?');
        }
        board.words.push_back(std::move(word));
    }
    if (!bits.Take(kTitleLengthBits, value)) return reason = "no title length", std::nullopt;
    // Copied because the loop below reuses `value` for each character.
    const std::uint32_t titleLength = value;
    for (std::uint32_t i = 0; i < titleLength; ++i) {
        if (!bits.Take(kTitleCharBits, value)) return reason = "a title cut short", std::nullopt;
        if (!TitleCharacter(value)) return reason = "a title character the board cannot show", std::nullopt;
        Engine::AppendUtf8(board.title, value);
    }
    if (!bits.AtPaddedEnd()) return reason = "bits left over", std::nullopt;
    Rule rule = Rule::None;
    std::string message;
    // The field widths allow more than the rules do, such as a title of 31 characters or a word of
    // 17 letters, so the finished board is checked as a whole.
    if (!CheckWordList(board.words, rule, message) || !CheckTitle(board.title, rule, message)) {
        return reason = message, std::nullopt;
    }
    return board;
}

// Returns a view into `text`, which must outlive it. Text without "#" is taken whole after
// trimming; "page#x=1&b=7k" gives "7k", and a fragment without b= gives an empty view.
std::string_view BoardCode::CodeInText(std::string_view text) {
    while (!text.empty() && Blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && Blank(text.back())) text.remove_suffix(1);
    const std::size_t hash = text.find('#');
    if (hash == std::string_view::npos) return text;
    // The fragment's parameters, "&"-separated: only the value of b= is taken.
    std::string_view fragment = text.substr(hash + 1);
    while (!fragment.empty()) {
        const std::size_t amp = fragment.find('&');
        const std::string_view part = fragment.substr(0, amp);
        if (part.starts_with("b=")) return part.substr(2);
        if (amp == std::string_view::npos) break;
        fragment.remove_prefix(amp + 1);
    }
    return {};
}

// Only a quick guess; Decode gives the real answer. Words may hold only letters, so text with a
// "#" or a leading digit could not pass as a word list anyway.
bool BoardCode::LooksLikeCode(std::string_view text) {
    const std::string_view candidate = CodeInText(text);
    return text.find('#') != std::string_view::npos ||
           (!candidate.empty() && candidate.front() >= '0' && candidate.front() <= '9');
}

// Replaces any fragment the address already has, so CodeInText finds this code and not an older
// one.
std::string BoardCode::Link(std::string_view address, std::string_view code) {
    const std::size_t hash = address.find('#');
    std::string link(address.substr(0, hash));
    link += "#b=";
    link += code;
    return link;
}

}  // namespace Tollgrove::WordGame
