/*
 * Fits a canvas to the drawable and finds the outermost canvas of an object. The factor comes from
 * an enabled `CanvasScaler` on the same object, otherwise from the one given to `SetScaleFactor`,
 * which takes effect at the next `FitToScreen`.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasScaler.h"

namespace Engine {

void Canvas::SetScaleFactor(float factor) {
    // Written as a negated comparison so that NaN is refused along with zero and negative factors.
    if (!(factor > 0.0f)) {
        Log::Warning(Concat("[Canvas] Scale factor ", factor, " is not positive; kept ", ownScaleFactor_, "."));
        return;
    }
    ownScaleFactor_ = factor;
    RectTransform::BumpChangeCount();
}

bool Canvas::FitToScreen(Vector2 screenSize) {
    RectTransform* rect = gameObject()->GetRectTransform();
    if (rect == nullptr) return false;
    const CanvasScaler* scaler = gameObject()->GetComponent<CanvasScaler>();
    float factor = scaler != nullptr && scaler->Enabled() ? scaler->ComputeScaleFactor(screenSize) : ownScaleFactor_;
    if (!(factor > 0.0f)) factor = 1.0f;
    scaleFactor_ = factor;

    const Vector2 half{0.5f, 0.5f};
    // Size times scale gives the screen back: 540 x 960 pixels at a factor of 0.5 make a canvas of
    // 1080 x 1920 units.
    const Vector2 size = screenSize / factor;
    const Vector3 scale{factor, factor, 1.0f};
    // The canvas is a root: its local position is its anchored position, here the screen centre.
    const Vector2 centre = screenSize * 0.5f;
    bool changed = false;
    // Each property is written only when it differs, so fitting again at the same size and factor
    // touches nothing and returns false.
    if (!(rect->AnchorMin() == half) || !(rect->AnchorMax() == half)) {
        rect->SetAnchors(half, half);
        changed = true;
    }
    if (!(rect->Pivot() == half)) {
        rect->SetPivot(half);
        changed = true;
    }
    if (!(rect->SizeDelta() == size)) {
        rect->SetSizeDelta(size);
        changed = true;
    }
    if (!(rect->LocalScale() == scale)) {
        rect->SetLocalScale(scale);
        changed = true;
    }
    if (!(rect->AnchoredPosition() == centre)) {
        rect->SetAnchoredPosition(centre);
        changed = true;
    }
    return changed;
}

Canvas* Canvas::RootCanvasOf(const GameObject* object) {
    Canvas* found = nullptr;
    for (const GameObject* o = object; o != nullptr; o = o->Parent()) {
        // The walk goes on after a match, so the last canvas found, the one nearest the root,
        // wins.
        if (Canvas* c = o->GetComponent<Canvas>()) found = c;
    }
    return found;
}

}  // namespace Engine
