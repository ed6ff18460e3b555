/*
 * Turns the one-line board text into a `WordBoard` and back, keeping no state between calls.
 * Reading is layered: `Parse` splits and decodes, `Read` puts the byte limit before it and the
 * bounds and letter checks after it, and `ReadPlayable` adds a tracing search that can then count
 * on a small square board. `Format` builds the same four fields and runs the same two checks
 * before it hands the text out. The first problem found ends the work, and its reason goes back to
 * the caller.
 */
#include "game/Board/BoardFile.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "engine/core/Excerpt.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "game/Board/TraceCheck.h"

namespace Tollgrove::WordGame {

namespace {

// The fields are views into `text`, so they are valid only as long as the caller's buffer. Empty
// fields are kept: "a,,b" gives three, and an empty text gives one empty field.
std::vector<std::string_view> SplitAtCommas(std::string_view text) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) {
            fields.push_back(text.substr(start));
            return fields;
        }
        fields.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
}

// Empty pieces are kept rather than skipped, so "CAT__DOG" gives CAT, an empty word and DOG, and
// an empty field gives one empty word. `Validate` is what refuses them.
std::vector<std::u16string> SplitWords(const std::u16string& field) {
    std::vector<std::u16string> words;
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = field.find(u'_', start);
        if (bar == std::u16string::npos) {
            words.push_back(field.substr(start));
            return words;
        }
        words.push_back(field.substr(start, bar - start));
        start = bar + 1;
    }
}

// One helper serves every function here, since the error converts to a `Result` of either type and
// to a `Status`.
Engine::Error Fail(std::string reason) { return Engine::Error(std::move(reason)); }

}  // namespace

std::optional<std::int32_t> BoardFile::ParseInt32(std::string_view text) {
    // from_chars takes a leading "-" but no "+"; a "+" is allowed once, never before a "-".
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
        if (!digits.empty() && digits.front() == '-') return std::nullopt;
    }
    if (digits.empty()) return std::nullopt;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Both tests are needed: "6x" reads as 6 without an error but stops at the x, while 2147483648
    // uses up all its digits and is reported as out of range.
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

Engine::Result<WordBoard> BoardFile::Parse(std::string_view text) {
    const std::vector<std::string_view> fields = SplitAtCommas(text);
    if (fields.size() < 4) return Fail("fewer than four fields");
    const std::optional<std::int32_t> size = ParseInt32(fields[1]);
    if (!size) return Fail("the size \"" + Engine::Excerpt(fields[1]) + "\" is not a decimal 32-bit number");
    const std::optional<std::u16string> words = Engine::Utf8ToUtf16(fields[2]);
    const std::optional<std::u16string> cells = Engine::Utf8ToUtf16(fields[3]);
    // The id is converted only to prove it is valid UTF-8; the board keeps its original bytes.
    if (!Engine::Utf8ToUtf16(fields[0]) || !words || !cells) return Fail("invalid UTF-8");
    // Such a letter would take two 16-bit units and shift the three-unit step for every cell after
    // it.
    if (Engine::HasSurrogates(*cells)) return Fail("a letter outside the Basic Multilingual Plane");

    WordBoard board;
    board.id = std::string(fields[0]);
    board.size = *size;
    board.words = SplitWords(*words);
    // The division drops an incomplete last cell: a 2 x 2 board has 12 characters, and with a line
    // break 13 or 14, which still gives 4.
    const std::size_t count = cells->size() / 3;
    board.wordTiles.resize(count);
    for (std::size_t k = 0; k < count; ++k) {
        WordBoard::WordTile& tile = board.wordTiles[k];
        // Any flag character other than "1" reads as false. The letter is stored even when its
        // flag is off, so `hasLetter` must be looked at first.
        tile.used = (*cells)[3 * k] == u'1';
        tile.hasLetter = (*cells)[3 * k + 1] == u'1';
        tile.letter = (*cells)[3 * k + 2];
    }
    return board;
}

Engine::Result<WordBoard> BoardFile::Read(std::string_view text) {
    if (text.size() > kMaxFileBytes) {
        return Fail(Engine::Concat("the board file has ", text.size(), " bytes, more than the ", kMaxFileBytes,
                                   " a board file may have"));
    }
    WordBoard board = TG_TRY(Parse(text));
    TG_TRY(CheckBounds(board));
    TG_TRY(Validate(board));
    return board;
}

