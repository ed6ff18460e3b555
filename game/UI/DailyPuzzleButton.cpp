/*
 * Keeps the button in step with the daily puzzle's lock by polling: `Update` asks the game
 * manager, compares the answer with the state last shown and changes tint, texts and label height
 * to match. A tap is judged by that remembered state, so it either starts the puzzle or stamps
 * `answeredAt`, which lengthens the count-down for a while. `Start` has to fetch the button before
 * its first `Update`, because `ApplyLook` does nothing without it and runs again only when the
 * lock changes.
 */
#include "game/UI/DailyPuzzleButton.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Announcer.h"
#include "game/Flow/LevelFlow.h"
#include "game/Flow/GameManager.h"
#include "game/UI/LevelStart.h"
#include "game/UI/UIScreenController.h"
#include "game/UI/UISound.h"
#include "game/UI/UIText.h"

namespace Tollgrove::WordGame {

void DailyPuzzleButton::Start() {
    button = gameObject()->GetComponent<Engine::Button>();
    if (button.Get() != nullptr) {
        // Read before the first `ApplyLook`, which replaces the normal colour; read later, it
        // could pick up the faded tint as the open one.
        openColor = button->NormalColor();
        clicked = button->onClick.Subscribe([this] { OnClicked(); });
    }
    Update();
}

void DailyPuzzleButton::OnClicked() {
    UISound::Click();
    if (locked) {
        answeredAt = Engine::Clock::Get().GameTime();
        // Refreshed here so that the longer text follows the tap at once.
        Update();
        if (GameManager* manager = gameManager.Get())
            Engine::Announcer::Say("Daily puzzle locked: the next one in " + manager->DailyPuzzleTimeLeftSpoken());
        return;
    }
    LevelStart::Play(gameManager.Get(), std::string(GameManager::dailyPuzzleId), 0, UIScreenController::MainScreenId);
}

void DailyPuzzleButton::Update() {
    GameManager* manager = gameManager.Get();
    if (manager == nullptr || timeText.Get() == nullptr) return;
    // The level flow's own reading of the lock, so the button never offers a locked puzzle.
    const bool unlocked = !manager->IsDailyPuzzleLocked();
    // `locked` starts false, so without `lookKnown` a puzzle that is open from the start would
    // count as unchanged and skip `ApplyLook`.
    if (!lookKnown || locked == unlocked) {
        locked = !unlocked;
        lookKnown = true;
        ApplyLook();
    }
    if (timeText->gameObject()->ActiveSelf() == unlocked) timeText->gameObject()->SetActive(!unlocked);
    if (Engine::Text* streak = streakText.Get(); streak != nullptr && streak->gameObject()->ActiveSelf() != unlocked)
        streak->gameObject()->SetActive(unlocked);
    // The answer ends when the puzzle opens or 3 seconds of game time have passed: a tap at 10.0
    // shows until 13.0.
    if (answeredAt >= 0.0 && (unlocked || Engine::Clock::Get().GameTime() - answeredAt >= kAnswerSeconds))
        answeredAt = -1.0;
    if (!unlocked) {
        const std::string left = manager->DailyPuzzleCountdownText();
        UIText::Set(timeText.Get(), answeredAt >= 0.0 ? "NEXT PUZZLE IN " + left : left);
    }
    const std::int32_t streak = manager->Flow().DailyStats().currentStreak;
    // `shownStreak` starts at -1, so a first streak of 0 is written too.
    if (streak != shownStreak && streakText.Get() != nullptr) {
        shownStreak = streak;
        UIText::Set(streakText.Get(), "STREAK " + std::to_string(streak));
    }
    if (Engine::Text* text = label.Get()) {
        Engine::RectTransform* rect = text->gameObject()->GetRectTransform();
        const float y = unlocked ? labelOpenY : labelLockedY;
        if (rect->AnchoredPosition().y != y) rect->SetAnchoredPosition({rect->AnchoredPosition().x, y});
    }
}

void DailyPuzzleButton::ApplyLook() {
    Engine::Button* b = button.Get();
    if (b == nullptr) return;
    // Locked, it wears the disabled tint yet stays pressable, so that a tap gets its answer.
    b->SetColors(locked ? b->DisabledColor() : openColor, b->PressedColor(), b->DisabledColor());
}

void DailyPuzzleButton::RemapReferences(Engine::ReferenceMap& map) {
    map.Remap(timeText);
    map.Remap(label);
    map.Remap(streakText);
    map.Remap(button);
}

}  // namespace Tollgrove::WordGame
