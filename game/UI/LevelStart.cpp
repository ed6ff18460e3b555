#include "game/UI/LevelStart.h"

#include "engine/platform/ResourcePacks.h"
#include "engine/platform/Settings.h"
#include "game/Flow/GameManager.h"
#include "game/Game/Utilities.h"
#include "game/UI/PackWait.h"
#include "game/UI/UIScreenController.h"

namespace Tollgrove::WordGame {

bool LevelStart::IsActive(const GameManager& manager, std::string_view category, std::int32_t levelIndex) {
    if (manager.ActiveBoardState() == nullptr) return false;
    // The active state is the very record saved under the level's board id, so an earlier board that
    // stayed on after a failed load is told apart from the one asked for.
    const auto& saved = manager.SavedBoardStates();
    auto it = saved.find(Utilities::FormatBoardId(category, levelIndex));
    return it != saved.end() && &it->second == manager.ActiveBoardState();
}

bool LevelStart::StartLevel(GameManager* manager, const std::string& category, std::int32_t levelIndex) {
    if (manager == nullptr) return false;
    manager->StartLevel(category, levelIndex);
    return IsActive(*manager, category, levelIndex);
}

bool LevelStart::StartDailyPuzzle(GameManager* manager) {
    if (manager == nullptr) return false;
    manager->StartDailyPuzzle();
    return IsActive(*manager, GameManager::dailyPuzzleId, manager->ActiveDailyPuzzleIndex());
}

void LevelStart::Play(GameManager* manager, const std::string& category, std::int32_t levelIndex,
                      std::string_view backTo, ScreenData backData) {
    Engine::Ref<GameManager> managerRef(manager);
    // Its boards may still have to come (the browser fetches a category's when first needed): asked for
    // now, so they come while the how-to-play pages show, and waited for before the level starts.
    const std::string pack = Utilities::BoardPackOf(category);
    Engine::ResourcePacks::Request(pack);
    std::function<void()> play = [managerRef, category, levelIndex, back = std::string(backTo), backData] {
        UIScreenController* controller = UIScreenController::Instance();
        if (controller == nullptr) return;
        GameManager* game = managerRef.Get();
        const bool started = category == GameManager::dailyPuzzleId ? StartDailyPuzzle(game)
                                                                    : StartLevel(game, category, levelIndex);
        if (started) {
            controller->Show(UIScreenController::GameScreenId);
        } else if (UIScreen* current = controller->CurrentUIScreen();
                   current != nullptr && current->id == UIScreenController::OnboardingScreenId) {
            // Left waiting on the how-to-play pages for a level that cannot start, the player would be
            // stuck there.
            controller->Show(back, {.fromLeft = true, .data = backData});
        }
    };
    AfterHowToPlay([pack, play] { PackWait::Then(pack, play); });
}

void LevelStart::AfterHowToPlay(std::function<void()> then) {
    UIScreenController* controller = UIScreenController::Instance();
    if (Engine::Settings::GetInt(kHowToPlayShownKey, 0) != 0 || controller == nullptr) {
        then();
        return;
    }
    Engine::Settings::SetInt(kHowToPlayShownKey, 1);
    controller->Show(UIScreenController::OnboardingScreenId, {.data = OnboardingData{std::move(then)}});
}

}  // namespace Tollgrove::WordGame
