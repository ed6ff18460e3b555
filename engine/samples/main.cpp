// tollgrove-words: runs the engine's sample scene until the game's own scene replaces it.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/automation/AppOptions.h"
#include "engine/automation/AppRunner.h"
#include "engine/backends/sdl/SdlBackend.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/samples/SampleScene.h"

namespace {

constexpr int kBadOptions = 2;

int RunSample(const Engine::AppOptions& options) {
    Engine::SdlBackendOptions backendOptions;
    backendOptions.headless = options.headless;
    backendOptions.windowWidth = options.windowWidth;
    backendOptions.windowHeight = options.windowHeight;
    backendOptions.resourcesDir = options.resources;
    Engine::SdlBackend backend(backendOptions);
    if (!backend.Ok()) return 1;
    Engine::Backend::SetCurrent(&backend);
    int status = 0;
    {
        // The scene goes before the backend: its sprites give their textures back to it.
        Engine::Scene scene;
        Engine::SampleScene::Build();
        Engine::AppRunner runner(options, backend, scene);
        runner.SetClearColor(Engine::Color::Hex(0x1F2A44));
        status = runner.Run();
    }
    Engine::Backend::SetCurrent(nullptr);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    std::optional<Engine::AppOptions> options = Engine::AppOptions::Parse(args, error);
    if (!options) {
        std::fprintf(stderr, "tollgrove-words: %s\n%s", error.c_str(), Engine::AppOptions::Usage());
        return kBadOptions;
    }
    if (options->help) {
        std::printf("Usage: tollgrove-words [options]\n%s", Engine::AppOptions::Usage());
        return 0;
    }
    options->ApplyToPlatform();
    return RunSample(*options);
}
