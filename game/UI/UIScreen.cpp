#include "game/UI/UIScreen.h"

namespace Tollgrove::WordGame {

Engine::RectTransform* UIScreen::RectT() const {
    return gameObject() != nullptr ? gameObject()->GetRectTransform() : nullptr;
}

}  // namespace Tollgrove::WordGame
