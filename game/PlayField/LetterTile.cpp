#include "game/PlayField/LetterTile.h"

namespace Tollgrove::WordGame {

void LetterTile::SetSelected(bool isSelected) {
    selected = isSelected;
    if (Engine::Image* background = backgroundImage.Get()) {
        background->SetSprite(isSelected ? selectedSprite : normalSprite);
        background->SetColor(isSelected ? backgroundSelectedColor : backgroundNormalColor);
    }
    if (Engine::Text* text = letterText.Get()) text->SetColor(isSelected ? letterSelectedColor : letterNormalColor);
    if (Engine::GameObject* mark = selectedMark.Get()) mark->SetActive(isSelected);
}

void LetterTile::SetHintLook(bool isHint) {
    SetSelected(false);
    if (Engine::Image* background = backgroundImage.Get(); background != nullptr && isHint) {
        background->SetColor(hintBackgroundColor);
    }
    if (Engine::Text* text = letterText.Get()) text->SetColor(isHint ? hintLetterColor : letterNormalColor);
}

void LetterTile::RemapReferences(Engine::ReferenceMap& map) {
    map.Remap(backgroundImage);
    map.Remap(letterText);
    map.Remap(selectedMark);
}

}  // namespace Tollgrove::WordGame
