/*
 * Resizes an object to its content's preferred size on the axes set to `PreferredSize`. Changing a
 * mode, enabling or disabling bumps the rectangles' change count, as each can alter the layout.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/LayoutUtility.h"

namespace Engine {

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
    fit_[0] = mode;
    RectTransform::BumpChangeCount();
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
    fit_[1] = mode;
    RectTransform::BumpChangeCount();
}

void ContentSizeFitter::OnEnable() { RectTransform::BumpChangeCount(); }
void ContentSizeFitter::OnDisable() { RectTransform::BumpChangeCount(); }

void ContentSizeFitter::SetLayout(int axis) {
    if (fit_[axis == 0 ? 0 : 1] != FitMode::PreferredSize) return;
    RectTransform* rect = gameObject()->GetRectTransform();
    if (rect == nullptr) return;
    const float size = LayoutUtility::PreferredSize(*gameObject(), axis);
    // The size is written only when it differs, so a fitter whose content has not changed leaves
    // the rectangle alone.
    if (AxisOf(rect->Size(), axis) != size) rect->SetSizeWithCurrentAnchors(axis, size);
}

}  // namespace Engine
