#include "game/Board/SeededRandom.h"

#include <cstdlib>
#include <limits>

namespace Tollgrove::WordGame {

namespace {
constexpr std::int32_t kModulus = 2147483647;
constexpr std::int32_t kSeedConstant = 161803398;

// The table holds signed 32-bit entries and its arithmetic wraps like them: with a seed of magnitude
// above the seed constant the first entry is negative and a subtraction can leave the 32-bit range.
std::int32_t Subtract(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
}  // namespace

SeededRandom::SeededRandom(std::int32_t seed) {
    // |INT32_MIN| does not fit in 32 bits; the modulus stands in for it.
    const std::int32_t a = seed == std::numeric_limits<std::int32_t>::min() ? kModulus : std::abs(seed);
    std::int32_t mj = Subtract(kSeedConstant, a);
    table_[55] = mj;
    std::int32_t mk = 1;
    for (int k = 1; k < 55; ++k) {
        const int p = (21 * k) % 55;
        table_[p] = mk;
        mk = Subtract(mj, mk);
        if (mk < 0) mk += kModulus;
        mj = table_[p];
    }
    for (int round = 0; round < 4; ++round) {
        for (int k = 1; k < 56; ++k) {
            table_[k] = Subtract(table_[k], table_[1 + (k + 30) % 55]);
            if (table_[k] < 0) table_[k] += kModulus;
        }
    }
    i_ = 0;
    j_ = 21;
}

std::int32_t SeededRandom::NextRaw() {
    if (++i_ >= 56) i_ = 1;
    if (++j_ >= 56) j_ = 1;
    std::int32_t v = Subtract(table_[i_], table_[j_]);
    if (v == kModulus) v = kModulus - 1;
    if (v < 0) v += kModulus;
    table_[i_] = v;
    return v;
}

std::int32_t SeededRandom::Next(std::int32_t n) {
    const double sample = NextRaw() * (1.0 / kModulus);
    return static_cast<std::int32_t>(sample * n);
}

}  // namespace Tollgrove::WordGame
