/*
 * Looks up the audio controller at each click; without one, nothing plays.
 */
#include "game/UI/UISound.h"

#include "game/UI/AudioController.h"

namespace Tollgrove::WordGame {

void UISound::Click() {
    if (auto* audio = ::WordGame::Scripts::UI::AudioController::Instance()) audio->PlayClickSfx();
}

}  // namespace Tollgrove::WordGame
