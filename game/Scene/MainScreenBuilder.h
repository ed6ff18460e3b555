#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/UI/UIScreenMain.h"
#include "game/UI/UIScreenController.h"

namespace Tollgrove::WordGame {

class DailyStatsPanel;
class TurnedLayout;

/// Builds the main screen ("main"): title, progress ring, continue button, categories, daily puzzle,
/// settings and free hint buttons, and the exit panel.
class MainScreenBuilder {
public:
    /// `freeHint` receives the free hint button, for the ad button's binding.
    static UIScreenMain* Build(Engine::GameObject* canvas, UIScreenController* controller,
                               Engine::Button*& freeHint);

private:
    static ProgressRing* BuildRing(Engine::GameObject* screen);
    static void PlaceTurned(Engine::GameObject* screen, TurnedLayout* turned);
    static void BuildContinue(Engine::GameObject* screen, UIScreenMain* main);
    static void BuildDailyPuzzle(Engine::GameObject* screen);
    static void BuildStatsButton(Engine::GameObject* screen, UIScreenMain* main);
    static DailyStatsPanel* BuildStatsPanel(Engine::GameObject* screen, UIScreenMain* main);
    static Engine::GameObject* BuildExitPopup(Engine::GameObject* screen, UIScreenMain* main,
                                              UIScreenController* controller);
};

}  // namespace Tollgrove::WordGame
