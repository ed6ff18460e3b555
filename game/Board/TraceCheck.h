#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Tollgrove::WordGame {

/// Whether a board in play can still be finished: the words still to find must go as chains of
/// neighbouring cells on exactly the letters left, which `BoardChecker`'s solver decides. A player who
/// traces a word on the "wrong" copies of its letters can strand the rest; the board asks this before it
/// takes a trace, and the game asks it of a saved board when it is opened.
///
/// The search is bounded: when it runs out of steps the answer is "can finish" (the player is never
/// refused on a guess).
class TraceCheck {
public:
    /// Steps that fit well inside one frame on a 6 x 6 board: the whole budget is spent in about 0.7 ms,
    /// and the shipped 6 x 6 trace that needs the most takes under a tenth of it (bench/playfield).
    static constexpr std::uint64_t kFrameBudget = 50'000;

    struct Answer {
        bool canFinish = true;
        /// The budget ran out, or the letters are not the words' letters: `canFinish` is then true.
        bool undecided = false;
        std::uint64_t steps = 0;
    };

    /// `letters`: one per cell of the size x size board, row by row, 0 where no letter is left.
    static Answer CanFinish(int size, const std::u16string& letters, const std::vector<std::u16string>& wordsLeft,
                            std::uint64_t budget = kFrameBudget);

    /// Whether taking `trace` (cells of `letters`, in order) for one word leaves `wordsLeft` (the words still
    /// to find after it) placeable on the letters that stay.
    static Answer CanTake(int size, std::u16string letters, const std::vector<std::int32_t>& trace,
                          const std::vector<std::u16string>& wordsLeft, std::uint64_t budget = kFrameBudget);
};

}  // namespace Tollgrove::WordGame
