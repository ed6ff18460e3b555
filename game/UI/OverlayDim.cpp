/*
 * Turns the overlay's sideways offset into the opacity of a black backdrop, worked out afresh on
 * each update.
 */
#include "game/UI/OverlayDim.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace Tollgrove::WordGame {

// Falls off evenly to either side: an offset of 270 or -270 on a width of 1080 gives 1 - 0.25 =
// 0.75. A width of zero returns before the division.
float OverlayDim::Coverage(float offsetX, float width, bool overlayActive) {
    if (!overlayActive || width <= 0.0f) return 0.0f;
    return std::clamp(1.0f - std::fabs(offsetX) / width, 0.0f, 1.0f);
}

void OverlayDim::Follow() {
    auto* image = gameObject()->GetComponent<Engine::Image>();
    if (image == nullptr) return;
    const UIScreen* screen = overlay.Get();
    const Engine::RectTransform* rect = screen != nullptr ? screen->RectT() : nullptr;
    const float coverage = rect == nullptr ? 0.0f
                                           : Coverage(rect->AnchoredPosition().x, rect->Size().x,
                                                      screen->gameObject()->ActiveInHierarchy());
    image->SetColor({0.0f, 0.0f, 0.0f, alpha * coverage});
    // Nothing to draw while the overlay is away.
    image->SetEnabled(coverage > 0.0f);
}

}  // namespace Tollgrove::WordGame
