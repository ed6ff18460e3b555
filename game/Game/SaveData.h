#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/core/Clock.h"
#include "game/Game/BoardState.h"

namespace Tollgrove::WordGame {

/// Everything the save file holds: the player's progress as `GameManager` keeps it. Board states are
/// stored by value in a node-based map, so a pointer to one stays valid until that entry is erased.
struct SaveData {
    std::int32_t currentHints = 0;
    std::string activeCategory;
    std::int32_t activeLevelIndex = 0;
    std::int32_t activeDailyPuzzleIndex = 0;
    Engine::LocalDateTime nextDailyPuzzleAt;  ///< 0001-01-01 00:00 until a daily puzzle is completed
    std::int32_t levelsToCompleteBeforeAd = 0;
    std::map<std::string, BoardState> savedBoardStates;
    std::map<std::string, bool> completedLevels;
};

}  // namespace Tollgrove::WordGame
