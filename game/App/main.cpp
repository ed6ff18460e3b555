// tollgrove-words: the game, in a window or headless.
#include <optional>

#include "engine/automation/AppOptions.h"
#include "engine/backends/sdl/SdlProgram.h"
#include "game/Game/DailySchedule.h"
#include "game/Flow/GameManager.h"
#include "game/Scene/GameScene.h"
#include "game/Scene/SceneSettings.h"

int main(int argc, char** argv) {
    int status = 0;
    std::optional<Engine::AppOptions> options =
        Engine::AppOptions::FromCommandLine(argc, argv, "tollgrove-words", status);
    if (!options) return status;
    options->ApplyToPlatform();
    // A scripted run with a fixed step draws the same daily puzzles every time, the same as a test on
    // the manual clock (the clock turns manual only once the run begins, after the scene is built).
    if (options->fixedStepMs > 0.0) {
        Tollgrove::WordGame::DailySchedule::SeedDraws(Tollgrove::WordGame::GameManager::kRepeatableDrawSeed);
    }
    return Engine::RunSdlProgram(*options, "Tollgrove Words",
                                 [] { Tollgrove::WordGame::GameScene::Build(Tollgrove::WordGame::SceneSettings{}); });
}
