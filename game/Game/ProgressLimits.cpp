/*
 * Saturating steps and clamps that hold the hints, the count-down and the dates of a save within
 * fixed bounds.
 */
#include "game/Game/ProgressLimits.h"

#include <algorithm>

namespace Tollgrove::WordGame {

std::int32_t ProgressLimits::AddHint(std::int32_t hints) { return hints >= kMaxHints ? kMaxHints : hints + 1; }

std::int32_t ProgressLimits::ClampHints(std::int32_t hints) { return std::clamp(hints, 0, kMaxHints); }

std::int32_t ProgressLimits::CountCompletion(std::int32_t levelsBeforeAd) {
    // Tests before it subtracts, so even the lowest 32-bit value cannot overflow: it gives -99.
    return levelsBeforeAd <= kMinLevelsBeforeAd ? kMinLevelsBeforeAd : levelsBeforeAd - 1;
}

std::int32_t ProgressLimits::ClampLevelsBeforeAd(std::int32_t levelsBeforeAd) {
    return std::max(levelsBeforeAd, kMinLevelsBeforeAd);
}

Engine::LocalDateTime ProgressLimits::ClampDate(const Engine::LocalDateTime& date) {
    if (date < kEarliestDate) return kEarliestDate;
    if (date.Date() > kLatestDate) return kLatestDate;
    return date;
}

}  // namespace Tollgrove::WordGame
