#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "game/Game/BoardState.h"
#include "game/Game/DailyRecord.h"

namespace Tollgrove::WordGame {

/// A board a player made from their words or opened by its code, and its progress.
struct CustomBoardRecord {
    std::string code;        ///< the board code (see `BoardCode`); also its state's wordBoardId
    std::int32_t order = 0;  ///< when it was first kept: "My boards" shows the latest first
    bool completed = false;  ///< found to the end at least once
    BoardState state;        ///< its found words and hints, kept like a level's
};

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
    /// yyyymmdd of the date whose daily puzzle `activeDailyPuzzleIndex` is; 0 before any. Saved only
    /// once a daily puzzle was opened, as "dailyDate", which older readers pass over.
    std::int32_t dailyDate = 0;
    /// Every date a daily puzzle was opened, oldest first ("dailyDays").
    std::vector<DailyDay> dailyDays;
    /// By code. A field of its own, which builds that know nothing of it pass over.
    std::map<std::string, CustomBoardRecord> customBoards;
};

}  // namespace Tollgrove::WordGame
