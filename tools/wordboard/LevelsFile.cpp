/*
 * Turns the text of a levels file into checked levels and a list of errors. Parse cuts the text
 * into lines and hands each one that is not blank or a comment to ParseLine, which checks the id,
 * then each word, then the level's size. The checks share one convention: an empty string means no
 * problem, otherwise the string is the reason. The first problem ends the work on its line, but
 * later lines are still read. Such a line therefore ends up either in `levels` or in `errors`,
 * never in both.
 */
#include "LevelsFile.h"

#include <set>

#include "engine/core/Excerpt.h"
#include "engine/core/Utf8.h"

namespace Tollgrove::WordGame {

namespace {

// Returns a view into the caller's text, which must outlive it. Removing '\r' lets files with CRLF
// line ends parse the same.
std::string_view Trim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// Runs of blanks give no empty parts: " AB  CD " yields "AB" and "CD". The parts are views into
// `text`.
std::vector<std::string_view> SplitBlanks(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t k = 0;
    while (k < text.size()) {
        while (k < text.size() && (text[k] == ' ' || text[k] == '\t')) ++k;
        const std::size_t start = k;
        while (k < text.size() && text[k] != ' ' && text[k] != '\t') ++k;
        if (k > start) parts.push_back(text.substr(start, k - start));
    }
    return parts;
}

}  // namespace

std::string LevelsFile::WordProblem(std::string_view word) {
    const std::string shown = Engine::Excerpt(word);
    // Searching bytes before the UTF-8 check is sound, since these ASCII characters never occur
    // inside a multi-byte sequence.
    if (word.find_first_of(",_") != std::string_view::npos) return "the word \"" + shown + "\" holds \",\" or \"_\"";
    if (word.find_first_of("\"\\") != std::string_view::npos) return "the word \"" + shown + "\" holds '\"' or '\\'";
    const std::optional<std::u16string> letters = Engine::Utf8ToUtf16(word);
    if (!letters) return "the word \"" + shown + "\" is not valid UTF-8";
    if (Engine::HasSurrogates(*letters)) {
        return "the word \"" + shown + "\" has a letter outside the Basic Multilingual Plane";
    }
    return {};
}

std::string LevelsFile::LimitProblem(const std::vector<std::u16string>& words) {
    constexpr std::size_t kMaxCells = static_cast<std::size_t>(kMaxBoardSide) * kMaxBoardSide;
    const std::string smallest = std::to_string(kMinBoardSide) + " x " + std::to_string(kMinBoardSide);
    const std::string largest = " the " + std::to_string(kMaxCells) + " cells of the largest board (boards are " +
                                smallest + " to " + std::to_string(kMaxBoardSide) + " x " +
                                std::to_string(kMaxBoardSide) + ")";
    std::size_t letters = 0;
    for (const std::u16string& word : words) {
        // Tested word by word before the totals, so that the message can name the word that is too
        // long. With sides up to 6 the limit is 36 letters.
        if (word.size() > kMaxCells) {
            return "the word \"" + Engine::Excerpt(Engine::Utf16ToUtf8(word)) + "\" has " +
                   std::to_string(word.size()) + " letters, more than" + largest;
        }
        letters += word.size();
    }
    if (words.size() > kMaxCells) return std::to_string(words.size()) + " words are more than" + largest;
    if (letters > kMaxCells) return "the words have " + std::to_string(letters) + " letters, more than" + largest;
    // One more than the cells of the next smaller square: for a smallest side of 2 that is 1 * 1 +
    // 1 = 2, so a single letter is refused and two pass.
    const std::size_t fewest = static_cast<std::size_t>(kMinBoardSide - 1) * (kMinBoardSide - 1) + 1;
    if (letters < fewest) {
        return "the words have " + std::to_string(letters) + " letter" + (letters == 1 ? "" : "s") +
               "; the smallest board (" + smallest + ") needs at least " + std::to_string(fewest);
    }
    return {};
}

std::string LevelsFile::IdProblem(std::string_view id) {
    if (id.empty()) return "the board id is empty";
    // The id names a file in the output folder: keep it a plain file name.
    for (char c : id) {
        // The cast matters where char is signed: bytes of non-ASCII letters would be negative
        // there, fall below 0x20 and be refused as control characters.
        if (c == ',' || c == '/' || c == '\\' || c == ' ' || c == '\t' || static_cast<unsigned char>(c) < 0x20) {
            return "the board id \"" + Engine::Excerpt(id) + "\" holds a character not allowed in a board id";
        }
    }
    // This also rules out "." and "..", which name folders.
    if (id.front() == '.') return "the board id \"" + Engine::Excerpt(id) + "\" starts with \".\"";
    if (!Engine::Utf8ToUtf16(id)) return "the board id is not valid UTF-8";
    return {};
}

std::u16string LevelsFile::Letters(std::string_view word) { return Engine::Utf8ToUtf16(word).value_or(u""); }

std::string LevelsFile::ParseLine(std::string_view line, Level& level) {
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) return "expected \"BOARD_ID: WORD WORD ...\"";
    const std::string_view id = Trim(line.substr(0, colon));
    if (std::string problem = IdProblem(id); !problem.empty()) return problem;
    // Set before the words are checked, so Parse can test the id for repeats even when the words
    // are bad. It stays empty when the id itself is refused.
    level.id = std::string(id);
    const std::vector<std::string_view> words = SplitBlanks(line.substr(colon + 1));
    if (words.empty()) return "the level " + Engine::Excerpt(level.id) + " has no words";
    std::set<std::u16string> seen;
    for (std::string_view word : words) {
        if (std::string problem = WordProblem(word); !problem.empty()) return problem;
        std::u16string letters = Letters(word);
        // Compares the decoded letters exactly, so "cat" and "Cat" count as two words.
        if (!seen.insert(letters).second) return "the word \"" + Engine::Excerpt(word) + "\" is repeated";
        level.words.push_back(std::move(letters));
    }
    return LimitProblem(level.words);
}

LevelsFile::Result LevelsFile::Parse(std::string_view text, const std::string& fileName) {
    Result result;
    std::set<std::string> ids;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = Trim(text.substr(start, end - start));
        // Steps over the newline. For a last line without one, start ends up past the text and the
        // loop stops.
        start = end + 1;
        // Counted before blank and comment lines are skipped, so the numbers match what an editor
        // shows.
        ++lineNumber;
        if (line.empty() || line.front() == '#') continue;
        Level level;
        level.line = lineNumber;
        std::string problem = ParseLine(line, level);
        // A repeated id is reported even when its first line was bad for another reason.
        if (!level.id.empty() && !ids.insert(level.id).second) {
            // Replaces whatever ParseLine reported, which keeps it to one error per line.
            problem = "the board id " + Engine::Excerpt(level.id) + " is repeated";
        }
        if (!problem.empty()) {
            result.errors.push_back(Engine::Excerpt(fileName, 160) + ":" + std::to_string(lineNumber) + ": " + problem);
            continue;
        }
        result.levels.push_back(std::move(level));
    }
    return result;
}

}  // namespace Tollgrove::WordGame
