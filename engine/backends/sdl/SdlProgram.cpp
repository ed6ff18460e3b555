#include "engine/backends/sdl/SdlProgram.h"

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

}  // namespace Engine
