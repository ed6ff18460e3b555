/*
 * Switches registered pieces between an upright and a turned placement according to the root
 * canvas's shape. `Add` stores both placements, and `Apply` picks one for each piece whenever the
 * component is enabled or updated. Values are compared before they are written, so a piece already
 * in place is left untouched.
 */
#include "game/Scene/TurnedLayout.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace Tollgrove::WordGame {

namespace {
void SetScale(Engine::Transform* object, float scale) {
    const Engine::Vector3 wanted{scale, scale, 1.0f};
    if (!(object->LocalScale() == wanted)) object->SetLocalScale(wanted);
}

void Place(Engine::RectTransform* rect, const TurnedLayout::Placement& p, float canvasHeight) {
    if (!(rect->AnchorMin() == p.anchorMin) || !(rect->AnchorMax() == p.anchorMax)) rect->SetAnchors(p.anchorMin, p.anchorMax);
    if (!(rect->Pivot() == p.pivot)) rect->SetPivot(p.pivot);
    if (!(rect->AnchoredPosition() == p.position)) rect->SetAnchoredPosition(p.position);
    // A piece that sizes itself keeps its current height, so this never undoes its own sizing.
    const Engine::Vector2 size{p.size.x, p.keepHeight ? rect->SizeDelta().y : p.size.y};
    if (!(rect->SizeDelta() == size)) rect->SetSizeDelta(size);
    float scale = p.scale;
    // Read after the size is written, so the fit uses the new height. With a margin of 20, a 1300
    // high card on a 1080 high canvas gets (1080 - 40) / 1300 = 0.8. The minimum means fitting
    // only ever shrinks.
    const float height = rect->Size().y;
    if (p.fitHeightMargin >= 0.0f && height > 0.0f) {
        scale = std::min(scale, (canvasHeight - 2.0f * p.fitHeightMargin) / height);
    }
    SetScale(rect, scale);
}
}  // namespace

TurnedLayout::Placement TurnedLayout::Placement::At(Engine::Vector2 anchor, Engine::Vector2 position,
                                                    Engine::Vector2 size) {
    Placement p;
    p.anchorMin = p.anchorMax = p.pivot = anchor;
    p.position = position;
    p.size = size;
    return p;
}

TurnedLayout::Placement TurnedLayout::Placement::At(Engine::Vector2 anchor, Engine::Vector2 pivot,
                                                    Engine::Vector2 position, Engine::Vector2 size) {
    Placement p = At(anchor, position, size);
    p.pivot = pivot;
    return p;
}

TurnedLayout::Placement TurnedLayout::Placement::Across(float inset, float y, float height) {
    Placement p;
    p.anchorMin = {0.0f, 0.5f};
    p.anchorMax = {1.0f, 0.5f};
    p.position = {0.0f, y};
    // With anchors at both sides the size is relative to the parent: an inset of 30 gives -60, so
    // 1860 on a 1920 wide parent.
    p.size = {-2.0f * inset, height};
    return p;
}

TurnedLayout::Placement TurnedLayout::Placement::Of(const Engine::RectTransform& rect) {
    Placement p;
    p.anchorMin = rect.AnchorMin();
    p.anchorMax = rect.AnchorMax();
    p.pivot = rect.Pivot();
    p.position = rect.AnchoredPosition();
    p.size = rect.SizeDelta();
    p.scale = rect.LocalScale().x;
    return p;
}

// Call once the piece stands in its upright place, which is recorded here. `keepHeight` is copied
// over so that the upright placement does not force a self-sizing piece back to its height at this
// moment.
void TurnedLayout::Add(Engine::RectTransform* rect, const Placement& turned) {
    if (rect == nullptr) return;
    Placement upright = Placement::Of(*rect);
    upright.keepHeight = turned.keepHeight;
    entries.push_back({Engine::Ref<Engine::RectTransform>(rect), upright, turned});
}

Engine::Vector2 TurnedLayout::CanvasSize() const {
    const Engine::Canvas* canvas = Engine::Canvas::RootCanvasOf(gameObject());
    const Engine::RectTransform* rect = canvas != nullptr ? canvas->gameObject()->GetRectTransform() : nullptr;
    return rect != nullptr ? rect->Size() : Engine::Vector2{};
}

void TurnedLayout::Apply() {
    const Engine::Vector2 canvas = CanvasSize();
    // No canvas, or one without a size yet, leaves everything where it is.
    if (!(canvas.x > 0.0f) || !(canvas.y > 0.0f)) return;
    const bool turned = IsTurned(canvas);
    for (const Entry& entry : entries) {
        // Pieces destroyed since they were added are skipped.
        if (Engine::RectTransform* rect = entry.rect.Get()) Place(rect, turned ? entry.turned : entry.upright, canvas.y);
    }
}

}  // namespace Tollgrove::WordGame
