#pragma once

#include "engine/core/GameObject.h"
#include "game/Ads/DemoAdProvider.h"

namespace Tollgrove::WordGame {

/// Builds the built-in advertising service's full-screen panel (Canvas/ad, above every screen): clearly
/// marked as a demo advertisement, with the count-down (`AdCountdownText`) and the close button
/// (`AdCloseButton`), and binds it to the demo provider, which it also creates.
class AdPanelBuilder {
public:
    static Quernfield_Asset::Script::Advertising::DemoAdProvider* Build(Engine::GameObject* canvas);
};

}  // namespace Tollgrove::WordGame
