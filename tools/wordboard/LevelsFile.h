#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Tollgrove::WordGame {

/// A levels file: one board per line, "BOARD_ID: WORD WORD ...", blank lines and "#" comments allowed.
class LevelsFile {
public:
    struct Level {
        std::string id;
        std::vector<std::u16string> words;
        int line = 0;
    };
    struct Result {
        std::vector<Level> levels;
        std::vector<std::string> errors;  ///< "FILE:LINE: reason", one per bad line
    };

    static Result Parse(std::string_view text, const std::string& fileName);

    /// Why a word cannot be a board word (empty when it can): "," or "_", invalid UTF-8, a letter
    /// outside the Basic Multilingual Plane.
    static std::string WordProblem(std::string_view word);
    /// Why a board id cannot name a board file (empty when it can).
    static std::string IdProblem(std::string_view id);
    /// The word as 16-bit letters; call only when `WordProblem` is empty.
    static std::u16string Letters(std::string_view word);

private:
    static std::string ParseLine(std::string_view line, Level& level);
};

}  // namespace Tollgrove::WordGame
