#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/Game/GameManager.h"
#include "game/PlayField/LetterBoard.h"
#include "game/PlayField/PlayFieldBuilder.h"
#include "game/PlayField/WordGrid.h"

namespace Tollgrove::WordGame {

/// The preview's scene, laid out like the game screen: a top bar with the board's name, the word grid,
/// a band with the selected letters and the letter board at the bottom. Object paths, for scripts:
///   Canvas/Game/Title, Canvas/Game/Progress ("FOUND n / m"), Canvas/Game/WordGrid/Words/tile_row[i],
///   Canvas/Game/Selection (the letters being traced), Canvas/Game/Board/Grid/grid_object[i],
///   Canvas/Game/Complete (shown once the board is complete, with its Label "BOARD COMPLETE").
struct PreviewScreen {
    Engine::Canvas* canvas = nullptr;
    Engine::RectTransform* column = nullptr;
    Engine::Text* title = nullptr;
    Engine::Text* progress = nullptr;
    Engine::Text* selection = nullptr;
    Engine::GameObject* complete = nullptr;
    GameManager* manager = nullptr;
    LetterBoard* board = nullptr;
    WordGrid* grid = nullptr;

    /// Builds the scene in the current one; everything is active when it returns.
    static PreviewScreen Build(const PlayFieldBuilder::Look& look);

    /// Sizes the word grid's slots and the board square to the canvas, for a board of side n with these
    /// words, so that any board from 2 x 2 to 10 x 10 and its word list fit the screen.
    void FitTo(int boardSize, const std::vector<std::u16string>& words);
};

}  // namespace Tollgrove::WordGame
