#include "game/Scene/CanvasFit.h"

#include "engine/core/Backend.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasScaler.h"

namespace Tollgrove::WordGame {

void CanvasFit::Fit() {
    auto* scaler = gameObject()->GetComponent<Engine::CanvasScaler>();
    const Engine::Backend* backend = Engine::Backend::Current();
    if (scaler == nullptr || backend == nullptr) return;
    const Engine::Vector2 screen = backend->DrawableSize();
    const Engine::Vector2 reference = scaler->ReferenceResolution();
    if (screen.x <= 0.0f || screen.y <= 0.0f) return;
    const float match = screen.x / reference.x < screen.y / reference.y ? 0.0f : 1.0f;
    if (scaler->MatchWidthOrHeight() != match) scaler->SetMatchWidthOrHeight(match);
}

}  // namespace Tollgrove::WordGame
