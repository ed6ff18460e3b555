#pragma once

namespace Tollgrove::WordGame {

/// The click every button and tap of the screens plays, through the sound-effect player when the scene
/// has one (screens also run in tests without it).
class UISound {
public:
    static void Click();
};

}  // namespace Tollgrove::WordGame
