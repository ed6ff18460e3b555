/*
 * Fills the panel from one summary of the daily record, then shows it. The figures are read only
 * in `Open`, so a panel left open keeps them until `Open` runs again. Whether there is a line to
 * share decides three things together: the text shown, whether the share button is there, and
 * where the close button sits.
 */
#include "game/UI/DailyStatsPanel.h"

#include <string>

#include "engine/core/Clock.h"
#include "game/Flow/GameManager.h"
#include "game/Game/DailySchedule.h"
#include "game/UI/UISound.h"
#include "game/UI/UIText.h"

namespace Tollgrove::WordGame {

namespace {
using Day = DailyRecord::Summary::Day;

// 2026-01-01, day 0, was a Thursday.
char WeekdayLetter(std::int64_t dayNumber) {
    static constexpr char kLetters[] = "TFSSMTW";
    // Index 0 stands for day 0's Thursday. A C++ remainder keeps the sign, so 7 is added before
    // the second one: day -1 gives -1, then 6, the W of Wednesday.
    return kLetters[((dayNumber % 7) + 7) % 7];
}
}  // namespace

// Without a game manager it returns before touching anything, leaving the panel as it was.
void DailyStatsPanel::Open() {
    GameManager* manager = GameManager::Instance();
    if (manager == nullptr) return;
    const DailyRecord::Summary stats = manager->Flow().DailyStats();
    UIText::Set(playedText.Get(), std::to_string(stats.played));
    UIText::Set(currentStreakText.Get(), std::to_string(stats.currentStreak));
    UIText::Set(bestStreakText.Get(), std::to_string(stats.bestStreak));
    UIText::Set(noHintText.Get(), std::to_string(stats.completedWithoutHint));
    const std::int64_t today = DailySchedule::DayNumber(Engine::Clock::Get().LocalNow());
    for (std::size_t i = 0; i < dayMarks.size(); ++i) {
        const Day day = stats.lastSevenDays[i];
        const Engine::Color colour = day == Day::Completed ? completedColour : day == Day::Played ? playedColour : noneColour;
        if (Engine::Image* mark = dayMarks[i].Get()) mark->SetColor(colour);
        if (Engine::Text* letter = dayLetters[i].Get()) {
            // The days run from oldest to newest, index 6 being today: if today is day 10, index 0
            // is day 4, a Monday, and index 6 a Sunday.
            UIText::Set(letter, std::string(1, WeekdayLetter(today - 6 + static_cast<std::int64_t>(i))));
            letter->SetColor(day == Day::None ? letterOnNone : letterOnMark);
        }
    }
    const std::string line = manager->Flow().DailyShareText();
    UIText::Set(shareText.Get(), line.empty() ? "Finish a daily puzzle to share how it went." : line);
    if (Engine::GameObject* share = shareButton.Get()) share->SetActive(!line.empty());
    if (Engine::RectTransform* close = closeButton.Get()) {
        // A lone CLOSE at the card's right end looks like a button missing its pair.
        const float side = line.empty() ? 0.5f : 1.0f;
        // Anchors and pivot move together, so the offset runs from centre to centre (0) or from
        // right edge to right edge (`closeX`); the height is kept.
        close->SetAnchors({side, 0.0f}, {side, 0.0f});
        close->SetPivot({side, 0.0f});
        close->SetAnchoredPosition({line.empty() ? 0.0f : closeX, close->AnchoredPosition().y});
    }
    gameObject()->SetActive(true);
}

void DailyStatsPanel::Close() {
    // Returns before the sound, so closing a shut panel makes no click.
    if (!IsOpen()) return;
    gameObject()->SetActive(false);
    UISound::Click();
}

void DailyStatsPanel::RemapReferences(Engine::ReferenceMap& map) {
    map.Remap(playedText);
    map.Remap(currentStreakText);
    map.Remap(bestStreakText);
    map.Remap(noHintText);
    for (auto& mark : dayMarks) map.Remap(mark);
    for (auto& letter : dayLetters) map.Remap(letter);
    map.Remap(shareText);
    map.Remap(shareButton);
    map.Remap(closeButton);
}

}  // namespace Tollgrove::WordGame
