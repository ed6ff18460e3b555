/*
 * Brings the stored screen size into line with the backend's and lays the scene out before telling
 * listeners.
 */
#include "engine/ui/Screen.h"

#include "engine/ui/UiSystem.h"

namespace Engine {

bool Screen::Follow(Scene& scene, const Backend& backend) {
    const Vector2 now = backend.DrawableSize();
    EngineContext& context = EngineContext::Get();
    if (now == context.screenSize) return false;
    // Stored before layout and the event, so both find the new value in `Size()`.
    context.screenSize = now;
    UiSystem::Layout(scene);
    context.screenSizeChanged.Invoke(now);
    return true;
}

}  // namespace Engine
