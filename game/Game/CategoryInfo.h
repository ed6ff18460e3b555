#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/Game/LevelInfo.h"

namespace Tollgrove::WordGame {

/// One category of the catalogue. `name` forms board ids, which name the board files, so the catalogue
/// check refuses empty, duplicate and reserved names and names with '"' or '\'.
struct CategoryInfo {
    /// The category name of the daily puzzles, reserved for them.
    static constexpr std::string_view kDailyPuzzleName = "DailyPuzzle";

    std::string name;
    std::string displayName;
    std::string description;
    std::string icon;  ///< name of an icon the game draws itself
    std::vector<LevelInfo> levelInfos;
};

}  // namespace Tollgrove::WordGame
