#include "engine/ui/Screen.h"

#include "engine/ui/UiSystem.h"

namespace Engine {

bool Screen::Follow(Scene& scene, const Backend& backend) {
    const Vector2 now = backend.DrawableSize();
    if (now == size_) return false;
    size_ = now;
    UiSystem::Layout(scene);
    sizeChanged_.Invoke(now);
    return true;
}

}  // namespace Engine
