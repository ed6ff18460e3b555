#pragma once

#include "engine/core/Component.h"

namespace Engine {

/// The camera that shows the world: orthographic, with half the visible height `orthographicSize` in
/// world units and the aspect of the drawable (width / height). The visible world width is
/// 2 x orthographicSize x Aspect().
class Camera : public Component {
public:
    TG_COMPONENT(Camera)

    float orthographicSize = 5.0f;

    /// The first camera that is active and enabled (in the order they became so), or nullptr.
    static Camera* Main();
    /// Drawable width / height of the current backend; 1 when there is none or it has no size yet.
    float Aspect() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
