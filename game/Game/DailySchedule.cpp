#include "game/Game/DailySchedule.h"

#include <algorithm>
#include <cstdio>
#include <random>

namespace Tollgrove::WordGame {

namespace {
std::mt19937& Draws() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}
}  // namespace

Engine::LocalDateTime DailySchedule::NextMidnight(const Engine::LocalDateTime& now) { return now.Date().AddDays(1); }

Engine::LocalDateTime DailySchedule::LockEnd(const Engine::LocalDateTime& lockedUntil,
                                             const Engine::LocalDateTime& now) {
    return std::min(lockedUntil, NextMidnight(now));
}

bool DailySchedule::IsLocked(const Engine::LocalDateTime& lockedUntil, const Engine::LocalDateTime& now) {
    return now < LockEnd(lockedUntil, now);
}

std::int64_t DailySchedule::RemainingMilliseconds(const Engine::LocalDateTime& lockedUntil,
                                                  const Engine::LocalDateTime& now) {
    const std::int64_t left = LockEnd(lockedUntil, now).TotalMilliseconds() - now.TotalMilliseconds();
    return std::clamp<std::int64_t>(left, 0, kDayMilliseconds);
}

std::string DailySchedule::FormatCountdown(std::int64_t milliseconds) {
    const std::int64_t seconds = std::max<std::int64_t>(milliseconds, 0) / 1000;
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

std::int32_t DailySchedule::DrawPuzzle(std::int32_t count) {
    if (count < 1) return 0;
    return std::uniform_int_distribution<std::int32_t>(0, count - 1)(Draws());
}

void DailySchedule::SeedDraws(std::uint32_t seed) { Draws().seed(seed); }

}  // namespace Tollgrove::WordGame
