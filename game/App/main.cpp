// tollgrove-words: the game, in a window or headless.
#include <cstdio>
#include <optional>

#include "engine/automation/AppOptions.h"
#include "engine/backends/sdl/SdlProgram.h"
#include "engine/core/Excerpt.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/FileStore.h"
#include "game/Scene/GameScene.h"
#include "game/Scene/SceneSettings.h"

int main(int argc, char** argv) {
    int status = 0;
    std::optional<Engine::AppOptions> options =
        Engine::AppOptions::FromCommandLine(argc, argv, "tollgrove-words", status);
    if (!options) return status;
    options->ApplyToPlatform();
    // Two games on one folder would each save over the other's progress.
    const std::filesystem::path data = Engine::Application::PersistentDataPath();
    Engine::Result<Engine::DataFolderLock> lock = Engine::DataFolderLock::Acquire(data);
    if (!lock && Engine::DataFolderLock::Held(lock.error())) {
        const std::string text = "Tollgrove Words is already running with this data folder (" +
                                 Engine::Excerpt(data.string(), 160) + "). Close it first.";
        std::fprintf(stderr, "tollgrove-words: %s\n", text.c_str());
        Engine::ShowSdlMessage(*options, "Tollgrove Words", text);
        return 2;
    }
    // A folder without a lock file of its own cannot be written either: nothing to guard.
    if (!lock) Engine::Log::Warning("[Application] Running without the data folder's lock: " + lock.error().message);
    if (lock) Engine::FileStore::RemoveDeadWritersFiles(data);
    return Engine::RunSdlProgram(*options, "Tollgrove Words",
                                 [] { Tollgrove::WordGame::GameScene::Build(Tollgrove::WordGame::SceneSettings{}); });
}
