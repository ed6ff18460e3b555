#pragma once

#include <functional>
#include <string>

#include "engine/automation/AppOptions.h"

namespace Engine {

/// Runs a program's scene on the SDL backend: opens the window (or the headless frame), makes the
/// backend current, builds the scene with `buildScene` inside a fresh `Scene`, runs the frame loop and
/// tears the scene down before the backend (its sprites give their textures back to it). Returns the
/// frame loop's exit status, or 1 when the backend could not start.
int RunSdlProgram(const AppOptions& options, const std::string& title, const std::function<void()>& buildScene);

}  // namespace Engine
