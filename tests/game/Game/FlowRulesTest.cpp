/*
 * Checks the rules that run the game between boards: marking and restarting progress, the daily
 * lock with its countdown, the choice of the daily puzzle, the record of days and streaks, and the
 * hint awards. The current time is passed in as a value, so no test depends on the real clock.
 * Most tests are tables of cases that start fresh, but the streak test builds one list of days
 * step by step and needs its order.
 */
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "game/Game/BoardProgress.h"
#include "game/Game/DailyRecord.h"
#include "game/Game/DailySchedule.h"
#include "game/Game/HintRules.h"

using Engine::LocalDateTime;
using Tollgrove::WordGame::BoardProgress;
using Tollgrove::WordGame::BoardState;
using Tollgrove::WordGame::DailySchedule;
using Tollgrove::WordGame::HintRules;
using TileState = BoardState::TileState;

namespace {

// Short names let a list of tile states be read as the rows of a board.
constexpr TileState N = TileState::NotUsed, F = TileState::Found, U = TileState::UsedButNotFound;

/// A 3 x 3 board "AB." / "CAB" / ".D." with the words AB, CAB (and AB once more, as a stale file might).
BoardState Board() {
    BoardState state;
    state.wordBoardId = "Test_0";
    state.wordBoardSize = 3;
    state.words = {u"AB", u"CAB", u"AB"};
    state.foundWords = {false, false, false};
    // Cells are numbered row by row, row * 3 + column: CAB lies at 3, 4, 5 and the D at 7 belongs
    // to no word. Cells 2, 6 and 8 are empty.
    state.tileLetters = {u'A', u'B', 0, u'C', u'A', u'B', 0, u'D', 0};
    state.tileStates = {U, U, N, U, U, U, N, U, N};
    // The hint fields are not at their defaults, so a test can tell when they are wrongly cleared.
    state.nextHintIndex = 1;
    state.hintLettersShown = {{1, 0}};
    return state;
}

struct MarkCase {
    const char* what;
    std::u16string word;
    std::vector<int> cells;
    // The expected return value: whether the board lists the word.
    bool known;
    std::vector<bool> foundWords;
    std::vector<TileState> tileStates;
};

// MarkFound treats the word and the cells separately. An unknown word returns false and sets no
// foundWords entry, yet its cell 7 still turns to Found. Of the cells -1, 0, 2, 9 only 0 changes:
// -1 and 9 lie outside 0 to 8, and 2 is an empty cell.
TEST(BoardProgress, MarkFoundSetsTheCellsAndEveryEqualWord) {
    const MarkCase cases[] = {
        {"a word", u"CAB", {3, 4, 5}, true, {false, true, false}, {U, U, N, F, F, F, N, U, N}},
        {"a word listed twice", u"AB", {0, 1}, true, {true, false, true}, {F, F, N, U, U, U, N, U, N}},
        {"cells off the board and empty cells",
         u"AB",
         {-1, 0, 2, 9},
         true,
         {true, false, true},
         {F, U, N, U, U, U, N, U, N}},
        {"a word the board does not have", u"XY", {7}, false, {false, false, false}, {U, U, N, U, U, U, N, F, N}},
    };
    for (const MarkCase& c : cases) {
        // A new board for each case, since MarkFound changes it in place.
        BoardState state = Board();
        EXPECT_EQ(BoardProgress::MarkFound(state, c.word, c.cells), c.known) << c.what;
        EXPECT_EQ(state.foundWords, c.foundWords) << c.what;
        EXPECT_EQ(state.tileStates, c.tileStates) << c.what;
        EXPECT_EQ(state.tileLetters, Board().tileLetters) << c.what;
        EXPECT_EQ(state.hintLettersShown, Board().hintLettersShown) << c.what;
    }
}

TEST(BoardProgress, RestartPutsFoundWordsBackAndKeepsHints) {
    BoardState state = Board();
    const std::vector<int> cab{3, 4, 5}, ab{0, 1};
    BoardProgress::MarkFound(state, u"CAB", cab);
    BoardProgress::MarkFound(state, u"AB", ab);
    // Two calls are enough for three entries because AB fills both 0 and 2. Cell 7 is still not
    // found, so the answer does not wait for every used cell.
    EXPECT_TRUE(BoardProgress::AllWordsFound(state));
    BoardProgress::Restart(state);
    EXPECT_FALSE(BoardProgress::AllWordsFound(state));
    EXPECT_EQ(state.foundWords, (std::vector<bool>{false, false, false}));
    // Found cells go back to UsedButNotFound and empty cells stay NotUsed, so the states equal
    // those of a new board.
    EXPECT_EQ(state.tileStates, Board().tileStates);
    EXPECT_EQ(state.nextHintIndex, 1);
    EXPECT_EQ(state.hintLettersShown, Board().hintLettersShown);
}

// With only a date given, the time is the midnight that starts that day.
LocalDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return {y, mo, d, h, mi, s, ms};
}

