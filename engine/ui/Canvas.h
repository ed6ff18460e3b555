#pragma once

#include "engine/core/Component.h"
#include "engine/core/FrameRequest.h"
#include "engine/core/Math.h"

namespace Engine {

class RectTransform;

/// A screen-space canvas: covers the drawable, its world units are screen pixels (+y up). Each layout
/// pass sets its rectangle to screen size / scale factor (centred, pivot in the middle) and its local
/// scale to the scale factor, which comes from a `CanvasScaler` on the same object when there is one.
class Canvas : public Component {
public:
    TG_COMPONENT(Canvas)

    /// Canvases draw in increasing sort order (equal orders in scene order); higher ones are on top and
    /// receive the pointer first.
    int SortOrder() const { return sortOrder_; }
    void SetSortOrder(int order) {
        if (order == sortOrder_) return;
        sortOrder_ = order;
        FrameRequest::Redraw();
    }

    /// Screen pixels per canvas unit.
    float ScaleFactor() const { return scaleFactor_; }
    /// The factor used when there is no scaler.
    void SetScaleFactor(float factor);

    /// Places the canvas over a drawable of that size; false when nothing changed.
    bool FitToScreen(Vector2 screenSize);

    /// The outermost canvas above (or on) the object; nullptr when there is none.
    static Canvas* RootCanvasOf(const GameObject* object);

private:
    int sortOrder_ = 0;
    float scaleFactor_ = 1.0f;
    float ownScaleFactor_ = 1.0f;
};

}  // namespace Engine
