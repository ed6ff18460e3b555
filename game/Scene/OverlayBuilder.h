#pragma once

#include "engine/core/GameObject.h"
#include "game/UI/PackWait.h"
#include "game/UI/UIScreenCompleteOverlay.h"

namespace Tollgrove::WordGame {

/// Builds the level-complete overlay ("complete"): a dimmed backdrop with a card naming the category
/// and the level, and the "+1 HINT" badge.
class OverlayBuilder {
public:
    static UIScreenCompleteOverlay* Build(Engine::GameObject* canvas);
    /// Builds the wait for a content pack ("PackWait", its panel "Panel": a dimmed backdrop that takes
    /// the taps, "LOADING…"), above everything built before it.
    static PackWait* BuildPackWait(Engine::GameObject* canvas);
};

}  // namespace Tollgrove::WordGame
