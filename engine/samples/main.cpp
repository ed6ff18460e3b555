// tollgrove-sample: runs the engine's sample scene, the engine's controls without the game.
#include <optional>

#include "engine/automation/AppOptions.h"
#include "engine/backends/sdl/SdlProgram.h"
#include "engine/samples/SampleScene.h"

int main(int argc, char** argv) {
    int status = 0;
    std::optional<Engine::AppOptions> options =
        Engine::AppOptions::FromCommandLine(argc, argv, "tollgrove-sample", status);
    if (!options) return status;
    options->ApplyToPlatform();
    return Engine::RunSdlProgram(*options, "Tollgrove Words - engine sample", [] { Engine::SampleScene::Build(); });
}