Engine::Result<WordBoard> BoardFile::ReadPlayable(std::string_view text) {
    WordBoard board = TG_TRY(Read(text));
    // Cells without a letter stay at zero instead of being left out, so that a position in
    // `letters` is still the cell's index on the board.
    std::u16string letters(board.wordTiles.size(), u'\0');
    for (std::size_t k = 0; k < board.wordTiles.size(); ++k) {
        if (board.wordTiles[k].hasLetter) letters[k] = board.wordTiles[k].letter;
    }
    // A board no player can finish would leave them stuck at its last words.
    if (!TraceCheck::CanFinish(board.size, letters, board.words, kTraceBudget).canFinish) {
        return Fail("the words cannot be traced as chains of neighbouring cells covering every letter");
    }
    return board;
}

Engine::Status BoardFile::CheckBounds(const WordBoard& board) {
    if (board.size < kMinSize || board.size > kMaxSize) {
        return Fail(Engine::Concat("the size ", board.size, " is outside the ", kMinSize, " to ", kMaxSize,
                                   " a board may have"));
    }
    if (board.words.size() > kMaxWords) {
        return Fail(Engine::Concat("the board has ", board.words.size(), " words, more than the ", kMaxWords,
                                   " a board may have"));
    }
    return Engine::Done{};
}

Engine::Status BoardFile::Validate(const WordBoard& board) {
    // Multiplied in 64 bits because this check can be called without `CheckBounds`: a size of
    // 65536 squared would overflow 32 bits.
    if (static_cast<std::int64_t>(board.wordTiles.size()) != static_cast<std::int64_t>(board.size) * board.size) {
        return Fail("the board has " + std::to_string(board.wordTiles.size()) + " cells, not size x size for size " +
                    std::to_string(board.size));
    }
    std::u16string wordLetters;
    for (std::size_t w = 0; w < board.words.size(); ++w) {
        const std::u16string& word = board.words[w];
        const std::string shown = "the word \"" + Engine::Excerpt(Engine::Utf16ToUtf8(word)) + "\"";
        // An empty word has no text to show, so the message gives its place in the list, counted
        // from 1.
        if (word.empty()) return Fail("a word is empty (word " + std::to_string(w + 1) + ")");
        if (Engine::HasSurrogates(word)) return Fail(shown + " has a letter outside the Basic Multilingual Plane");
        if (word.find_first_of(u"\"\\") != std::u16string::npos) return Fail(shown + " holds '\"' or '\\'");
        wordLetters += word;
    }
    std::u16string boardLetters;
    for (const WordBoard::WordTile& tile : board.wordTiles) {
        if (tile.hasLetter) boardLetters += tile.letter;
    }
    // Sorting makes this a comparison of letters with their counts, whatever their places: CAT and
    // DOG need exactly A, C, D, G, O and T on the board. Whether the words can be traced is left
    // to `ReadPlayable`.
    std::sort(wordLetters.begin(), wordLetters.end());
    std::sort(boardLetters.begin(), boardLetters.end());
    if (wordLetters != boardLetters) return Fail("the letters on the board are not the letters of the words");
    return Engine::Done{};
}

Engine::Result<std::string> BoardFile::Format(const WordBoard& board) {
    if (board.id.find(',') != std::string::npos) return Fail("the board id holds \",\"");
    std::u16string line = Engine::Utf8ToUtf16(board.id).value_or(u"");
    // A failed conversion was turned into an empty string above, so an empty result from an id
    // that is not empty means bad UTF-8.
    if (line.empty() && !board.id.empty()) return Fail("the board id is not valid UTF-8");
    line += u',';
    for (char c : std::to_string(board.size)) line += static_cast<char16_t>(c);
    line += u',';
    for (std::size_t w = 0; w < board.words.size(); ++w) {
        const std::u16string& word = board.words[w];
        if (word.find_first_of(u",_") != std::u16string::npos) {
            return Fail("the word \"" + Engine::Excerpt(Engine::Utf16ToUtf8(word)) + "\" holds \",\" or \"_\"");
        }
        if (w > 0) line += u'_';
        line += word;
    }
    line += u',';
    for (const WordBoard::WordTile& tile : board.wordTiles) {
        if (tile.hasLetter && tile.letter == u',') return Fail("a letter is \",\"");
        // A cell holds a single 16-bit unit, so a surrogate here can never have its other half and
        // has no UTF-8 form.
        if (tile.hasLetter && tile.letter >= 0xD800 && tile.letter <= 0xDFFF) {
            return Fail("a letter is half of a surrogate pair");
        }
        // A used cell with the letter A becomes "11A", a used cell without a letter "100" and an
        // unused one "000".
        line += tile.used ? u'1' : u'0';
        line += tile.hasLetter ? u'1' : u'0';
        line += tile.hasLetter ? tile.letter : u'0';
    }
    line += u'\n';
    // Never write a file the reader would refuse.
    TG_TRY(CheckBounds(board));
    TG_TRY(Validate(board));
    return Engine::Utf16ToUtf8(line);
}

}  // namespace Tollgrove::WordGame
