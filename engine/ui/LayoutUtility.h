#pragma once

#include "engine/core/Math.h"

namespace Engine {

class GameObject;
class RectTransform;

/// The sizes a layout group reads from a child.
class LayoutUtility {
public:
    /// Its `LayoutElement`'s preferred size where set, otherwise the largest its content reports,
    /// otherwise 0.
    static float PreferredSize(const GameObject& object, int axis);
    /// Its `LayoutElement`'s flexible size where set, otherwise 0.
    static float FlexibleSize(const GameObject& object, int axis);
    /// Both at once.
    static void Sizes(const GameObject& object, int axis, float& preferred, float& flexible);
    /// True for an object that takes part in its parent's layout: active, with a rectangle, and not
    /// marked to ignore layout.
    static bool TakesPart(const GameObject& object);
};

/// One component of a vector by axis (0 = x, 1 = y).
float AxisOf(const Vector2& v, int axis);
void SetAxis(Vector2& v, int axis, float value);

}  // namespace Engine
