// tollgrove-words: the game, in a window or headless.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine/automation/AppOptions.h"
#include "engine/backends/sdl/SdlProgram.h"
#include "engine/core/Excerpt.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/FileStore.h"
#include "game/Scene/GameScene.h"
#include "game/Scene/SceneSettings.h"
#include "game/UI/UIScreenCreate.h"

namespace {

// The game's one option of its own, `--board CODE`, taken out before the platform options are read.
// False when it lacks its value.
bool TakeBoardOption(std::vector<char*>& args, std::optional<std::string>& code) {
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (std::strcmp(args[i], "--board") != 0) continue;
        if (i + 1 >= args.size()) return false;
        code = args[i + 1];
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
        --i;
    }
    return true;
}

// The first seed of a scripted run's layouts (any fixed number serves).
constexpr std::uint32_t kRepeatablePickSeed = 20261224;

constexpr const char* kBoardUsage = "  --board CODE        open the player's board of that code (or link)\n";

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    std::optional<std::string> board;
    if (!TakeBoardOption(args, board)) {
        std::fprintf(stderr, "tollgrove-words: --board needs a board code\n%s%s", Engine::AppOptions::Usage(), kBoardUsage);
        return 2;
    }
    int status = 0;
    std::optional<Engine::AppOptions> options =
        Engine::AppOptions::FromCommandLine(static_cast<int>(args.size()), args.data(), "tollgrove-words", status);
    if (!options) {
        std::fputs(kBoardUsage, status == 0 ? stdout : stderr);
        return status;
    }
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
    // A scripted run with a fixed step picks the same layouts for a player's words every time, the same
    // as a test on the manual clock (the clock turns manual only once the run begins).
    if (options->fixedStepMs > 0.0) {
        Tollgrove::WordGame::UIScreenCreate::SeedPicks(kRepeatablePickSeed);
    }
    // Only ever read as a code: the create screen decodes it once the player is past the privacy screen.
    if (board) Tollgrove::WordGame::UIScreenCreate::OpenOnStart(*board);
    return Engine::RunSdlProgram(*options, "Tollgrove Words",
                                 [] { Tollgrove::WordGame::GameScene::Build(Tollgrove::WordGame::SceneSettings{}); });
}
