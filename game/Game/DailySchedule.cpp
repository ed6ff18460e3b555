/*
 * Works out how long the daily puzzle stays locked and which puzzle belongs to a date. The clock
 * is never read here: the caller passes the current time, so equal arguments give equal answers.
 * The lock functions all go through LockEnd and therefore agree on when the lock ends, and the
 * choice of puzzle rests on DayNumber.
 */
#include "game/Game/DailySchedule.h"

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

#include "game/Board/SeededRandom.h"

namespace Tollgrove::WordGame {

namespace {
// The first day of the first round; changing it would give every player other puzzles.
const Engine::LocalDateTime kEpoch{2026, 1, 1};
constexpr std::int32_t kRoundSeed = 20260101;
}  // namespace

Engine::LocalDateTime DailySchedule::NextMidnight(const Engine::LocalDateTime& now) { return now.Date().AddDays(1); }

// The next midnight caps the stored end, so a value far ahead cannot hold the lock past the
// current day. At 22:00 on 3 March, a stored 9 March gives 00:00 on 4 March.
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
    // A lock that has already ended gives a negative difference, which becomes 0.
    return std::clamp<std::int64_t>(left, 0, kDayMilliseconds);
}

// Part seconds are dropped, so 999 ms already shows 00:00:00, and 3725000 ms shows 01:02:05.
std::string DailySchedule::FormatCountdown(std::int64_t milliseconds) {
    const std::int64_t seconds = std::max<std::int64_t>(milliseconds, 0) / 1000;
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

// Speaks at most the two largest units and leaves out a second one that is zero: 7260 seconds give
// "2 hours 1 minute", 3605 give just "1 hour".
std::string DailySchedule::SpokenCountdown(std::int64_t milliseconds) {
    const std::int64_t seconds = std::max<std::int64_t>(milliseconds, 0) / 1000;
    auto part = [](std::int64_t n, const char* unit) {
        return std::to_string(n) + " " + unit + (n == 1 ? "" : "s");
    };
    auto pair = [&](std::int64_t big, const char* bigUnit, std::int64_t small, const char* smallUnit) {
        return small == 0 ? part(big, bigUnit) : part(big, bigUnit) + " " + part(small, smallUnit);
    };
    if (seconds >= 3600) return pair(seconds / 3600, "hour", seconds / 60 % 60, "minute");
    if (seconds >= 60) return pair(seconds / 60, "minute", seconds % 60, "second");
    return part(seconds, "second");
}

std::int64_t DailySchedule::DayNumber(const Engine::LocalDateTime& date) {
    const std::int64_t ms = date.Date().TotalMilliseconds() - kEpoch.TotalMilliseconds();
    // Floor division, so that the days before the epoch count back from -1.
    return ms >= 0 ? ms / kDayMilliseconds : -((-ms + kDayMilliseconds - 1) / kDayMilliseconds);
}

// Days are grouped into rounds of `count`, and each round is a shuffle of all indices, so no
// puzzle repeats within a round. With a count of 10, day 23 is place 3 of round 2. Another count
// changes the rounds and so the puzzles of existing dates.
std::int32_t DailySchedule::PuzzleForDate(const Engine::LocalDateTime& date, std::int32_t count) {
    if (count < 1) return 0;
    const std::int64_t day = DayNumber(date);
    std::int64_t round = day / count;
    std::int64_t place = day % count;
    // Division in C++ rounds toward zero, so day -1 with a count of 10 gives round 0, place -1;
    // this turns it into round -1, place 9.
    if (place < 0) {
        place += count;
        round -= 1;
    }
    std::vector<std::int32_t> order(static_cast<std::size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    // The seed depends on the round alone, so every day of a round rebuilds the same order without
    // anything being stored.
    SeededRandom random(static_cast<std::int32_t>((kRoundSeed + round) % 2147483647));
    for (std::int32_t i = count - 1; i > 0; --i) std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(random.Next(i + 1))]);
    return order[static_cast<std::size_t>(place)];
}

}  // namespace Tollgrove::WordGame
