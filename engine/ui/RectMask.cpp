/*
 * Takes the mask's clip from its object's world rectangle, or a default `Rect` when the object has
 * none.
 */
#include "engine/ui/RectMask.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Engine {

Rect RectMask::ClipRect() const {
    const RectTransform* rect = gameObject()->GetRectTransform();
    return rect != nullptr ? rect->WorldRect() : Rect{};
}

}  // namespace Engine
