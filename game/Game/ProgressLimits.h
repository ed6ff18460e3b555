#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/Clock.h"
#include "engine/platform/FileStore.h"

namespace Tollgrove::WordGame {

/// The bounds of the player's progress, shared by the save's reader and writer and by the level flow,
/// so that the game never writes a save its own reader refuses and no counter overflows.
class ProgressLimits {
public:
    /// The largest save the reader takes, and so the largest the writer writes. A player who finished or
    /// started every level of a catalogue of 1,500 levels saves well under 2 MB.
    static constexpr std::size_t kMaxSaveBytes = Engine::FileStore::kMaxFileBytes;
    /// Hints saturate here; a hint earned beyond it is not counted.
    static constexpr std::int32_t kMaxHints = 999;
    /// The completion count-down towards an advertisement stops falling here.
    static constexpr std::int32_t kMinLevelsBeforeAd = -99;
    /// The dates the save's "yyyyMMdd" can hold.
    static constexpr Engine::LocalDateTime kEarliestDate{1, 1, 1, 0, 0, 0, 0};
    static constexpr Engine::LocalDateTime kLatestDate{9999, 12, 31, 0, 0, 0, 0};

    /// `hints` plus one, no more than `kMaxHints`.
    static std::int32_t AddHint(std::int32_t hints);
    /// Hints as read or configured, within 0 to `kMaxHints`.
    static std::int32_t ClampHints(std::int32_t hints);
    /// The count-down after one more completion, no lower than `kMinLevelsBeforeAd`.
    static std::int32_t CountCompletion(std::int32_t levelsBeforeAd);
    /// A count-down as read, no lower than `kMinLevelsBeforeAd`.
    static std::int32_t ClampLevelsBeforeAd(std::int32_t levelsBeforeAd);
    /// The date within `kEarliestDate` to `kLatestDate`.
    static Engine::LocalDateTime ClampDate(const Engine::LocalDateTime& date);
};

}  // namespace Tollgrove::WordGame
