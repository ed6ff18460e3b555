#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/Board/WordBoard.h"
#include "game/Game/BoardState.h"
#include "tools/board-preview/PreviewScreen.h"

namespace Tollgrove::WordGame {

class LetterTile;

/// A stand-in for the part of the level flow that the play field needs: it makes the board state,
/// sets up the letter board and the word grid, marks found cells and words, flies the found tiles into
/// the word grid and notices the end of the board. Logs "[BoardPreview] Found WORD" and
/// "[BoardPreview] Board complete".
class PreviewFlow : public Engine::Component {
public:
    TG_COMPONENT_NOCOPY(PreviewFlow)

    /// `screen` must outlive the component.
    void Configure(PreviewScreen* previewScreen, const WordBoard& wordBoard);

protected:
    void Start() override;

private:
    void OnWordFound(const std::u16string& word, const std::vector<LetterTile*>& tiles, bool foundAllWords);
    void OnSelectedWordChanged(const std::u16string& word);
    void ShowProgress();
    void BoardComplete();

    PreviewScreen* screen = nullptr;
    BoardState state;
    bool configured = false;
};

}  // namespace Tollgrove::WordGame
