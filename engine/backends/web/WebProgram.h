#pragma once

#include <functional>

#include "engine/automation/AppOptions.h"

namespace Engine {

/// Runs a program's scene in the browser: starts the WebGL backend, waits (frame by frame) for the
/// packaged font and for the page to read the data folder in from its storage, then hands the scene to a
/// `Program` stepped from the page's animation frames while something changes, and not at all on a still
/// screen until input, a resize or the next timer (the desktop's idle rule). Every file the
/// file store commits is written back to the browser's storage. Returns at once: the page keeps calling,
/// and the backend and program live until the page closes. When the game quits, the page asks the
/// browser to close it and, where it stays open, starts the game again. Also makes `tg_scene_dump`
/// answer with this scene.
void RunWebProgram(const AppOptions& options, const std::function<void()>& buildScene);

}  // namespace Engine
