#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "game/UI/ScreenData.h"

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

    /// The stored flag that the how-to-play pages were shown before a first level.
    static constexpr std::string_view kHowToPlayShownKey = "showedOnBoarding";
    /// What every menu does to play a level (the daily puzzle when `category` is the daily puzzle's id):
    /// starts it and shows the game screen. Before the first level ever played the how-to-play pages
    /// come first, once, however the level is started. Boards the platform still fetches are waited for
    /// (`PackWait`), a failed fetch being a missing board file. A level that does not start leaves the player on
    /// the menu, or, from the pages, takes them back to `backTo` with `backData`.
    static void Play(GameManager* manager, const std::string& category, std::int32_t levelIndex,
                     std::string_view backTo, ScreenData backData = {});

    /// Runs `then` at once, or after the how-to-play pages when no board was ever played (the pages come
    /// once, before the first board however it is reached: a level, the daily, a player's own board).
    static void AfterHowToPlay(std::function<void()> then);

private:
    static bool IsActive(const GameManager& manager, std::string_view category, std::int32_t levelIndex);
};

}  // namespace Tollgrove::WordGame
