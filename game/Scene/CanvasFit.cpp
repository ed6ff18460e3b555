/*
 * Chooses the upright or turned reference size by the screen's shape and installs that choice as
 * the scaler's rule.
 */
#include "game/Scene/CanvasFit.h"

#include <algorithm>

#include "game/Scene/Look.h"

namespace Tollgrove::WordGame {

float CanvasFit::ScaleFactor(Engine::Vector2 screen) {
    const Engine::Vector2 reference = screen.x > screen.y ? Look::kTurnedResolution : Look::kReferenceResolution;
    // The smaller ratio keeps the whole reference visible: 1080 x 2400 gives min(1, 1.25) = 1.
    return std::min(screen.x / reference.x, screen.y / reference.y);
}

void CanvasFit::Install(Engine::CanvasScaler& scaler) {
    scaler.SetReferenceResolution(Look::kReferenceResolution);
    scaler.SetScaleRule(&CanvasFit::ScaleFactor);
}

}  // namespace Tollgrove::WordGame
