#pragma once

#include <array>
#include <cstdint>

namespace Tollgrove::WordGame {

/// The seeded pseudo-random generator a board carries: a subtractive generator whose exact sequence the
/// shipped boards depend on. The same seed always gives the same sequence.
class SeededRandom {
public:
    SeededRandom() : SeededRandom(0) {}
    explicit SeededRandom(std::int32_t seed);

    /// A random integer in [0, n) for n >= 1.
    std::int32_t Next(std::int32_t n);
    /// The next raw value in [0, 2147483647).
    std::int32_t NextRaw();

private:
    std::array<std::int32_t, 56> table_{};
    int i_ = 0;
    int j_ = 21;
};

}  // namespace Tollgrove::WordGame
