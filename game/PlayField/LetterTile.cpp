#include "game/PlayField/LetterTile.h"

namespace Tollgrove::WordGame {

void LetterTile::SetSelected(bool isSelected) {
    selected = isSelected;
    if (Engine::Image* background = backgroundImage.Get()) {
        background->SetSprite(isSelected ? selectedSprite : normalSprite);
        background->SetColor(isSelected ? backgroundSelectedColor : backgroundNormalColor);
    }
    if (Engine::Text* text = letterText.Get()) text->SetColor(isSelected ? letterSelectedColor : letterNormalColor);
}

void LetterTile::RemapReferences(Engine::ReferenceMap& map) {
    map.Remap(backgroundImage);
    map.Remap(letterText);
}

}  // namespace Tollgrove::WordGame
