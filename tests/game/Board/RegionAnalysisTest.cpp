/*
 * Checks how the empty cells of a word board are split into numbered regions, how regions touching
 * at a corner are joined, and how words are shared out among regions by length. The board tests
 * draw a picture, flood it with FillRegions and compare the numbers as digit rows or as a map from
 * region to cells. Merging and crossroad combinations work on those numbers, so the fill has to
 * come first. The fitting tests need no board, just parallel vectors of sizes and ids.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "BoardPicture.h"
#include "game/Board/RegionAnalysis.h"

using namespace Tollgrove::WordGame;
using Testing::Picture;
using Testing::RegionRows;

namespace {
// Letter cells are listed too; FillRegions leaves them at region 0, so callers need not filter.
std::vector<std::int32_t> AllCells(const WordBoard& board) {
    std::vector<std::int32_t> cells;
    for (std::int32_t i = 0; i < board.size * board.size; ++i) cells.push_back(i);
    return cells;
}
}  // namespace

// Regions grow across sides only: cells 5 and 10 touch at a corner, yet get 1 and 2 in the first
// case. The order of the valid list does not matter: for {12, 3} cell 3 is still numbered first,
// and cells 0, 1 and 5 stay at 0 because no valid cell reaches them.
TEST(RegionAnalysisTest, NumberingFollowsLowestValidCell) {
    const std::vector<std::string> picture = {"..#.", "#.#.", "##..", ".#.."};
    struct Case {
        std::vector<std::int32_t> valid;
        std::vector<std::string> regions;
    };
    const Case cases[] = {
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, {"1102", "0102", "0022", "3022"}},
        {{12, 3}, {"0001", "0001", "0011", "2011"}},
        // The fill follows empty cells beyond the valid ones.
        {{7}, {"0001", "0001", "0011", "0011"}},
        {{}, {"0000", "0000", "0000", "0000"}},
    };
    for (const Case& c : cases) {
        WordBoard board = Picture(picture);
        RegionAnalysis::FillRegions(board, c.valid);
        EXPECT_EQ(RegionRows(board), c.regions);
    }
    WordBoard board = Picture(picture);
    RegionAnalysis::FillRegions(board, AllCells(board));
    const RegionAnalysis::RegionMap map = RegionAnalysis::GetRegionIndexes(board);
    const RegionAnalysis::RegionMap expected = {{1, {0, 1, 5}}, {2, {3, 7, 10, 11, 14, 15}}, {3, {12}}};
    EXPECT_EQ(map, expected);
    // Set by hand so that the reset has a lock to clear as well as the numbers.
    board.wordTiles[0].regionLocked = true;
    RegionAnalysis::ResetRegions(board);
    EXPECT_EQ(RegionRows(board), (std::vector<std::string>{"0000", "0000", "0000", "0000"}));
    EXPECT_FALSE(board.wordTiles[0].regionLocked);
}

// Joined regions end under a single number. In the first case cells 6 and 12 start as 1 and 2 and
// both end as 1; in the last, cells 0, 6 and 12 start as 1, 2 and 3 and all take the middle cell's
// 2.
TEST(RegionAnalysisTest, MergingAtACorner) {
    struct Case {
        std::vector<std::string> picture;
        std::vector<std::string> merged;
    };
    const Case cases[] = {
        {{"#####", "#.###", "##.##", "#####", "#####"}, {"00000", "01000", "00100", "00000", "00000"}},
        // Only one of the two cells is interior: still joined (into the interior cell's region).
        {{".####", "#.###", "#####", "#####", "#####"}, {"20000", "02000", "00000", "00000", "00000"}},
        // No interior cell on a 2 x 2 board: left apart.
        {{"#.", ".#"}, {"01", "20"}},
        // A chain of corner joins through a middle cell.
        {{".####", "#.###", "##.##", "#####", "#####"}, {"20000", "02000", "00200", "00000", "00000"}},
    };
    for (const Case& c : cases) {
        WordBoard board = Picture(c.picture);
        RegionAnalysis::FillRegions(board, AllCells(board));
        RegionAnalysis::MergeRegions(board);
        EXPECT_EQ(RegionRows(board), c.merged) << c.picture[0];
        EXPECT_EQ(RegionAnalysis::GetAnyCrossroad(board), -1);
    }
}

TEST(RegionAnalysisTest, CrossroadCombinations) {
    struct Case {
        const char* name;
        std::vector<std::string> picture;
        std::int32_t crossroad;
        std::vector<RegionAnalysis::RegionMap> combinations;
    };
    // In the first picture cells 0, 2, 6 and 10 are filled as regions 1 to 4. Cell 6 can then join
    // 0 with 2, 0 with 10, or 2 with 10, and its own number 3 disappears. In the second, cells 5
    // and 6 share region 2; pairing the corners 2 and 12 takes cell 6 out of it and leaves 5
    // alone. The maps are compared by position, so their order counts.
    const Case cases[] = {
        {"three corner regions",
         {".#.##", "#.###", ".####", "#####", "#####"},
         6,
         {{{1, {0, 2, 6}}, {4, {10}}}, {{1, {0, 6, 10}}, {2, {2}}}, {{1, {0}}, {2, {2, 6, 10}}}}},
        {"two corner regions and a side neighbour",
         {"##.##", "..###", "##.##", "#####", "#####"},
         6,
         {{{1, {2, 6, 12}}, {2, {5}}}, {{2, {2, 5, 6}}, {3, {12}}}, {{1, {2}}, {2, {5, 6, 12}}}}},
    };
    for (const Case& c : cases) {
        WordBoard board = Picture(c.picture);
        RegionAnalysis::FillRegions(board, AllCells(board));
        RegionAnalysis::MergeRegions(board);
        EXPECT_TRUE(RegionAnalysis::IsCrossroad(board, c.crossroad)) << c.name;
        EXPECT_EQ(RegionAnalysis::GetAnyCrossroad(board), c.crossroad) << c.name;
        const std::vector<WordBoard::WordTile> before = board.wordTiles;
        std::vector<RegionAnalysis::Combination> combinations = RegionAnalysis::GetAllBoardRegionCombinations(board);
        ASSERT_EQ(combinations.size(), c.combinations.size()) << c.name;
        for (std::size_t k = 0; k < combinations.size(); ++k) {
            // Each copy belongs to its combination, and the board pointer is good only while owned
            // lives.
            EXPECT_NE(combinations[k].board, &board) << c.name;
            EXPECT_EQ(combinations[k].owned.get(), combinations[k].board) << c.name;
            EXPECT_EQ(RegionAnalysis::GetRegionIndexes(*combinations[k].board), c.combinations[k])
                << c.name << " " << k;
        }
        // The copies were made before any change: the board itself keeps its regions.
        for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(board.wordTiles[i].region, before[i].region);
    }
}

// With nothing to choose, no copy is made: board points at the caller's object and owned stays
// null, so the input must outlive the combination.
TEST(RegionAnalysisTest, WithoutCrossroadTheBoardIsItsOwnCombination) {
    WordBoard board = Picture({"..", ".#"});
    RegionAnalysis::FillRegions(board, AllCells(board));
    std::vector<RegionAnalysis::Combination> combinations = RegionAnalysis::GetAllBoardRegionCombinations(board);
    ASSERT_EQ(combinations.size(), 1u);
    EXPECT_EQ(combinations[0].board, &board);
    EXPECT_EQ(combinations[0].owned, nullptr);
}

// An aborted search must not wait for a long enumeration of crossroads: with the stop set, none is made.
TEST(RegionAnalysisTest, AStopRequestEndsTheCombinationsAtOnce) {
    WordBoard board = Picture({".#.##", "#.###", ".####", "#####", "#####"});
    RegionAnalysis::FillRegions(board, AllCells(board));
    std::atomic<bool> stop{false};
    // An unset flag must not change the count, so the empty result below comes from its value and
    // not from passing a pointer.
    EXPECT_EQ(RegionAnalysis::GetAllBoardRegionCombinations(board, &stop).size(), 3u);
    stop = true;
    EXPECT_TRUE(RegionAnalysis::GetAllBoardRegionCombinations(board, &stop).empty());
}

// Each region must be filled exactly and each word used once. For sizes {3, 5} and lengths {3, 2,
// 3}, the last region goes first: word 1 leaves 5 - 3 = 2, word 2 fills that, and word 3 is left
// for region 1. The word placed later is listed first, hence {2, 1}.
TEST(RegionAnalysisTest, FittingWordsIntoRegions) {
    struct Case {
        std::vector<std::int32_t> regionSizes;
        std::vector<std::int32_t> wordSizes;
        bool fits;
        RegionAnalysis::Assignments assignments;  // regions 1, 2, ... in order; word indexes 1, 2, ...
    };
    const Case cases[] = {
        {{3, 5}, {3, 2, 3}, true, {{1, {3}}, {2, {2, 1}}}},
        {{4}, {2, 2}, true, {{1, {2, 1}}}},
        {{3}, {2, 2}, false, {{1, {}}}},
        {{}, {}, true, {}},
        {{}, {2}, false, {}},
        {{2}, {}, false, {{1, {}}}},
        {{2, 3}, {3, 3}, false, {{1, {}}, {2, {}}}},
        {{1, 1, 2}, {2, 1, 1}, true, {{1, {3}}, {2, {2}}, {3, {1}}}},
    };
    for (const Case& c : cases) {
        // The fit changes its arguments in place, so it gets copies and the case keeps the
        // originals for comparison.
        std::vector<std::int32_t> regionSizes = c.regionSizes;
        std::vector<std::int32_t> wordSizes = c.wordSizes;
        std::vector<std::int32_t> regions;
        std::vector<std::int32_t> wordIndexes;
        RegionAnalysis::Assignments assignments;
        for (std::size_t k = 0; k < regionSizes.size(); ++k) {
            regions.push_back(static_cast<std::int32_t>(k + 1));
            assignments.emplace_back(static_cast<std::int32_t>(k + 1), std::vector<std::int32_t>{});
        }
        for (std::size_t k = 0; k < wordSizes.size(); ++k) wordIndexes.push_back(static_cast<std::int32_t>(k + 1));
        const std::vector<std::int32_t> regionsBefore = regions;
        const std::vector<std::int32_t> indexesBefore = wordIndexes;
        const bool fits =
            RegionAnalysis::TryFitWordsIntoRegions(regionSizes, wordSizes, regions, wordIndexes, assignments);
        EXPECT_EQ(fits, c.fits);
        EXPECT_EQ(assignments, c.assignments);
        // A failed fit has to put back everything it took, in the same order. After a success the
        // vectors are used up, so there is nothing to compare.
        if (!fits) {
            EXPECT_EQ(regionSizes, c.regionSizes);
            EXPECT_EQ(wordSizes, c.wordSizes);
            EXPECT_EQ(regions, regionsBefore);
            EXPECT_EQ(wordIndexes, indexesBefore);
        }
    }
}

namespace {

// The fitting without its shortcut for lengths that already failed: every word tried at every step.
bool FitEveryOrder(std::vector<std::int32_t>& sizes, std::vector<std::int32_t>& lengths,
                   std::vector<std::int32_t>& regions, std::vector<std::int32_t>& indexes,
                   RegionAnalysis::Assignments& assignments) {
    // With the regions full, a single word left over still makes this branch a failure.
    if (sizes.empty()) return lengths.empty();
    const std::int32_t s = sizes.back();
    const std::int32_t region = regions.back();
    for (std::size_t k = 0; k < lengths.size(); ++k) {
        if (lengths[k] > s) continue;
        const std::int32_t w = indexes[k];
        const std::int32_t n = lengths[k];
        sizes.back() -= n;
        // A full region is removed at once so that the next level moves on to the one before it; a
        // 0 left at the back would accept no word, since lengths are at least 1.
        const bool filled = sizes.back() == 0;
        if (filled) {
            sizes.pop_back();
            regions.pop_back();
        }
        lengths.erase(lengths.begin() + static_cast<std::ptrdiff_t>(k));
        indexes.erase(indexes.begin() + static_cast<std::ptrdiff_t>(k));
        if (FitEveryOrder(sizes, lengths, regions, indexes, assignments)) {
            // Recorded only after the deeper levels succeed, so a failed branch has no assignment
            // to undo.
            for (auto& entry : assignments) {
                if (entry.first == region) entry.second.push_back(w);
            }
            return true;
        }
        // Goes back to position k, so the loop continues with the next word and the caller's order
        // is kept.
        lengths.insert(lengths.begin() + static_cast<std::ptrdiff_t>(k), n);
        indexes.insert(indexes.begin() + static_cast<std::ptrdiff_t>(k), w);
        if (filled) {
            // The removed region returns as 0 and gets n back below: a region with 2 cells left,
            // filled by a word of 2, goes from 0 to 2 again.
            sizes.push_back(0);
            regions.push_back(region);
        }
        sizes.back() += n;
    }
    return false;
}

}  // namespace

TEST(RegionAnalysisTest, FittingFindsTheSameFirstFitAsTryingEveryOrder) {
    // Small random cases, many with repeated lengths: the result and the assignment must not change.
    Tollgrove::WordGame::SeededRandom random(99);
    int fits = 0;
    for (int round = 0; round < 3000; ++round) {
        // One to three regions of 1 to 8 cells, and one to six words of 1 to 4 letters. With five
        // or six words some length must repeat, which is the case the shortcut affects.
        std::vector<std::int32_t> sizes(static_cast<std::size_t>(1 + random.Next(3)));
        std::vector<std::int32_t> lengths(static_cast<std::size_t>(1 + random.Next(6)));
        for (auto& size : sizes) size = 1 + random.Next(8);
        for (auto& length : lengths) length = 1 + random.Next(4);
        std::vector<std::int32_t> regions;
        std::vector<std::int32_t> indexes;
        RegionAnalysis::Assignments assignments;
        for (std::size_t k = 0; k < sizes.size(); ++k) {
            regions.push_back(static_cast<std::int32_t>(k + 1));
            assignments.emplace_back(static_cast<std::int32_t>(k + 1), std::vector<std::int32_t>{});
        }
        for (std::size_t k = 0; k < lengths.size(); ++k) indexes.push_back(static_cast<std::int32_t>(k + 1));
        auto sizes2 = sizes, lengths2 = lengths, regions2 = regions, indexes2 = indexes;
        auto assignments2 = assignments;
        const bool fast = RegionAnalysis::TryFitWordsIntoRegions(sizes, lengths, regions, indexes, assignments);
        const bool slow = FitEveryOrder(sizes2, lengths2, regions2, indexes2, assignments2);
        ASSERT_EQ(fast, slow) << "round " << round;
        // Several fits can exist, so equal assignments are needed to show that both searches
        // settle on the same one.
        ASSERT_EQ(assignments, assignments2) << "round " << round;
        ASSERT_EQ(sizes, sizes2);
        ASSERT_EQ(lengths, lengths2);
        fits += fast ? 1 : 0;
    }
    EXPECT_GT(fits, 100);  // the cases are not all failures
}
