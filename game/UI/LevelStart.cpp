#include "game/UI/LevelStart.h"

#include "game/Flow/GameManager.h"
#include "game/Game/Utilities.h"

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

}  // namespace Tollgrove::WordGame
