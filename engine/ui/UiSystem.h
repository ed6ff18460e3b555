#pragma once

#include <vector>

#include "engine/core/Backend.h"

namespace Engine {

class Scene;

/// The UI's part of the frame loop. The loop runs, in this order: `Clock::BeginFrame`, poll input,
/// `ProcessInput`, `Scene::Tick`, `Layout`, `Backend::BeginFrame`, `Draw`, `Backend::Present`.
class UiSystem {
public:
    /// Turns this frame's input into pointer events on the scene's UI (see `EventSystem`), then its keys
    /// into moves and presses of the keyboard focus (see `KeyboardFocus`). Also resets
    /// the back-key flag, so call it once every frame, with an empty list when nothing arrived.
    static void ProcessInput(Scene& scene, const std::vector<InputEvent>& events);
    /// Sizes every canvas to the drawable, then runs the layout of everything that changed since the
    /// last call: all widths first, then all heights; size fitters before the groups they contain.
    static void Layout(Scene& scene);
    /// Draws every active canvas by sort order (children after parents, in sibling order), clipped by
    /// masks, and the keyboard focus ring over them.
    static void Draw(Scene& scene, Backend& backend);
    /// True in the frame in which the back key went up.
    static bool BackKeyReleased();
};

}  // namespace Engine
