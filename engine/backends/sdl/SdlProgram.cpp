#include "engine/backends/sdl/SdlProgram.h"

#include "engine/automation/AppRunner.h"
#include "engine/backends/sdl/SdlBackend.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"

namespace Engine {

int RunSdlProgram(const AppOptions& options, const std::string& title, const std::function<void()>& buildScene) {
    SdlBackendOptions backendOptions;
    backendOptions.headless = options.headless;
    backendOptions.windowWidth = options.windowWidth;
    backendOptions.windowHeight = options.windowHeight;
    backendOptions.resourcesDir = options.resources;
    backendOptions.title = title;
    SdlBackend backend(backendOptions);
    if (!backend.Ok()) return 1;
    Backend::SetCurrent(&backend);
    int status = 0;
    {
        Scene scene;
        buildScene();
        AppRunner runner(options, backend, scene);
        runner.SetClearColor(Color::Hex(0x1F2A44));
        status = runner.Run();
    }
    Backend::SetCurrent(nullptr);
    return status;
}

}  // namespace Engine
