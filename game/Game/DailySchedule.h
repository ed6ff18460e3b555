#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Clock.h"

namespace Tollgrove::WordGame {

/// When the daily puzzle is locked and for how long. The lock time is stored as a local date and time,
/// but the clock it was taken from may since have been set back or forward or moved to another time
/// zone; a lock therefore never outlasts the next local midnight of the clock as it reads now, and the
/// count-down never shows more than a day.
class DailySchedule {
public:
    static constexpr std::int64_t kDayMilliseconds = 86'400'000;

    /// 00:00:00 of the calendar day after `now`.
    static Engine::LocalDateTime NextMidnight(const Engine::LocalDateTime& now);
    /// When the lock really ends: `lockedUntil`, but no later than the next midnight after `now`.
    static Engine::LocalDateTime LockEnd(const Engine::LocalDateTime& lockedUntil, const Engine::LocalDateTime& now);
    /// True while `now` is before the lock's end.
    static bool IsLocked(const Engine::LocalDateTime& lockedUntil, const Engine::LocalDateTime& now);
    /// Milliseconds left until the lock ends: 0 when unlocked, never more than a day.
    static std::int64_t RemainingMilliseconds(const Engine::LocalDateTime& lockedUntil,
                                              const Engine::LocalDateTime& now);
    /// "hh:mm:ss" of a duration, whole seconds cut off, each part two digits at least ("07:05:09"); the
    /// hours count whole days too, so a full day reads "24:00:00".
    static std::string FormatCountdown(std::int64_t milliseconds);
    /// A duration in words for a screen reader, whole seconds cut off: hours and minutes from an hour up
    /// ("5 hours 1 minute", "2 hours"), minutes and seconds below it ("12 minutes 5 seconds"), seconds
    /// below a minute ("40 seconds", "0 seconds").
    static std::string SpokenCountdown(std::int64_t milliseconds);
    /// The count-down text the daily puzzle button shows while locked.
    static std::string CountdownText(const Engine::LocalDateTime& lockedUntil, const Engine::LocalDateTime& now) {
        return FormatCountdown(RemainingMilliseconds(lockedUntil, now));
    }

    /// The daily puzzle of a local date, from 0 to `count` - 1 (0 when `count` < 1), chosen from the date
    /// alone so that every player gets the same board on the same date. The days are dealt out in
    /// rounds of `count`: within a round each puzzle comes once, in an order the game's seeded generator
    /// shuffles for that round, so a pool of 366 or more never repeats within a year.
    static std::int32_t PuzzleForDate(const Engine::LocalDateTime& date, std::int32_t count);
    /// Whole days from 2026-01-01 to the date (negative before it).
    static std::int64_t DayNumber(const Engine::LocalDateTime& date);
};

}  // namespace Tollgrove::WordGame
