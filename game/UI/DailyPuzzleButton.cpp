#include "game/UI/DailyPuzzleButton.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "game/Game/DailySchedule.h"
#include "game/Flow/GameManager.h"
#include "game/UI/LevelStart.h"
#include "game/UI/UIScreenController.h"
#include "game/UI/UIText.h"

namespace Tollgrove::WordGame {

void DailyPuzzleButton::Start() {
    button = gameObject()->GetComponent<Engine::Button>();
    if (button.Get() != nullptr) button->onClick += [this] { OnClicked(); };
    Update();
}

void DailyPuzzleButton::OnClicked() {
    if (!LevelStart::StartDailyPuzzle()) return;
    if (UIScreenController* controller = UIScreenController::Instance())
        controller->Show(UIScreenController::GameScreenId);
}

void DailyPuzzleButton::Update() {
    if (!GameManager::Exists() || timeText.Get() == nullptr) return;
    const Engine::LocalDateTime now = Engine::Clock::Get().LocalNow();
    const Engine::LocalDateTime& lockedUntil = GameManager::Instance()->NextDailyPuzzleAt();
    // The same reading of the lock as the level flow's, so the button never offers a locked puzzle.
    const bool unlocked = !DailySchedule::IsLocked(lockedUntil, now);
    if (timeText->gameObject()->ActiveSelf() == unlocked) timeText->gameObject()->SetActive(!unlocked);
    if (button.Get() != nullptr && button->Interactable() != unlocked) button->SetInteractable(unlocked);
    if (!unlocked) UIText::Set(timeText.Get(), DailySchedule::CountdownText(lockedUntil, now));
    if (Engine::Text* text = label.Get()) {
        Engine::RectTransform* rect = text->gameObject()->GetRectTransform();
        const float y = unlocked ? labelOpenY : labelLockedY;
        if (rect->AnchoredPosition().y != y) rect->SetAnchoredPosition({rect->AnchoredPosition().x, y});
    }
}

void DailyPuzzleButton::RemapReferences(Engine::ReferenceMap& map) {
    map.Remap(timeText);
    map.Remap(label);
    map.Remap(button);
}

}  // namespace Tollgrove::WordGame
