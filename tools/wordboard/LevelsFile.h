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

    /// The board sides the tool makes. The smallest board that has something to trace is 2 x 2; on the
    /// reference 540 x 960 screen the letter board is 460 wide with 16 between tiles, and from 7 x 7 on the
    /// letters (60 % of a tile) fall below 32 pixels, too small to read.
    static constexpr int kMinBoardSide = 2;
    static constexpr int kMaxBoardSide = 6;

    /// Why a word cannot be a board word (empty when it can): "," or "_", '"' or '\\' (the save file
    /// keeps the words), invalid UTF-8, a letter outside the Basic Multilingual Plane.
    static std::string WordProblem(std::string_view word);
    /// Why these words cannot make a board of a supported side (empty when they can): a word longer than
    /// the largest board, more words or letters than its cells, or too few letters for the smallest.
    static std::string LimitProblem(const std::vector<std::u16string>& words);
    /// Why a board id cannot name a board file (empty when it can).
    static std::string IdProblem(std::string_view id);
    /// The word as 16-bit letters; call only when `WordProblem` is empty.
    static std::u16string Letters(std::string_view word);

private:
    static std::string ParseLine(std::string_view line, Level& level);
};

}  // namespace Tollgrove::WordGame
