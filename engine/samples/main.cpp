// tollgrove-sample: runs the engine's sample scene, the engine's controls without the game.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/automation/AppOptions.h"
#include "engine/backends/sdl/SdlProgram.h"
#include "engine/samples/SampleScene.h"

namespace {

constexpr int kBadOptions = 2;

int RunSample(const Engine::AppOptions& options) {
    return Engine::RunSdlProgram(options, "Tollgrove Words - engine sample", [] { Engine::SampleScene::Build(); });
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    std::optional<Engine::AppOptions> options = Engine::AppOptions::Parse(args, error);
    if (!options) {
        std::fprintf(stderr, "tollgrove-sample: %s\n%s", error.c_str(), Engine::AppOptions::Usage());
        return kBadOptions;
    }
    if (options->help) {
        std::printf("Usage: tollgrove-sample [options]\n%s", Engine::AppOptions::Usage());
        return 0;
    }
    options->ApplyToPlatform();
    return RunSample(*options);
}
