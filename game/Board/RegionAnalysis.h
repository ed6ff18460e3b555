#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "game/Board/WordBoard.h"

namespace Tollgrove::WordGame {

/// Splits the empty cells of a board (used, no letter) into regions, joins regions that touch only at a
/// corner, enumerates the alternative joinings at crossroads, and fits words to regions. No randomness:
/// for a given board every result is fixed. Writes only `region` and `regionLocked` of the tiles.
class RegionAnalysis {
public:
    /// Region number -> its cells in ascending order; regions in the order of their lowest cell.
    using RegionMap = std::vector<std::pair<std::int32_t, std::vector<std::int32_t>>>;

    /// One way of settling the crossroads: either the analysed board itself (`owned` empty) or a copy.
    struct Combination {
        WordBoard* board = nullptr;
        std::unique_ptr<WordBoard> owned;
    };

    static void ResetRegions(WordBoard& board);
    static void FillRegions(WordBoard& board, const std::vector<std::int32_t>& validIndexes);
    static bool IsUnassignedRegion(const WordBoard& board, std::int32_t index);
    static void FillRegion(WordBoard& board, std::int32_t index, std::int32_t region);
    static RegionMap GetRegionIndexes(const WordBoard& board);
    static std::vector<std::int32_t> GetCornerRegionIndexes(const WordBoard& board, std::int32_t index);
    static bool IsCrossroad(const WordBoard& board, std::int32_t index);
    static std::int32_t GetAnyCrossroad(const WordBoard& board);
    static void MergeRegions(WordBoard& board);
    static void MergeRegion(WordBoard& board, std::int32_t index);
    static void ConvertRegion(WordBoard& board, std::int32_t fromRegion, std::int32_t toRegion);
    static void ConvertRegionForCrossroad(WordBoard& board, std::int32_t fromRegion, std::int32_t toRegion);
    /// Merges `board` in place, then one combination per way of settling every crossroad; just `board`
    /// itself when there is no crossroad. When `stopRequested` turns true the enumeration ends early with
    /// what it has (the aborted search reads none of it).
    static std::vector<Combination> GetAllBoardRegionCombinations(WordBoard& board,
                                                                  const std::atomic<bool>* stopRequested = nullptr);

    /// Region number -> indexes of the words assigned to it, in region order.
    using Assignments = std::vector<std::pair<std::int32_t, std::vector<std::int32_t>>>;
    /// Fills the last region first; on success each region's list holds its words in the reverse of the
    /// order chosen. Every argument is back as it was when this returns false.
    static bool TryFitWordsIntoRegions(std::vector<std::int32_t>& regionSizes, std::vector<std::int32_t>& wordSizes,
                                       std::vector<std::int32_t>& regions, std::vector<std::int32_t>& wordIndexes,
                                       Assignments& wordRegionAssignments);

private:
    /// Up to four corner cells; the allocation-free form behind `GetCornerRegionIndexes`, which the
    /// crossroad and merge tests call very often.
    struct Corners {
        std::int32_t cells[4];
        std::size_t count = 0;
    };
    static Corners CornerRegions(const WordBoard& board, std::int32_t index);
    static bool IsInterior(const WordBoard& board, std::int32_t index);
    static bool HasSideNeighbourInRegion(const WordBoard& board, std::int32_t index, std::int32_t region);
    static void AppendCombinations(std::vector<Combination>& out, std::unique_ptr<WordBoard> copy,
                                   const std::atomic<bool>* stopRequested);
};

}  // namespace Tollgrove::WordGame
