#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "game/Board/WordBoard.h"

namespace Tollgrove::WordGame {

/// The backtracking search that lays a list of words on a board: first the board's shape (the few cells
/// added to the used square), then the first word anywhere, then the rest region by region. Random
/// choices come from the board's generator in a fixed order, so a seed determines the board. Runs on
/// one worker thread and touches only its board.
class LetterPlacer {
public:
    /// `stopRequested`, when given, makes every placement step give up (the generation was aborted).
    /// `stopAtRestart` gives up too once the restart time is reached: a search on the main thread has no
    /// one else to stop it.
    explicit LetterPlacer(const std::atomic<bool>* stopRequested = nullptr, bool stopAtRestart = false)
        : stopRequested_(stopRequested), stopAtRestart_(stopAtRestart) {}

    bool CompleteBoard(WordBoard& board, std::int32_t extraTilesToPick, const std::vector<std::u16string>& words);
    bool PlaceLetters(WordBoard& board, const std::vector<std::int32_t>& validIndexes,
                      const std::vector<std::u16string>& words, std::int32_t letterIndex, std::int32_t lastPlacedIndex);
    std::vector<std::int32_t> GetPossibleLetterPositions(const WordBoard& board,
                                                         const std::vector<std::int32_t>& validIndexes,
                                                         std::int32_t fromTile) const;
    bool FillRestOfWords(WordBoard& board, const std::vector<std::int32_t>& validIndexes,
                         const std::vector<std::u16string>& words);

    /// Letters set on a cell so far (for throughput figures).
    std::int64_t PlacementsTried() const { return placements_; }

private:
    /// A list of valid indexes with a membership mask, so neighbour tests need no list scan.
    struct CellSet {
        const std::vector<std::int32_t>* indexes;
        std::vector<bool> mask;
    };

    CellSet MakeCellSet(const WordBoard& board, const std::vector<std::int32_t>& indexes) const;
    bool Place(WordBoard& board, const CellSet& valid, const std::vector<std::u16string>& words,
               std::int32_t letterIndex, std::int32_t lastPlacedIndex);
    void Candidates(const WordBoard& board, const CellSet& valid, std::int32_t fromTile,
                    std::vector<std::int32_t>& out) const;
    bool LayRegions(WordBoard& board,
                    const std::vector<std::pair<std::int32_t, std::vector<std::int32_t>>>& regionCells,
                    const std::vector<std::pair<std::int32_t, std::vector<std::int32_t>>>& assignments,
                    const std::vector<std::u16string>& words);
    bool Stopped() const {
        return timedOut_ || (stopRequested_ != nullptr && stopRequested_->load(std::memory_order_relaxed));
    }

    const std::atomic<bool>* stopRequested_;
    bool stopAtRestart_;
    bool timedOut_ = false;
    std::int64_t placements_ = 0;
    // One candidate list per recursion depth, reused across calls (a deque keeps them in place).
    std::deque<std::vector<std::int32_t>> candidateLists_;
    std::size_t depth_ = 0;
};

}  // namespace Tollgrove::WordGame