// One reading of the clock against a stored lock end, with the expected lock state and the text
// shown for the time left.
struct LockCase {
    const char* what;
    LocalDateTime lockedUntil;
    LocalDateTime now;
    bool locked;
    const char* countdown;
};

TEST(DailySchedule, TheLockNeverOutlastsTheNextMidnightOfTheClockAsItIsNow) {
    const LocalDateTime never{};  // no daily puzzle completed yet
    const LockCase cases[] = {
        {"never locked", never, At(2026, 12, 24, 10), false, "00:00:00"},
        {"the evening after completion", At(2026, 12, 25), At(2026, 12, 24, 16, 54, 51), true, "07:05:09"},
        {"just under a minute left", At(2026, 12, 25), At(2026, 12, 24, 23, 59, 0, 500), true, "00:00:59"},
        {"the last millisecond", At(2026, 12, 25), At(2026, 12, 24, 23, 59, 59, 999), true, "00:00:00"},
        {"midnight itself", At(2026, 12, 25), At(2026, 12, 25), false, "00:00:00"},
        {"the clock set forward by days", At(2026, 12, 25), At(2027, 1, 3, 9), false, "00:00:00"},
        {"the clock set back by days", At(2026, 12, 25), At(2026, 12, 20, 18), true, "06:00:00"},
        {"set back to just after a midnight", At(2026, 12, 25), At(2026, 12, 20, 0, 0, 0, 1), true, "23:59:59"},
        {"set back to a midnight exactly", At(2026, 12, 25), At(2026, 12, 20), true, "24:00:00"},
        {"set back by years", At(2026, 12, 25), At(2001, 3, 1, 12), true, "12:00:00"},
        {"a zone to the west, still the day before", At(2026, 12, 25), At(2026, 12, 24, 5), true, "19:00:00"},
        {"a zone to the east, past the lock", At(2026, 12, 25), At(2026, 12, 25, 2), false, "00:00:00"},
        {"the end of a leap February", At(2028, 3, 1), At(2028, 2, 29, 12), true, "12:00:00"},
        {"the end of a year", At(2027, 1, 1), At(2026, 12, 31, 23), true, "01:00:00"},
    };
    for (const LockCase& c : cases) {
        EXPECT_EQ(DailySchedule::IsLocked(c.lockedUntil, c.now), c.locked) << c.what;
        EXPECT_EQ(DailySchedule::CountdownText(c.lockedUntil, c.now), c.countdown) << c.what;
        // A full day is allowed, not just less: at midnight exactly the next one is 24 hours off,
        // hence the 24:00:00 above.
        EXPECT_LE(DailySchedule::RemainingMilliseconds(c.lockedUntil, c.now), DailySchedule::kDayMilliseconds)
            << c.what;
        EXPECT_LE(DailySchedule::LockEnd(c.lockedUntil, c.now), DailySchedule::NextMidnight(c.now)) << c.what;
    }
}

