#include "engine/backends/sdl/SdlProgram.h"

#include <SDL.h>

#include "engine/automation/Program.h"

namespace Engine {

SdlBackendOptions SdlOptionsFor(const AppOptions& options, const std::string& title) {
    SdlBackendOptions backendOptions;
    backendOptions.headless = options.headless;
    backendOptions.windowWidth = options.windowWidth;
    backendOptions.windowHeight = options.windowHeight;
    backendOptions.resourcesDir = options.resources;
    backendOptions.title = title;
    return backendOptions;
}

int RunSdlProgram(const AppOptions& options, const std::string& title, const std::function<void()>& buildScene) {
    SdlBackend backend(SdlOptionsFor(options, title));
    if (!backend.Ok()) return 1;
    return RunProgram(options, backend, buildScene);
}

void ShowSdlMessage(const AppOptions& options, const std::string& title, const std::string& text) {
    if (options.headless) return;
    // Blocks until the player closes it; without a display it fails at once, and stderr has said it.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), nullptr);
}

}  // namespace Engine
