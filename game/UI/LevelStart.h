#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Tollgrove::WordGame {

class GameManager;

/// How the menus start a level: through the game manager, then they check that the level really is
/// the one in play before they show the game screen. A level whose board file is missing does not
/// start, and the player stays on the menu (the manager has logged why).
class LevelStart {
public:
    /// `GameManager::StartLevel`; true when that level's board is now the active one.
    static bool StartLevel(GameManager* manager, const std::string& category, std::int32_t levelIndex);
    /// `GameManager::StartDailyPuzzle`; true when a daily puzzle's board is now the active one.
    static bool StartDailyPuzzle(GameManager* manager);

private:
    static bool IsActive(const GameManager& manager, std::string_view category, std::int32_t levelIndex);
};

}  // namespace Tollgrove::WordGame
