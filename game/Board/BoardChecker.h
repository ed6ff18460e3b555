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
///
/// The solver backtracks, pruned by the regions of cells still free (each region must hold exactly the
/// letters of the words that can still go there) and by dead cells (a free cell that no word left can
/// cover). Hostile boards can still defeat pruning, so the search stops after a budget of steps and the
/// board is then reported undecided instead of running on.
class BoardChecker {
public:
    /// Steps (cells tried, cells visited by the pruning) after which the search gives up. The shipped
    /// boards need under ten thousand each; this many take about half a second.
    static constexpr std::uint64_t kDefaultBudget = 50'000'000;

    struct Result {
        bool ok = false;
        bool undecided = false;                         ///< the budget ran out before an answer
        std::string reason;                             ///< empty when ok
        std::vector<std::vector<std::int32_t>> chains;  ///< per word (in word order) when ok
        std::uint64_t steps = 0;                        ///< search steps spent
    };

    static Result Check(const WordBoard& board, std::uint64_t budget = kDefaultBudget);

private:
    static std::string CheckRecord(const WordBoard& board);
};

}  // namespace Tollgrove::WordGame
