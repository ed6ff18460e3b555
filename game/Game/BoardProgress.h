#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/Board/WordBoard.h"
#include "game/Game/BoardState.h"

namespace Tollgrove::WordGame {

/// The changes a board state goes through while it is played, kept apart from the game manager so that
/// every flow (the game's, the board preview's) records progress the same way.
class BoardProgress {
public:
    /// A fresh state for a loaded board: every cell with a letter in play, nothing found, no hints.
    static BoardState NewState(const WordBoard& wordBoard);
    /// Records a found word: each of `cells` becomes Found and every entry of `words` equal to `word` is
    /// marked found. Cells outside the board and NotUsed cells are left alone (a stale tile cannot turn
    /// an empty cell into a letter). Returns whether `word` is one of the board's words.
    static bool MarkFound(BoardState& state, const std::u16string& word, std::span<const int> cells);

    /// Puts every found word back into play: no word found, every Found cell UsedButNotFound again.
    /// NotUsed cells, the hint letters shown and `nextHintIndex` stay as they are.
    static void Restart(BoardState& state);

    /// Search steps `CanBeFinished` may spend: a level opens once, so well beyond a frame's budget (about
    /// 15 ms when spent in full on a 6 x 6 board).
    static constexpr std::uint64_t kOpeningBudget = 1'000'000;
    /// Whether the words not found yet can still be traced on the letters left in play (`TraceCheck`); a
    /// state the search cannot decide in `kOpeningBudget` steps counts as finishable. A save from before
    /// the board refused stranding traces, or a hand edit, can hold a board that cannot.
    static bool CanBeFinished(const BoardState& state);

    /// Whether every word of the board has been found (true for a board without words).
    static bool AllWordsFound(const BoardState& state);
};

}  // namespace Tollgrove::WordGame
