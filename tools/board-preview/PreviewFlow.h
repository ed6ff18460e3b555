#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Text.h"
#include "game/Board/WordBoard.h"
#include "game/Game/BoardState.h"
#include "game/Scene/GameScreenLayout.h"

namespace Tollgrove::WordGame {

class LetterTile;

/// The preview's scene and a stand-in for the part of the level flow that the play field needs: it
/// builds the game screen's layout, makes the board state, sets up the letter board and the word grid,
/// marks found cells and words as the game does, flies the found tiles into the word grid and notices the end of the
/// board. Logs "[BoardPreview] Found WORD" and "[BoardPreview] Board complete". Object paths, for
/// scripts (the game screen's layout gives the rest):
///   Canvas/Game/TopBar/Title, Canvas/Game/TopBar/Progress ("FOUND n / m"),
///   Canvas/Game/SelectedWord/SelectedWordText (the letters being traced),
///   Canvas/Game/SelectedWord/Complete (shown once the board is complete, with its Label "BOARD COMPLETE").
class PreviewFlow : public Engine::Component {
public:
    TG_COMPONENT_NOCOPY(PreviewFlow)

    /// Builds the scene for one board in the current scene; the flow starts on the first frame.
    static PreviewFlow* Build(const WordBoard& wordBoard);

protected:
    void Start() override;

private:
    void OnWordFound(const std::u16string& word, const std::vector<LetterTile*>& tiles, bool foundAllWords);
    void ShowProgress();
    void BoardComplete();

    Engine::Ref<GameScreenLayout> layout;
    Engine::Ref<Engine::Text> title;
    Engine::Ref<Engine::Text> progress;
    Engine::Ref<Engine::Text> selection;
    Engine::Ref<Engine::GameObject> complete;
    BoardState state;
    Engine::Subscription wordFound;
    Engine::Subscription wordChanged;
};

}  // namespace Tollgrove::WordGame
