#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Clock.h"

namespace Tollgrove::WordGame {

/// One date on which the player opened the daily puzzle, and how it went.
struct DailyDay {
    /// The puzzle's local date as yyyymmdd (20261225).
    std::int32_t date = 0;
    bool completed = false;
    /// Hint letters shown on the board when it was completed.
    std::int32_t hints = 0;
    /// Seconds spent on the game screen with the board, until it was completed.
    std::int32_t seconds = 0;
    /// Words of the board.
    std::int32_t words = 0;

    bool operator==(const DailyDay&) const = default;
};

/// The player's record of daily puzzles: the dates played, oldest first, and what follows from them.
/// Dates only ever move forward: a day is added only after the last one recorded, so setting the clock
/// back can neither add a day nor mend a broken streak.
class DailyRecord {
public:
    /// What the stats panel shows.
    struct Summary {
        std::int32_t played = 0;
        std::int32_t completed = 0;
        std::int32_t completedWithoutHint = 0;
        /// Days in a row up to the last completed one, while that is today or yesterday; 0 otherwise.
        std::int32_t currentStreak = 0;
        std::int32_t bestStreak = 0;
        enum class Day { None, Played, Completed };
        /// The seven days ending today, oldest first.
        std::array<Day, 7> lastSevenDays{};
    };

    /// yyyymmdd of a local date.
    static std::int32_t DateKey(const Engine::LocalDateTime& date);
    /// The local date of a yyyymmdd key (00:00); year 1 January 1 for a key that is no date.
    static Engine::LocalDateTime FromKey(std::int32_t key);

    /// Records that the puzzle of `date` was opened; false when that date is not after the last one.
    static bool MarkPlayed(std::vector<DailyDay>& days, std::int32_t date);
    /// Records the completion of the puzzle of `date`, if it is the last day recorded and not yet
    /// completed; false otherwise (a replay, or a date the clock was set back to).
    static bool MarkCompleted(std::vector<DailyDay>& days, std::int32_t date, std::int32_t hints,
                              std::int32_t seconds, std::int32_t words);
    static Summary Summarise(const std::vector<DailyDay>& days, const Engine::LocalDateTime& today);
    /// The line a player shares: "Tollgrove Words · Daily 2026-12-25 · 6/6 words · 0 hints · 2:31 ·
    /// streak 4".
    static std::string ShareText(const DailyDay& day, std::int32_t streak);
    /// The last completed day, or none.
    static const DailyDay* LastCompleted(const std::vector<DailyDay>& days);
};

}  // namespace Tollgrove::WordGame
