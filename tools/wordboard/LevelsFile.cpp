#include "LevelsFile.h"

#include <set>

#include "engine/core/Utf8.h"

namespace Tollgrove::WordGame {

namespace {

std::string_view Trim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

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
    const std::string shown(word);
    if (word.find_first_of(",_") != std::string_view::npos) return "the word \"" + shown + "\" holds \",\" or \"_\"";
    const std::optional<std::u16string> letters = Engine::Utf8ToUtf16(word);
    if (!letters) return "the word \"" + shown + "\" is not valid UTF-8";
    if (Engine::HasSurrogates(*letters)) {
        return "the word \"" + shown + "\" has a letter outside the Basic Multilingual Plane";
    }
    return {};
}

std::string LevelsFile::IdProblem(std::string_view id) {
    if (id.empty()) return "the board id is empty";
    // The id names a file in the output folder: keep it a plain file name.
    for (char c : id) {
        if (c == ',' || c == '/' || c == '\\' || c == ' ' || c == '\t' || static_cast<unsigned char>(c) < 0x20) {
            return "the board id \"" + std::string(id) + "\" holds a character not allowed in a board id";
        }
    }
    if (id.front() == '.') return "the board id \"" + std::string(id) + "\" starts with \".\"";
    if (!Engine::Utf8ToUtf16(id)) return "the board id is not valid UTF-8";
    return {};
}

std::u16string LevelsFile::Letters(std::string_view word) { return Engine::Utf8ToUtf16(word).value_or(u""); }

std::string LevelsFile::ParseLine(std::string_view line, Level& level) {
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) return "expected \"BOARD_ID: WORD WORD ...\"";
    const std::string_view id = Trim(line.substr(0, colon));
    if (std::string problem = IdProblem(id); !problem.empty()) return problem;
    level.id = std::string(id);
    const std::vector<std::string_view> words = SplitBlanks(line.substr(colon + 1));
    if (words.empty()) return "the level " + level.id + " has no words";
    std::set<std::u16string> seen;
    for (std::string_view word : words) {
        if (std::string problem = WordProblem(word); !problem.empty()) return problem;
        std::u16string letters = Letters(word);
        if (!seen.insert(letters).second) return "the word \"" + std::string(word) + "\" is repeated";
        level.words.push_back(std::move(letters));
    }
    return {};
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
        start = end + 1;
        ++lineNumber;
        if (line.empty() || line.front() == '#') continue;
        Level level;
        level.line = lineNumber;
        std::string problem = ParseLine(line, level);
        // A repeated id is reported even when its first line was bad for another reason.
        if (!level.id.empty() && !ids.insert(level.id).second) problem = "the board id " + level.id + " is repeated";
        if (!problem.empty()) {
            result.errors.push_back(fileName + ":" + std::to_string(lineNumber) + ": " + problem);
            continue;
        }
        result.levels.push_back(std::move(level));
    }
    return result;
}

}  // namespace Tollgrove::WordGame
