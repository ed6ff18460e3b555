#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

/// Clips the object's children (drawing and pointer hits) to its rectangle. The clip is the screen
/// rectangle that bounds the object's corners, so a rotated mask clips to its bounding box.
class RectMask : public Component {
public:
    TG_COMPONENT(RectMask)

    /// The clip in screen pixels (+y up).
    Rect ClipRect() const;
};

}  // namespace Engine
