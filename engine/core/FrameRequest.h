#pragma once

#include <cstdint>

#include "engine/core/EngineContext.h"

namespace Engine {

/// How the frame loop learns that a frame is needed, so that a window in which nothing changes sleeps
/// instead of drawing the same picture 60 times a second. Both are counters the loop compares between
/// frames; calling them costs an increment.
class FrameRequest {
public:
    /// Something on screen changed (a placement, a colour, a sprite, a text, an object shown, hidden,
    /// created or destroyed): the next frame is drawn and presented. The engine's setters call it.
    static void Redraw() { ++EngineContext::Get().redraws; }
    /// Something moves with time without necessarily changing the picture every frame (a tween waiting
    /// out its delay, scrolling inertia, work polled each frame): the next frame runs on time. Call it
    /// in every frame for as long as it lasts.
    static void Animate() { ++EngineContext::Get().animations; }

    static std::uint64_t Redraws() { return EngineContext::Get().redraws; }
    static std::uint64_t Animations() { return EngineContext::Get().animations; }
};

}  // namespace Engine
