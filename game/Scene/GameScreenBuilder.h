#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "game/Scene/GameScreenLayout.h"
#include "game/Scene/TurnedLayout.h"
#include "game/UI/UIScreenGame.h"

namespace Tollgrove::WordGame {

/// Builds the game screen ("game") on the shared game-screen layout: the top bar with the back button,
/// the category and level lines and the hint button, the selected letters with the restart button
/// beside them, the word grid and the letter board.
class GameScreenBuilder {
public:
    struct Result {
        UIScreenGame* screen = nullptr;
        GameScreenLayout* layout = nullptr;
    };

    static Result Build(Engine::GameObject* canvas, Engine::Canvas* canvasComponent, Engine::Transform* templates);

private:
    static void BuildShare(Engine::GameObject* band, UIScreenGame* game);
    static void BuildTopBar(Engine::GameObject* bar, UIScreenGame* game, TurnedLayout* turned);
    /// The card a tap on a found word opens, hidden until then.
    static MeaningCard* BuildMeaningCard(Engine::GameObject* screen, UIScreenGame* game);
};

}  // namespace Tollgrove::WordGame
