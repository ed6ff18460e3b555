// tollgrove-words: the game, in a window or headless.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/automation/AppOptions.h"
#include "engine/backends/sdl/SdlProgram.h"
#include "game/Game/DailySchedule.h"
#include "game/Game/GameManager.h"
#include "game/Scene/GameScene.h"
#include "game/Scene/SceneSettings.h"

namespace {
constexpr int kBadOptions = 2;
}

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
    // A scripted run with a fixed step draws the same daily puzzles every time, the same as a test on
    // the manual clock (the clock turns manual only once the run begins, after the scene is built).
    if (options->fixedStepMs > 0.0) {
        Tollgrove::WordGame::DailySchedule::SeedDraws(Tollgrove::WordGame::GameManager::kRepeatableDrawSeed);
    }
    return Engine::RunSdlProgram(*options, "Tollgrove Words",
                                 [] { Tollgrove::WordGame::GameScene::Build(Tollgrove::WordGame::SceneSettings{}); });
}
