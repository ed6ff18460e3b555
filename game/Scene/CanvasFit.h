#pragma once

#include "engine/core/Math.h"
#include "engine/ui/CanvasScaler.h"

namespace Tollgrove::WordGame {

/// How the game's canvas scales with the screen. Upright, it keeps the whole 1080 x 1920 reference column
/// on screen: on a screen narrower than the column's proportions the canvas matches the width (and gains
/// height), on a wider one it matches the height (and gains width, where the background shows beside the
/// centred column). On a screen wider than tall (a phone turned, most desktop windows) it shows at least
/// `Look::kTurnedResolution`, which the screens lay out in two columns (`TurnedLayout`), so a turned
/// phone keeps its type as large as an upright one.
class CanvasFit {
public:
    /// The canvas's scale factor (screen pixels per reference pixel) on a screen of that size.
    static float ScaleFactor(Engine::Vector2 screen);
    /// Puts the rule on the root canvas's scaler.
    static void Install(Engine::CanvasScaler& scaler);
};

}  // namespace Tollgrove::WordGame
