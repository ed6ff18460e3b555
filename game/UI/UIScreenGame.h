#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/PlayField/LetterBoard.h"
#include "game/UI/UIScreen.h"

namespace Tollgrove::WordGame {

/// The game screen ("game"): frames the play field with the category, the level line, the hint button's
/// label "HINT (n)" and the letters being traced; back leads to the level list (or, from the daily
/// puzzle, the main screen) unless a found word is still flying into the word grid.
class UIScreenGame : public UIScreen {
public:
    TG_COMPONENT(UIScreenGame)

    Engine::Ref<Engine::Text> categoryText;
    Engine::Ref<Engine::Text> levelText;
    Engine::Ref<Engine::Image> iconImage;
    Engine::Ref<Engine::Text> hintBtnText;
    Engine::Ref<Engine::Text> selectedWordText;
    Engine::Ref<LetterBoard> letterBoard;

    void Initialize() override;
    void OnShowing(const std::any& data) override;
    void OnBackClicked() override;

    /// Bound to the back button.
    void BackClicked();
    /// Bound to the hint button: a letter for a hint, or a rewarded video without hints.
    void OnHintClicked();
    /// Bound to the restart button: the board's found words go back into play.
    void OnRestartClicked();

protected:
    void Update() override;

private:
    void ShowHints();

    std::string hintLabel;  // reused every frame so that the label does not allocate
};

}  // namespace Tollgrove::WordGame
