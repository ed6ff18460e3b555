#include "game/UI/UISound.h"

namespace Tollgrove::WordGame {

// The sound-effect player joins the scene with the level flow; until then the screens are silent.
void UISound::Click() {}

}  // namespace Tollgrove::WordGame
