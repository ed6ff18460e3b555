/*
 * Pins the output of the seeded generator to fixed tables, so that a seed keeps giving the same
 * numbers. Each table row starts a new generator, because every draw moves the state on. A final
 * long run compares two generators step by step and checks the ranges.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "game/Board/SeededRandom.h"

using Tollgrove::WordGame::SeededRandom;

namespace {

// Values from seeded_random_reference.py (an independent model of the same steps).
struct RawCase {
    std::int32_t seed;
    std::array<std::int32_t, 5> raw;
};
// The sign of a seed is dropped, so 5 and -5 agree. The lowest int has no positive counterpart and
// behaves like 2147483647.
constexpr RawCase kRawCases[] = {
    {0, {1559595546, 1755192844, 1649316166, 1198642031, 442452829}},
    {1, {534011718, 237820880, 1002897798, 1657007234, 1412011072}},
    {5, {726643700, 610783965, 564707973, 1342984399, 995276750}},
    {-5, {726643700, 610783965, 564707973, 1342984399, 995276750}},
    {42, {1434747710, 302596119, 269548474, 1122627734, 361709742}},
    {123456789, {1091672793, 381850644, 1335622286, 865414785, 1968738143}},
    {-987654321, {1470860952, 734427685, 1911934402, 510627243, 2051406705}},
    {2147483647, {1559595546, 1755192844, 1649316172, 1198642031, 442452829}},
    {-2147483647 - 1, {1559595546, 1755192844, 1649316172, 1198642031, 442452829}},
};

// The order matters: a draw depends on how many came before it.
constexpr std::array<std::int32_t, 8> kBounds = {1, 2, 3, 7, 10, 64, 1000, 2147483647};
struct BoundedCase {
    std::int32_t seed;
    std::array<std::int32_t, 8> draws;  // Next(kBounds[k]) in turn
};
// Draws match a raw value scaled to the bound, not a remainder: for seed 0 the second raw value,
// 1755192844, is about 0.817 of 2147483647, and times 2 that gives 1, though the number is even.
constexpr BoundedCase kBoundedCases[] = {
    {0, {0, 1, 2, 3, 2, 35, 906, 949569752}},
    {1, {0, 0, 1, 5, 6, 27, 354, 2026928803}},
    {5, {0, 0, 0, 4, 4, 59, 146, 2041397713}},
    {-5, {0, 0, 0, 4, 4, 59, 146, 2041397713}},
    {42, {0, 0, 0, 3, 1, 16, 724, 1101493307}},
    {123456789, {0, 0, 1, 2, 9, 43, 80, 1943666776}},
    {-987654321, {0, 0, 2, 1, 9, 28, 332, 1418708227}},
    {2147483647, {0, 1, 2, 3, 2, 35, 906, 949569752}},
    {-2147483647 - 1, {0, 1, 2, 3, 2, 35, 906, 949569752}},
};

}  // namespace

TEST(SeededRandomTest, RawSequenceMatchesReference) {
    for (const RawCase& c : kRawCases) {
        SeededRandom random(c.seed);
        for (std::size_t k = 0; k < c.raw.size(); ++k) {
            EXPECT_EQ(random.NextRaw(), c.raw[k]) << "seed " << c.seed << " value " << k;
        }
    }
}

TEST(SeededRandomTest, BoundedDrawsMatchReference) {
    for (const BoundedCase& c : kBoundedCases) {
        SeededRandom random(c.seed);
        for (std::size_t k = 0; k < kBounds.size(); ++k) {
            EXPECT_EQ(random.Next(kBounds[k]), c.draws[k]) << "seed " << c.seed << " bound " << kBounds[k];
        }
    }
}

TEST(SeededRandomTest, LongRunStaysInRangeAndRepeats) {
    // The table wraps its indexes every 55 draws; run well past that and compare two generators.
    SeededRandom a(-77);
    // Opposite seeds must stay in step, which holds only while both generators get the same calls.
    SeededRandom b(77);
    for (int k = 0; k < 5000; ++k) {
        const std::int32_t x = a.Next(9);
        ASSERT_EQ(x, b.Next(9));
        ASSERT_GE(x, 0);
        ASSERT_LT(x, 9);
        const std::int32_t raw = a.NextRaw();
        ASSERT_EQ(raw, b.NextRaw());
        ASSERT_GE(raw, 0);
        ASSERT_LT(raw, 2147483647);
    }
}
