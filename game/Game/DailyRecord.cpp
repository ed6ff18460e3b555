/*
 * Keeps the history of daily puzzles as a list in date order and derives streaks, totals and the
 * share line from it. A date must be recorded with MarkPlayed before MarkCompleted can complete
 * it, and only the newest entry can be completed. Dates are stored as yyyymmdd keys, which sort
 * correctly but cannot be subtracted, so Summarise turns them into day numbers first.
 */
#include "game/Game/DailyRecord.h"

#include <algorithm>
#include <cstdio>

#include "game/Game/DailySchedule.h"

namespace Tollgrove::WordGame {

namespace {
// Makes neighbouring dates differ by 1 across month and year ends: 20261231 and 20270101 are 8870
// apart as keys but one day apart here.
std::int64_t DayOf(std::int32_t key) { return DailySchedule::DayNumber(DailyRecord::FromKey(key)); }

std::string Plural(std::int32_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Hours appear only when needed: 151 seconds give 2:31 and 3725 give 1:02:05. Negative input reads
// as 0:00.
std::string Duration(std::int32_t seconds) {
    seconds = std::max(seconds, 0);
    char text[32];
    if (seconds >= 3600) {
        std::snprintf(text, sizeof text, "%d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    } else {
        std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
    }
    return text;
}
}  // namespace

std::int32_t DailyRecord::DateKey(const Engine::LocalDateTime& date) {
    return date.year * 10000 + date.month * 100 + date.day;
}

Engine::LocalDateTime DailyRecord::FromKey(std::int32_t key) {
    Engine::LocalDateTime date{key / 10000, key / 100 % 100, key % 100};
    return date.IsValid() ? date : Engine::LocalDateTime{};
}

bool DailyRecord::MarkPlayed(std::vector<DailyDay>& days, std::int32_t date) {
    // Comparing with the last entry is enough because the list is ascending; this test is also
    // what keeps it so. The same date again is refused too.
    if (!days.empty() && date <= days.back().date) return false;
    days.push_back(DailyDay{date});
    return true;
}

bool DailyRecord::MarkCompleted(std::vector<DailyDay>& days, std::int32_t date, std::int32_t hints,
                                std::int32_t seconds, std::int32_t words) {
    if (days.empty() || days.back().date != date || days.back().completed) return false;
    DailyDay& day = days.back();
    day.completed = true;
    day.hints = hints;
    day.seconds = seconds;
    day.words = words;
    return true;
}

const DailyDay* DailyRecord::LastCompleted(const std::vector<DailyDay>& days) {
    auto last = std::find_if(days.rbegin(), days.rend(), [](const DailyDay& d) { return d.completed; });
    // The pointer leads into the caller's vector and is invalid once that vector reallocates.
    return last == days.rend() ? nullptr : &*last;
}

DailyRecord::Summary DailyRecord::Summarise(const std::vector<DailyDay>& days, const Engine::LocalDateTime& today) {
    Summary summary;
    std::int32_t run = 0;
    std::int64_t previous = 0;
    std::int64_t lastCompleted = 0;
    const std::int64_t todayNumber = DailySchedule::DayNumber(today);
    for (const DailyDay& day : days) {
        ++summary.played;
        const std::int64_t number = DayOf(day.date);
        const std::int64_t back = todayNumber - number;
        // Today has `back` 0 and takes slot 6, six days ago takes slot 0. A day later than today
        // gives a negative value and gets no slot, though it still counts in the totals.
        if (back >= 0 && back < 7) {
            summary.lastSevenDays[static_cast<std::size_t>(6 - back)] =
                day.completed ? Summary::Day::Completed : Summary::Day::Played;
        }
        if (!day.completed) continue;
        ++summary.completed;
        if (day.hints == 0) ++summary.completedWithoutHint;
        // A day played but not completed never reaches this line; it breaks the run through the
        // gap it leaves. With days 10 and 11 completed, 12 only played and 13 completed, 13 is not
        // 11 + 1, so the run starts again at 1.
        run = (run > 0 && number == previous + 1) ? run + 1 : 1;
        previous = lastCompleted = number;
        summary.bestStreak = std::max(summary.bestStreak, run);
    }
    // Today's puzzle may still be open: a streak lasts until a whole day passes without one.
    if (run > 0 && lastCompleted >= todayNumber - 1) summary.currentStreak = run;
    return summary;
}

std::string DailyRecord::ShareText(const DailyDay& day, std::int32_t streak) {
    const Engine::LocalDateTime date = FromKey(day.date);
    char iso[16];
    std::snprintf(iso, sizeof iso, "%04d-%02d-%02d", date.year, date.month, date.day);
    const std::string dot = " \u00B7 ";
    return "Tollgrove Words" + dot + "Daily " + iso + dot + std::to_string(day.words) + "/" +
           std::to_string(day.words) + " words" + dot + Plural(day.hints, "hint", "hints") + dot +
           Duration(day.seconds) + dot + "streak " + std::to_string(streak);
}

}  // namespace Tollgrove::WordGame
