#pragma once

#include <functional>
#include <string>

#include "engine/automation/AppOptions.h"
#include "engine/backends/sdl/SdlBackend.h"

namespace Engine {

/// The SDL backend's start options for a program's platform options and window title.
SdlBackendOptions SdlOptionsFor(const AppOptions& options, const std::string& title);

/// Runs a program's scene on the SDL backend: opens the window (or the headless frame), then hands over
/// to `RunProgram`. Returns the frame loop's exit status, or 1 when the backend could not start.
int RunSdlProgram(const AppOptions& options, const std::string& title, const std::function<void()>& buildScene);

/// Tells the player why a program does not start, in a message window of its own (none in a headless
/// run); the caller also says it on stderr.
void ShowSdlMessage(const AppOptions& options, const std::string& title, const std::string& text);

}  // namespace Engine
