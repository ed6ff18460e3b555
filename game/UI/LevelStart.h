#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Tollgrove::WordGame {

/// How the menus start a level: through the game manager, then they check that the level really is
/// the one in play before they show the game screen. A level whose board file is missing does not
/// start, and the player stays on the menu (the manager has logged why).
class LevelStart {
public:
    /// `GameManager::StartLevel`; true when that level's board is now the active one.
    static bool StartLevel(const std::string& category, std::int32_t levelIndex);
    /// `GameManager::StartDailyPuzzle`; true when a daily puzzle's board is now the active one.
    static bool StartDailyPuzzle();

private:
    static bool IsActive(std::string_view category, std::int32_t levelIndex);
};

}  // namespace Tollgrove::WordGame
