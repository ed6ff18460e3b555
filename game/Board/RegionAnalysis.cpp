/*
 * Numbers the connected empty cells of a board, joins the resulting regions where they touch
 * diagonally, and matches word lengths to region sizes. The region number on each tile is the
 * shared state: 0 means no region, and the joining steps rewrite it in place. Joining settles the
 * cases with one outcome; where a cell could link several regions in different ways, the
 * enumeration branches into board copies and repeats the joining on each. The locked flag marks
 * regions such a branch has decided, so that later joins leave them alone.
 */
#include "game/Board/RegionAnalysis.h"

#include <algorithm>

namespace Tollgrove::WordGame {

namespace {

std::int32_t CellCount(const WordBoard& board) { return board.size * board.size; }

}  // namespace

// Filling starts only from cells whose region is 0, so numbers left from an earlier fill would
// keep their cells out of the next one.
void RegionAnalysis::ResetRegions(WordBoard& board) {
    for (WordBoard::WordTile& tile : board.wordTiles) {
        tile.region = 0;
        tile.regionLocked = false;
    }
}

// Numbers start at 1 because 0 means unassigned, and one is used up only when a fill really
// starts. Indexes outside the board are skipped, and a repeated index finds its cell already
// numbered.
void RegionAnalysis::FillRegions(WordBoard& board, const std::vector<std::int32_t>& validIndexes) {
    std::int32_t next = 1;
    // The generator's lists are ascending (all cells, or a region's cells), so walking the list is
    // walking the cells in index order; other lists go through a membership mask.
    if (std::is_sorted(validIndexes.begin(), validIndexes.end())) {
        for (std::int32_t i : validIndexes) {
            if (i >= 0 && i < CellCount(board) && IsUnassignedRegion(board, i)) FillRegion(board, i, next++);
        }
        return;
    }
    // The mask drops the list's order, so numbering still follows the cells: for {7, 2} the region
    // holding cell 2 becomes 1.
    std::vector<bool> valid(static_cast<std::size_t>(CellCount(board)), false);
    for (std::int32_t i : validIndexes) {
        if (i >= 0 && i < CellCount(board)) valid[static_cast<std::size_t>(i)] = true;
    }
    for (std::int32_t i = 0; i < CellCount(board); ++i) {
        if (valid[static_cast<std::size_t>(i)] && IsUnassignedRegion(board, i)) FillRegion(board, i, next++);
    }
}

bool RegionAnalysis::IsUnassignedRegion(const WordBoard& board, std::int32_t index) {
    const WordBoard::WordTile& tile = Tile(board, index);
    return tile.used && !tile.hasLetter && tile.region == 0;
}

// Recursive flood fill. The number is written before the neighbours are visited, which stops them
// from coming back to this cell, so `region` must not be 0. The depth can reach the number of
// cells in the region.
void RegionAnalysis::FillRegion(WordBoard& board, std::int32_t index, std::int32_t region) {
    Tile(board, index).region = region;
    const std::int32_t size = board.size;
    const std::int32_t row = index / size;
    const std::int32_t column = index % size;
    // Above, below, left, right; the fill follows empty cells wherever they lead.
    if (row > 0 && IsUnassignedRegion(board, index - size)) FillRegion(board, index - size, region);
    if (row < size - 1 && IsUnassignedRegion(board, index + size)) FillRegion(board, index + size, region);
    // The column tests keep the fill from wrapping between rows: at size 4, cell 4 minus 1 is cell
    // 3, the far end of the row above.
    if (column > 0 && IsUnassignedRegion(board, index - 1)) FillRegion(board, index - 1, region);
    if (column < size - 1 && IsUnassignedRegion(board, index + 1)) FillRegion(board, index + 1, region);
}

RegionAnalysis::RegionMap RegionAnalysis::GetRegionIndexes(const WordBoard& board) {
    // Region numbers are small positive integers (at most one per cell), so the map is indexed by
    // number; a first pass sizes every list so the second fills them without regrowing.
    const std::int32_t cells = CellCount(board);
    // `slot` maps a region number to its place in the result, -1 while unseen. Joining leaves gaps
    // in the numbers, so they cannot serve as places themselves: cells numbered 3, 3, 1 give
    // region 3 place 0 and region 1 place 1.
    std::vector<std::int32_t> slot(static_cast<std::size_t>(cells) + 1, -1);
    std::vector<std::int32_t> counts;
    for (std::int32_t i = 0; i < cells; ++i) {
        const std::int32_t r = Tile(board, i).region;
        if (r <= 0) continue;
        if (static_cast<std::size_t>(r) >= slot.size()) slot.resize(static_cast<std::size_t>(r) + 1, -1);
        std::int32_t& at = slot[static_cast<std::size_t>(r)];
        if (at < 0) {
            at = static_cast<std::int32_t>(counts.size());
            counts.push_back(0);
        }
        ++counts[static_cast<std::size_t>(at)];
    }
    RegionMap map(counts.size());
    for (std::size_t k = 0; k < counts.size(); ++k) map[k].second.reserve(static_cast<std::size_t>(counts[k]));
    for (std::int32_t i = 0; i < cells; ++i) {
        const std::int32_t r = Tile(board, i).region;
        if (r <= 0) continue;
        auto& entry = map[static_cast<std::size_t>(slot[static_cast<std::size_t>(r)])];
        entry.first = r;
        entry.second.push_back(i);
    }
    return map;
}

// Guards the neighbour lookups below, which read all four diagonals or sides without range checks
// of their own.
bool RegionAnalysis::IsInterior(const WordBoard& board, std::int32_t index) {
    const std::int32_t row = index / board.size;
    const std::int32_t column = index % board.size;
    return row > 0 && row < board.size - 1 && column > 0 && column < board.size - 1;
}

// Returns one cell for each different unlocked region at the diagonals, the first met from top
// left to bottom right; `index` must be interior. At size 4, cell 5 looks at 0, 2, 8 and 10: with
// regions 2, 3, 2, 0 around a cell of region 1, the result is cells 0 and 2.
RegionAnalysis::Corners RegionAnalysis::CornerRegions(const WordBoard& board, std::int32_t index) {
    const std::int32_t size = board.size;
    const std::int32_t own = Tile(board, index).region;
    const std::int32_t around[4] = {index - size - 1, index - size + 1, index + size - 1, index + size + 1};
    Corners taken;
    for (std::int32_t corner : around) {
        const WordBoard::WordTile& tile = Tile(board, corner);
        if (tile.region == 0 || tile.region == own || tile.regionLocked) continue;
        bool seen = false;
        for (std::size_t k = 0; k < taken.count; ++k) seen = seen || Tile(board, taken.cells[k]).region == tile.region;
        if (!seen) taken.cells[taken.count++] = corner;
    }
    return taken;
}

std::vector<std::int32_t> RegionAnalysis::GetCornerRegionIndexes(const WordBoard& board, std::int32_t index) {
    const Corners corners = CornerRegions(board, index);
    return std::vector<std::int32_t>(corners.cells, corners.cells + corners.count);
}

bool RegionAnalysis::HasSideNeighbourInRegion(const WordBoard& board, std::int32_t index, std::int32_t region) {
    const std::int32_t size = board.size;
    return Tile(board, index - 1).region == region || Tile(board, index + 1).region == region ||
           Tile(board, index + size).region == region || Tile(board, index - size).region == region;
}

// A cell is a crossroad when more parts meet at it than one join can settle: three or more corner
// regions, or two while its own region also continues to a side. Two corners without such a side
// neighbour are not ambiguous, since the cell simply links both.
bool RegionAnalysis::IsCrossroad(const WordBoard& board, std::int32_t index) {
    if (!IsInterior(board, index)) return false;
    const std::int32_t own = Tile(board, index).region;
    if (own == 0) return false;
    const std::size_t corners = CornerRegions(board, index).count;
    if (corners >= 3) return true;
    return corners == 2 && HasSideNeighbourInRegion(board, index, own);
}

// Takes the first crossroad in row order, which fixes the order of the combinations. Boards
// smaller than 3 x 3 have no interior cell and give -1.
std::int32_t RegionAnalysis::GetAnyCrossroad(const WordBoard& board) {
    for (std::int32_t row = 1; row < board.size - 1; ++row) {
        for (std::int32_t column = 1; column < board.size - 1; ++column) {
            const std::int32_t i = row * board.size + column;
            if (IsCrossroad(board, i)) return i;
        }
    }
    return -1;
}

void RegionAnalysis::MergeRegions(WordBoard& board) {
    for (std::int32_t row = 1; row < board.size - 1; ++row) {
        for (std::int32_t column = 1; column < board.size - 1; ++column) MergeRegion(board, row * board.size + column);
    }
}

// Pulls the corner regions into this cell's region when there is just one way to do it. On a 3 x 3
// board with only cells 0, 4 and 8 empty, the fill gives regions 1, 2 and 3, and the call for cell
// 4 turns all three into region 2. Three or more corner regions are left for the combinations.
void RegionAnalysis::MergeRegion(WordBoard& board, std::int32_t index) {
    const std::int32_t r = Tile(board, index).region;
    if (r == 0 || Tile(board, index).regionLocked) return;
    const Corners corners = CornerRegions(board, index);
    const auto blocked = [&](std::int32_t cell) { return IsCrossroad(board, cell) || Tile(board, cell).regionLocked; };
    if (corners.count == 2) {
        // Two corner regions and a side neighbour of our own: a crossroad, settled by the combinations.
        if (HasSideNeighbourInRegion(board, index, r)) return;
        // A blocked first corner does not prevent the second join. The second corner is tested
        // only after the first join, because that join may have changed the regions around it.
        if (!blocked(corners.cells[0])) ConvertRegion(board, Tile(board, corners.cells[0]).region, r);
        if (blocked(corners.cells[1])) return;
        ConvertRegion(board, Tile(board, corners.cells[1]).region, r);
    } else if (corners.count == 1) {
        if (blocked(corners.cells[0])) return;
        ConvertRegion(board, Tile(board, corners.cells[0]).region, r);
    }
}

void RegionAnalysis::ConvertRegion(WordBoard& board, std::int32_t fromRegion, std::int32_t toRegion) {
    // Reachable with equal numbers (the second corner may already have been joined); renumbering a region
    // to itself changes nothing, and merging at its crossroads then finds nothing to merge either.
    if (fromRegion == toRegion) return;
    // Crossroads of the old region are remembered because the join may leave them with a single
    // outcome, and the row-order pass may already be past them. The recursion through
    // `MergeRegion` ends because each real conversion removes one region number.
    std::vector<std::int32_t> crossroads;
    for (std::int32_t i = 0; i < CellCount(board); ++i) {
        if (Tile(board, i).region != fromRegion) continue;
        // Must run before the cell is renumbered, as the test compares the corners and sides with
        // the cell's own region.
        if (IsCrossroad(board, i)) crossroads.push_back(i);
        Tile(board, i).region = toRegion;
    }
    for (std::int32_t cell : crossroads) MergeRegion(board, cell);
}

// Unlike `ConvertRegion`, this does useful work with equal numbers: it locks the region as it
// stands. It triggers no merging; the next enumeration step does that.
void RegionAnalysis::ConvertRegionForCrossroad(WordBoard& board, std::int32_t fromRegion, std::int32_t toRegion) {
    for (WordBoard::WordTile& tile : board.wordTiles) {
        if (tile.region != fromRegion) continue;
        tile.region = toRegion;
        tile.regionLocked = true;
    }
}

void RegionAnalysis::AppendCombinations(std::vector<Combination>& out, std::unique_ptr<WordBoard> copy,
                                        const std::atomic<bool>* stopRequested) {
    // The reference stays valid after `copy` is moved, since only the pointer changes hands and
    // not the board. If the copy still had a crossroad, the results point to deeper copies and
    // this one is freed on return.
    WordBoard& board = *copy;
    std::vector<Combination> inner = GetAllBoardRegionCombinations(board, stopRequested);
    for (Combination& c : inner) {
        // The copy itself comes back when it has no crossroad left; hand over its ownership with it.
        if (c.board == &board) c.owned = std::move(copy);
        out.push_back(std::move(c));
    }
}

// Each branch locks at least one region that was unlocked before, and locked regions no longer
// count as corners, so the recursion ends. A result without an owner points at the caller's board,
// which must outlive it.
std::vector<RegionAnalysis::Combination> RegionAnalysis::GetAllBoardRegionCombinations(
    WordBoard& board, const std::atomic<bool>* stopRequested) {
    std::vector<Combination> result;
    if (stopRequested != nullptr && stopRequested->load(std::memory_order_relaxed)) return result;
    MergeRegions(board);
    const std::int32_t x = GetAnyCrossroad(board);
    if (x == -1) {
        result.push_back(Combination{&board, nullptr});
        return result;
    }
    const std::int32_t c = Tile(board, x).region;
    const std::vector<std::int32_t> corners = GetCornerRegionIndexes(board, x);
    if (corners.size() == 2) {
        const std::int32_t a = Tile(board, corners[0]).region;
        const std::int32_t b = Tile(board, corners[1]).region;
        // Three outcomes: the cell leaves its region to link a and b, or its region c takes a, or
        // c takes b. With cells 0, 4, 5 and 6 empty on a 3 x 3 board and x = 4, the joined groups
        // are {0, 4, 6}, {0, 4, 5} and {4, 5, 6}, each leaving one cell apart.
        std::unique_ptr<WordBoard> copies[3] = {board.Copy(), board.Copy(), board.Copy()};
        Tile(*copies[0], x).region = a;
        Tile(*copies[0], x).regionLocked = true;
        ConvertRegionForCrossroad(*copies[0], a, a);
        ConvertRegionForCrossroad(*copies[0], b, a);
        ConvertRegionForCrossroad(*copies[1], c, c);
        ConvertRegionForCrossroad(*copies[1], a, c);
        ConvertRegionForCrossroad(*copies[2], c, c);
        ConvertRegionForCrossroad(*copies[2], b, c);
        for (auto& copy : copies) AppendCombinations(result, std::move(copy), stopRequested);
        return result;
    }
    // With three or four corner regions, each pair gets a copy in which the cell moves over to
    // link them: three copies for three corners, six for four.
    for (std::size_t p = 0; p < corners.size(); ++p) {
        for (std::size_t q = p + 1; q < corners.size(); ++q) {
            const std::int32_t a = Tile(board, corners[p]).region;
            const std::int32_t b = Tile(board, corners[q]).region;
            std::unique_ptr<WordBoard> copy = board.Copy();
            Tile(*copy, x).region = a;
            Tile(*copy, x).regionLocked = true;
            ConvertRegionForCrossroad(*copy, a, a);
            ConvertRegionForCrossroad(*copy, b, a);
            AppendCombinations(result, std::move(copy), stopRequested);
        }
    }
    return result;
}

// Depth-first search for an exact fill: each region must be used up and each word placed.
// `regionSizes` runs parallel to `regions`, and `wordSizes` to `wordIndexes`. With sizes {4, 6}
// and word lengths {3, 4, 3}, region 6 takes words 0 and 2, then region 4 takes word 1. On success
// these four lists are left empty.
bool RegionAnalysis::TryFitWordsIntoRegions(std::vector<std::int32_t>& regionSizes,
                                            std::vector<std::int32_t>& wordSizes, std::vector<std::int32_t>& regions,
                                            std::vector<std::int32_t>& wordIndexes,
                                            Assignments& wordRegionAssignments) {
    if (regionSizes.empty()) return wordSizes.empty();
    const std::int32_t s = regionSizes.back();
    const std::int32_t region = regions.back();
    // Whether the rest fits depends only on the lengths left, not on which words have them: once a
    // word of some length failed here, another of the same length fails too. Skipping those changes
    // no result (the first fit found is the same) but keeps lists of equal lengths from trying every
    // order of their words.
    std::vector<std::int32_t> failedLengths;
    for (std::size_t k = 0; k < wordSizes.size(); ++k) {
        if (wordSizes[k] > s) continue;
        if (std::find(failedLengths.begin(), failedLengths.end(), wordSizes[k]) != failedLengths.end()) continue;
        const std::int32_t w = wordIndexes[k];
        const std::int32_t n = wordSizes[k];
        regionSizes.back() -= n;
        // Kept for the undo, because once the region is popped `back()` refers to another one.
        const bool filled = regionSizes.back() == 0;
        if (filled) {
            regionSizes.pop_back();
            regions.pop_back();
        }
        wordSizes.erase(wordSizes.begin() + static_cast<std::ptrdiff_t>(k));
        wordIndexes.erase(wordIndexes.begin() + static_cast<std::ptrdiff_t>(k));
        if (TryFitWordsIntoRegions(regionSizes, wordSizes, regions, wordIndexes, wordRegionAssignments)) {
            // Assignments are written only while a successful search unwinds, so failed tries
            // leave nothing to remove. The list must already hold an entry for each region, as
            // none is added here.
            for (auto& entry : wordRegionAssignments) {
                if (entry.first == region) entry.second.push_back(w);
            }
            return true;
        }
        failedLengths.push_back(n);
        wordSizes.insert(wordSizes.begin() + static_cast<std::ptrdiff_t>(k), n);
        wordIndexes.insert(wordIndexes.begin() + static_cast<std::ptrdiff_t>(k), w);
        if (filled) {
            // The 0 is the size at the moment of the pop; adding `n` below then restores it, for
            // example 0 + 4 for a region of 4 filled by one word.
            regionSizes.push_back(0);
            regions.push_back(region);
        }
        regionSizes.back() += n;
    }
    return false;
}

}  // namespace Tollgrove::WordGame