// The text names the largest unit and the one below it, leaves out a second unit that is zero and
// rounds down. 5 h 12 min 33 s loses its seconds, 3,661,000 ms is 1 h 1 min 1 s and reads "1 hour
// 1 minute", and a negative time reads as 0 seconds.
TEST(DailySchedule, TheTimeLeftIsSaidInWords) {
    const struct {
        std::int64_t ms;
        const char* said;
    } cases[] = {
        {0, "0 seconds"},
        {999, "0 seconds"},
        {1'000, "1 second"},
        {59'999, "59 seconds"},
        {60'000, "1 minute"},
        {125'000, "2 minutes 5 seconds"},
        {3'600'000, "1 hour"},
        {3'661'000, "1 hour 1 minute"},
        {5 * 3'600'000 + 12 * 60'000 + 33'000, "5 hours 12 minutes"},
        {DailySchedule::kDayMilliseconds, "24 hours"},
        {-5'000, "0 seconds"},
    };
    for (const auto& c : cases) EXPECT_EQ(DailySchedule::SpokenCountdown(c.ms), c.said) << c.ms;
}

// The result is later than the time given even when that is itself a midnight, and it carries over
// month, leap day and year ends.
TEST(DailySchedule, NextMidnightIsTheStartOfTheFollowingDay) {
    EXPECT_EQ(DailySchedule::NextMidnight(At(2026, 12, 24, 13, 5)), At(2026, 12, 25));
    EXPECT_EQ(DailySchedule::NextMidnight(At(2026, 12, 31, 23, 59, 59, 999)), At(2027, 1, 1));
    EXPECT_EQ(DailySchedule::NextMidnight(At(2024, 2, 28, 0)), At(2024, 2, 29));
    EXPECT_EQ(DailySchedule::NextMidnight(At(2026, 12, 24)), At(2026, 12, 25)) << "a midnight locks a whole day";
}

// Dates are cut into rounds of count days, and each round deals every index once in an order of
// its own. An empty pool also gives 0, so the index alone does not prove that a puzzle exists.
TEST(DailySchedule, EachDateHasOnePuzzleAndARoundOfDatesDealsOutThePoolOnce) {
    EXPECT_EQ(DailySchedule::PuzzleForDate(At(2026, 12, 25), 0), 0);
    EXPECT_EQ(DailySchedule::PuzzleForDate(At(2026, 12, 25), 1), 0);
    EXPECT_EQ(DailySchedule::DayNumber(At(2026, 1, 1, 23, 59)), 0);
    // Half a day before the epoch is day -1, not 0: day numbers round down and ignore the time of
    // day.
    EXPECT_EQ(DailySchedule::DayNumber(At(2025, 12, 31, 12)), -1);
    EXPECT_EQ(DailySchedule::DayNumber(At(2027, 1, 1)), 365);
    // The time of day and the player's history play no part: only the date.
    EXPECT_EQ(DailySchedule::PuzzleForDate(At(2026, 12, 25, 0, 0, 1), 366),
              DailySchedule::PuzzleForDate(At(2026, 12, 25, 23, 59, 59), 366));
    struct RoundCase {
        // A date in the round to be checked; the loop walks back from it to the first day of that
        // round.
        LocalDateTime first;
        int count;
    };
    const RoundCase cases[] = {
        {At(2026, 1, 1), 366},    // the first round: a year without a repeat
        {At(2027, 1, 2), 366},    // the second round, shuffled anew
        {At(2025, 1, 1), 366},    // before the epoch (a clock set back)
        {At(2026, 1, 1), 5},
        {At(2026, 1, 6), 5},
        {At(9998, 3, 1), 400},
    };
    for (const RoundCase& c : cases) {
        // In C++ the remainder keeps the sign of the day number, so dates before the epoch need
        // their own step. 1 January 2025 is day -365, and -365 % 366 = -365; going back -365 + 366
        // = 1 day reaches day -366, where a round starts.
        const std::int64_t offset = DailySchedule::DayNumber(c.first) % c.count;
        const LocalDateTime start = c.first.AddDays(static_cast<int>(offset < 0 ? -(offset + c.count) : -offset));
        std::set<int> seen;
        for (int day = 0; day < c.count; ++day) {
            const int index = DailySchedule::PuzzleForDate(start.AddDays(day), c.count);
            ASSERT_GE(index, 0);
            ASSERT_LT(index, c.count);
            seen.insert(index);
        }
        // With every index in 0 to count - 1 and count days drawn, count different values mean
        // that none was repeated or left out.
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.count)) << start.ToString() << " / " << c.count;
    }
    // Days 0 to 365 against days 366 to 731: the same pool, so only the order can differ.
    std::vector<int> first, second;
    for (int day = 0; day < 366; ++day) {
        first.push_back(DailySchedule::PuzzleForDate(At(2026, 1, 1).AddDays(day), 366));
        second.push_back(DailySchedule::PuzzleForDate(At(2026, 1, 1).AddDays(366 + day), 366));
    }
    EXPECT_NE(first, second) << "each round has an order of its own";
}

TEST(DailyRecord, StreaksCountDaysInARowAndTheClockSetBackAddsNone) {
    using Tollgrove::WordGame::DailyDay;
    using Tollgrove::WordGame::DailyRecord;
    using Day = DailyRecord::Summary::Day;
    // The whole test adds to this one list, so each expected number depends on the steps before
    // it.
    std::vector<DailyDay> days;
    auto complete = [&days](int date, int hints) {
        // MarkPlayed runs first and its result is kept, so MarkCompleted is called even when the
        // day was refused, and a refusal by either makes the result false.
        const bool played = DailyRecord::MarkPlayed(days, date);
        return DailyRecord::MarkCompleted(days, date, hints, 90, 5) && played;
    };
    ASSERT_TRUE(complete(20261201, 0));
    ASSERT_TRUE(complete(20261202, 1));
    DailyRecord::Summary s = DailyRecord::Summarise(days, At(2026, 12, 2, 20));
    EXPECT_EQ(s.currentStreak, 2);
    EXPECT_EQ(s.bestStreak, 2);
    // A streak may end yesterday: on the 3rd the days 1 and 2 still count, but on the 4th the
    // missed 3rd breaks them.
    EXPECT_EQ(DailyRecord::Summarise(days, At(2026, 12, 3, 8)).currentStreak, 2) << "today's is still open";
    EXPECT_EQ(DailyRecord::Summarise(days, At(2026, 12, 4, 8)).currentStreak, 0) << "a whole day passed";
    ASSERT_TRUE(complete(20261204, 0));
    s = DailyRecord::Summarise(days, At(2026, 12, 4, 9));
    EXPECT_EQ(s.currentStreak, 1);
    EXPECT_EQ(s.bestStreak, 2);
    EXPECT_EQ(s.played, 3);
    // Days 1 and 4 were done with no hint; day 2 took one.
    EXPECT_EQ(s.completedWithoutHint, 2);
    // Oldest day first and today last: 28 November to 4 December, so indices 3, 4 and 6 are 1, 2
    // and 4 December.
    EXPECT_EQ(s.lastSevenDays, (std::array<Day, 7>{Day::None, Day::None, Day::None, Day::Completed, Day::Completed,
                                                   Day::None, Day::Completed}));
    // Back a day on the clock: day 3 is before the last day recorded and changes nothing.
    EXPECT_FALSE(complete(20261203, 0));
    EXPECT_FALSE(DailyRecord::MarkCompleted(days, 20261204, 0, 1, 5)) << "a replay is not a second completion";
    // The clock now reads a day before the last one recorded, and the streak that ends on the 4th
    // is kept.
    EXPECT_EQ(DailyRecord::Summarise(days, At(2026, 12, 3, 9)).currentStreak, 1);
    EXPECT_EQ(DailyRecord::Summarise(days, At(2026, 12, 4, 9)).played, 3);
    // Opened but not finished: played, and the streak waits for it until the day is over.
    ASSERT_TRUE(DailyRecord::MarkPlayed(days, 20261205));
    s = DailyRecord::Summarise(days, At(2026, 12, 5, 9));
    // Opening a day raises played to 4 while completed stays at 3; the streak of 1 is the 4th, as
    // today is not over.
    EXPECT_EQ(s.played, 4);
    EXPECT_EQ(s.completed, 3);
    EXPECT_EQ(s.currentStreak, 1);
    EXPECT_EQ(s.lastSevenDays[6], Day::Played);
}

TEST(DailyRecord, TheShareLineSaysHowTheDayWent) {
    using Tollgrove::WordGame::DailyDay;
    using Tollgrove::WordGame::DailyRecord;
    // The date is a number of the form year, month, day and gets its dashes here. 151 seconds are
    // 2 * 60 + 31, shown as 2:31. From an hour on the minutes take two digits: 3725 = 3600 + 2 *
    // 60 + 5 gives 1:02:05. One hint is written in the singular.
    EXPECT_EQ(DailyRecord::ShareText(DailyDay{20261225, true, 0, 151, 6}, 4),
              "Tollgrove Words \u00B7 Daily 2026-12-25 \u00B7 6/6 words \u00B7 0 hints \u00B7 2:31 \u00B7 streak 4");
    EXPECT_EQ(DailyRecord::ShareText(DailyDay{20270101, true, 1, 3725, 3}, 1),
              "Tollgrove Words \u00B7 Daily 2027-01-01 \u00B7 3/3 words \u00B7 1 hint \u00B7 1:02:05 \u00B7 streak 1");
}

// completedCount is taken before the completion being judged, so the last open level of three has
// a count of 2.
struct AwardCase {
    bool completedBefore;
    int completedCount;
    int levelCount;
    bool earns;
};

// A hint is earned when the level was not completed before and this completion fills the category:
// 2 + 1 = 3 earns, 1 + 1 = 2 of 3 does not. A replay earns nothing whatever the counts, and zero
// levels can never be filled.
TEST(HintRules, OnlyTheFirstCompletionOfTheWholeCategoryEarnsAHint) {
    const AwardCase cases[] = {
        {false, 2, 3, true},   // the last open level
        {true, 3, 3, false},   // a replay of a completed category
        {true, 2, 3, false},   // a replay while another level is open
        {false, 1, 3, false},  // another level still open
        {false, 0, 1, true},   // a one-level category
        {false, 0, 0, false},  // a category without levels
    };
    for (const AwardCase& c : cases) {
        EXPECT_EQ(HintRules::CompletionEarnsHint(c.completedBefore, c.completedCount, c.levelCount), c.earns)
            << c.completedBefore << " " << c.completedCount << "/" << c.levelCount;
    }
    // With the flag true, a count of 1 is enough to go without a video and 0 is not; with it
    // false, even 5 does not prevent the request.
    EXPECT_FALSE(HintRules::RequestsVideo(true, 1));
    EXPECT_TRUE(HintRules::RequestsVideo(true, 0));
    EXPECT_TRUE(HintRules::RequestsVideo(false, 5));
}

}  // namespace
