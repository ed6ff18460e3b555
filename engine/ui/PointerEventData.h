#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Engine {

class GameObject;

/// What a pointer handler is told. Positions are screen pixels, +y up.
struct PointerEventData {
    Vector2 position;       ///< where the pointer is now
    Vector2 delta;          ///< movement since the previous pointer event
    Vector2 pressPosition;  ///< where the current press began
    Vector2 scrollDelta;    ///< wheel: y > 0 scrolls up (content moves down)
    bool dragging = false;  ///< a drag has begun in this press
    Ref<GameObject> pointerCurrentRaycast;  ///< the object of the graphic under the pointer, if any
    Ref<GameObject> pointerPress;           ///< the object that received the press (its handler's object)
};

}  // namespace Engine
