/*
 * Searches by backtracking for a way to lay all words on the board, each as a chain of
 * neighbouring cells. `CompleteBoard` first switches on the extra cells, then `Place` walks the
 * first word letter by letter. Once that word lies, `FillRestOfWords` divides the empty cells into
 * regions, shares the other words out among them, and `LayRegions` starts the same search inside
 * each region. All levels work on the one board and draw from its generator, so a step that fails
 * must undo its own changes before it returns. `Stopped` is asked along the way to cut the search
 * short.
 */
#include "game/Board/LetterPlacer.h"

#include <algorithm>

#include "game/Board/RegionAnalysis.h"

namespace Tollgrove::WordGame {

namespace {

// A cell that is not `used` lies outside the board's shape and never counts as empty.
bool IsEmpty(const WordBoard::WordTile& tile) { return tile.used && !tile.hasLetter; }

// Takes a random entry out of the list, the draw coming from the board's generator.
std::int32_t TakeRandom(WordBoard& board, std::vector<std::int32_t>& list) {
    // The list must not be empty and the board must have a generator. Erasing keeps the order of
    // the other entries; swapping in the last one instead would make the same draws pick different
    // cells.
    const std::int32_t pick = board.rand->Next(static_cast<std::int32_t>(list.size()));
    const std::int32_t cell = list[static_cast<std::size_t>(pick)];
    list.erase(list.begin() + pick);
    return cell;
}

}  // namespace

// Each level switches on one unused edge cell and leaves the remaining `extraTilesToPick - 1` to
// the next level; at zero the words are laid. On failure the cell is switched off again and
// another is tried, so false leaves the shape as it was.
bool LetterPlacer::CompleteBoard(WordBoard& board, std::int32_t extraTilesToPick,
                                 const std::vector<std::u16string>& words) {
    const std::int32_t size = board.size;
    if (extraTilesToPick == 0) {
        std::vector<std::int32_t> all(static_cast<std::size_t>(size * size));
        for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<std::int32_t>(i);
        // Passing all cells is fine, as unused ones are filtered out when candidates are gathered;
        // -1 means that no letter comes before this one.
        return PlaceLetters(board, all, words, 0, -1);
    }
    std::vector<std::int32_t> bottom;
    std::vector<std::int32_t> right;
    // Both loops stop short of the corner, so it is never picked: with size 4 the bottom cells are
    // 12, 13 and 14, the right ones 3, 7 and 11, and 15 is left out.
    for (std::int32_t column = 0; column < size - 1; ++column) {
        const std::int32_t cell = (size - 1) * size + column;
        if (!Tile(board, cell).used) bottom.push_back(cell);
    }
    for (std::int32_t row = 0; row < size - 1; ++row) {
        const std::int32_t cell = row * size + size - 1;
        if (!Tile(board, cell).used) right.push_back(cell);
    }
    // Counted before the loop because each draw shortens a list. The right column's turn comes
    // only when no bottom cell is left to try.
    const std::size_t n = bottom.size() + right.size();
    for (std::size_t attempt = 0; attempt < n; ++attempt) {
        if (Stopped()) return false;
        const std::int32_t cell = TakeRandom(board, bottom.empty() ? right : bottom);
        Tile(board, cell).used = true;
        if (CompleteBoard(board, extraTilesToPick - 1, words)) return true;
        Tile(board, cell).used = false;
    }
    return false;
}

LetterPlacer::CellSet LetterPlacer::MakeCellSet(const WordBoard& board,
                                                const std::vector<std::int32_t>& indexes) const {
    // The set points at the caller's list and does not copy it, so the list must outlive the set.
    // The mask answers whether a cell belongs without a search through the list.
    CellSet set{&indexes, std::vector<bool>(board.wordTiles.size(), false)};
    for (std::int32_t i : indexes) {
        if (i >= 0 && static_cast<std::size_t>(i) < set.mask.size()) set.mask[static_cast<std::size_t>(i)] = true;
    }
    return set;
}

// Builds the mask once, so that `Place` can pass it down through all letters of the word.
bool LetterPlacer::PlaceLetters(WordBoard& board, const std::vector<std::int32_t>& validIndexes,
                                const std::vector<std::u16string>& words, std::int32_t letterIndex,
                                std::int32_t lastPlacedIndex) {
    return Place(board, MakeCellSet(board, validIndexes), words, letterIndex, lastPlacedIndex);
}

bool LetterPlacer::Place(WordBoard& board, const CellSet& valid, const std::vector<std::u16string>& words,
                         std::int32_t letterIndex, std::int32_t lastPlacedIndex) {
    // An aborted search unwinds at once: no region analysis on the way out.
    if (Stopped()) return false;
    const std::u16string& word = words[0];
    // The first word is complete. If it was the only one the search has succeeded; otherwise
    // success depends on the remaining words, and their failure sends this word back to try
    // another path.
    if (static_cast<std::size_t>(letterIndex) >= word.size()) {
        return words.size() == 1 || FillRestOfWords(board, *valid.indexes, words);
    }
    // A board without a stopwatch has no time limit. Past the limit the board is always marked for
    // a restart, but `timedOut_` is set only if `stopAtRestart_` is.
    if (board.stopwatch && board.stopwatch->ElapsedMilliseconds() >= board.restartTime) {
        board.boardState = WordBoard::BoardState::Restart;
        timedOut_ = stopAtRestart_;
    }
    // Each depth reuses its own list across attempts. The reference below is still used after
    // deeper calls have appended lists, so the container must keep references valid when it grows
    // at the end, as std::deque does.
    if (depth_ == candidateLists_.size()) candidateLists_.emplace_back();
    std::vector<std::int32_t>& candidates = candidateLists_[depth_];
    candidates.clear();
    Candidates(board, valid, lastPlacedIndex, candidates);
    ++depth_;
    bool laid = false;
    const std::size_t n = candidates.size();
    for (std::size_t attempt = 0; attempt < n && !laid; ++attempt) {
        const std::int32_t cell = TakeRandom(board, candidates);
        // The tile array may be replaced further down; look the cell up afresh each time.
        Tile(board, cell).hasLetter = true;
        Tile(board, cell).letter = word[static_cast<std::size_t>(letterIndex)];
        // Counts every letter laid, including those taken off again.
        ++placements_;
        laid = Place(board, valid, words, letterIndex + 1, cell);
        // Clearing the flag is enough: the old letter stays in the tile but is not read while
        // `hasLetter` is false.
        if (!laid) Tile(board, cell).hasLetter = false;
    }
    --depth_;
    return laid;
}

std::vector<std::int32_t> LetterPlacer::GetPossibleLetterPositions(const WordBoard& board,
                                                                   const std::vector<std::int32_t>& validIndexes,
                                                                   std::int32_t fromTile) const {
    std::vector<std::int32_t> out;
    Candidates(board, MakeCellSet(board, validIndexes), fromTile, out);
    return out;
}

// Appends to `out` without clearing it. A first letter may go on any empty cell of the set, a
// later one only on the up to eight cells around `fromTile`. The row and column limits stop a step
// from wrapping round an edge: with size 4, cell 3 has the neighbours 2, 6 and 7, not 4.
void LetterPlacer::Candidates(const WordBoard& board, const CellSet& valid, std::int32_t fromTile,
                              std::vector<std::int32_t>& out) const {
    if (fromTile == -1) {
        for (std::int32_t i : *valid.indexes) {
            if (IsEmpty(Tile(board, i))) out.push_back(i);
        }
        return;
    }
    const std::int32_t size = board.size;
    const std::int32_t row = fromTile / size;
    const std::int32_t column = fromTile % size;
    for (std::int32_t r = std::max(row - 1, 0); r <= std::min(row + 1, size - 1); ++r) {
        for (std::int32_t c = std::max(column - 1, 0); c <= std::min(column + 1, size - 1); ++c) {
            const std::int32_t cell = r * size + c;
            if (cell != fromTile && IsEmpty(Tile(board, cell)) && valid.mask[static_cast<std::size_t>(cell)]) {
                out.push_back(cell);
            }
        }
    }
}

// Expects `words[0]` to be on the board already and lays the others. Each combination is one way
// to divide the empty cells; it is tried only if the word lengths fit the region sizes, which
// rules out hopeless divisions before any letter is laid.
bool LetterPlacer::FillRestOfWords(WordBoard& board, const std::vector<std::int32_t>& validIndexes,
                                   const std::vector<std::u16string>& words) {
    RegionAnalysis::ResetRegions(board);
    RegionAnalysis::FillRegions(board, validIndexes);
    std::vector<RegionAnalysis::Combination> combinations =
        RegionAnalysis::GetAllBoardRegionCombinations(board, stopRequested_);
    for (RegionAnalysis::Combination& combination : combinations) {
        if (Stopped()) return false;
        const RegionAnalysis::RegionMap regionCells = RegionAnalysis::GetRegionIndexes(*combination.board);
        // Every region needs a word of its own and one word is already laid, so a board of four
        // words can fill at most three regions.
        if (regionCells.size() + 1 > board.words.size()) continue;
        std::vector<std::int32_t> regions;
        std::vector<std::int32_t> regionSizes;
        RegionAnalysis::Assignments assignments;
        for (const auto& [region, cells] : regionCells) {
            regions.push_back(region);
            regionSizes.push_back(static_cast<std::int32_t>(cells.size()));
            assignments.emplace_back(region, std::vector<std::int32_t>{});
        }
        std::vector<std::int32_t> wordIndexes;
        std::vector<std::int32_t> wordLengths;
        // Starts at 1 to pass over the word already laid; the indexes refer to `words`, where
        // `LayRegions` looks them up.
        for (std::size_t i = 1; i < words.size(); ++i) {
            wordIndexes.push_back(static_cast<std::int32_t>(i));
            wordLengths.push_back(static_cast<std::int32_t>(words[i].size()));
        }
        if (!RegionAnalysis::TryFitWordsIntoRegions(regionSizes, wordLengths, regions, wordIndexes, assignments)) {
            continue;
        }
        // A copy's tiles replace the board's for this attempt; with no crossroad the board is its own
        // (only) combination and keeps its tiles.
        const bool own = combination.board == &board;
        std::vector<WordBoard::WordTile> remembered;
        if (!own) {
            remembered = std::move(board.wordTiles);
            // This empties the combination's own board, so its regions had to be read before this
            // point.
            board.wordTiles = std::move(combination.board->wordTiles);
        }
        if (LayRegions(board, regionCells, assignments, words)) return true;
        // On success the new tiles stay. On failure the old ones return, and if the board is its
        // own combination, `LayRegions` has already taken its letters off.
        if (!own) board.wordTiles = std::move(remembered);
    }
    return false;
}

// Lays each region's words inside that region's cells only. With the words CAT, DOG and SUN, a
// region given 1 and 2 searches for DOG, then SUN. Each region must have at least one word, since
// `Place` reads the first without checking.
bool LetterPlacer::LayRegions(WordBoard& board,
                              const std::vector<std::pair<std::int32_t, std::vector<std::int32_t>>>& regionCells,
                              const std::vector<std::pair<std::int32_t, std::vector<std::int32_t>>>& assignments,
                              const std::vector<std::u16string>& words) {
    for (std::size_t k = 0; k < assignments.size(); ++k) {
        const auto& [region, wordList] = assignments[k];
        std::vector<std::u16string> regionWords;
        for (std::int32_t i : wordList) regionWords.push_back(words[static_cast<std::size_t>(i)]);
        // The result is used without a check for the end: both lists are built from the same
        // regions in `FillRestOfWords`.
        const auto cells = std::find_if(regionCells.begin(), regionCells.end(),
                                        [r = region](const auto& entry) { return entry.first == r; });
        if (PlaceLetters(board, cells->second, regionWords, 0, -1)) continue;
        // Take the letters of the regions laid before this one off again, so that a failed attempt
        // leaves the board as it found it even when the combination is the board itself.
        for (std::size_t laid = 0; laid < k; ++laid) {
            // Region `k` itself is left out because its failed search has already removed its own
            // letters.
            const std::int32_t laidRegion = assignments[laid].first;
            const auto laidCells = std::find_if(regionCells.begin(), regionCells.end(),
                                                [laidRegion](const auto& entry) { return entry.first == laidRegion; });
            for (std::int32_t cell : laidCells->second) Tile(board, cell).hasLetter = false;
        }
        return false;
    }
    return true;
}

}  // namespace Tollgrove::WordGame
