#pragma once

#include "engine/core/Backend.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace Engine {

class Scene;

/// The drawable's size as the frame loop last saw it, and the notification that it changed: a window
/// resized, a phone turned, a browser page resized.
class Screen {
public:
    /// Size in pixels at the start of the current frame.
    static Vector2 Size() { return EngineContext::Get().screenSize; }

    /// Raised with the new size in the first frame that sees it, after every canvas took that size and
    /// was laid out and before the UI's input and the `Update`s of that frame, so that listeners can
    /// place what layout does not (flying and landed tiles) in the same frame. The event outlives every
    /// scene of the run: a component adds its listener in `OnEnable` and removes it, by handle, in `OnDisable`.
    static Event<Vector2>& SizeChanged() { return EngineContext::Get().screenSizeChanged; }

    /// The frame loop's part, once per frame after input was polled: when the backend's drawable size
    /// differs from `Size()`, fits the scene's canvases to it, lays the scene out and raises `SizeChanged`.
    /// True when the size changed.
    static bool Follow(Scene& scene, const Backend& backend);
    /// Takes the backend's size as the current one without raising anything (the start of a run).
    static void Reset(const Backend& backend) { EngineContext::Get().screenSize = backend.DrawableSize(); }
};

}  // namespace Engine
