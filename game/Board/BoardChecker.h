#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/Board/WordBoard.h"

namespace Tollgrove::WordGame {

/// Proves a finished board playable: the cell count is size x size, the used cells are exactly the letter
/// cells, the letters add up to the words, the words are distinct, non-empty and free of "," and "_",
/// and a solver finds one chain of neighbouring cells per word, spelling it in reading order, that
/// together cover every letter cell exactly once.
class BoardChecker {
public:
    struct Result {
        bool ok = false;
        std::string reason;                             ///< empty when ok
        std::vector<std::vector<std::int32_t>> chains;  ///< per word (in word order) when ok
    };

    static Result Check(const WordBoard& board);

private:
    static std::string CheckRecord(const WordBoard& board);
    static bool Solve(const WordBoard& board, const std::vector<std::size_t>& order, std::size_t next,
                      std::vector<bool>& covered, std::vector<std::vector<std::int32_t>>& chains);
    static bool Trace(const WordBoard& board, const std::vector<std::size_t>& order, std::size_t next,
                      std::vector<bool>& covered, std::vector<std::vector<std::int32_t>>& chains,
                      std::vector<std::int32_t>& chain);
};

}  // namespace Tollgrove::WordGame
