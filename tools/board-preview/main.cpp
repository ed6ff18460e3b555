// board-preview: plays one board file with the real play field, in a window or headless.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/automation/AppOptions.h"
#include "engine/backends/sdl/SdlProgram.h"
#include "engine/core/Excerpt.h"
#include "engine/core/Log.h"
#include "engine/core/GameObject.h"
#include "engine/platform/FileStore.h"
#include "game/Board/BoardFile.h"
#include "game/Game/Utilities.h"
#include "tools/board-preview/PreviewFlow.h"

namespace {

using Tollgrove::WordGame::WordBoard;

constexpr int kBadArguments = 2;
constexpr const char* kUsage =
    "Usage: board-preview [options] BOARD\n"
    "  BOARD               a board file's path, or a board id from the resources (Animals_0)\n"
    "Without --data-dir the preview uses a folder of its own in the temporary directory.\n";

bool TakesValue(const std::string& option) {
    return option == "--data-dir" || option == "--resources" || option == "--window" || option == "--fixed-step" ||
           option == "--script" || option == "--screenshot" || option == "--frames";
}

/// Splits the board argument from the engine's options.
Engine::Status SplitArguments(const std::vector<std::string>& args, std::vector<std::string>& engineArgs,
                              std::string& board) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i].rfind("-", 0) == 0) {
            engineArgs.push_back(args[i]);
            if (TakesValue(args[i]) && i + 1 < args.size()) engineArgs.push_back(args[++i]);
        } else if (board.empty()) {
            board = args[i];
        } else {
            return Engine::Error("only one board can be previewed, got " + board + " and " + args[i]);
        }
    }
    return Engine::Done{};
}

/// A file path when such a file exists, else a board id in the resources. Both go through the board
/// reader's checks, so the preview refuses exactly the boards the game refuses.
std::optional<WordBoard> LoadBoard(const std::string& board) {
    Engine::Result<std::string> text = Engine::FileStore::Read(board);
    if (!text) {
        std::optional<WordBoard> loaded = Tollgrove::WordGame::Utilities::LoadWordBoard(board);
        if (!loaded) {
            Engine::Log::Error("[BoardPreview] No playable board file " + Engine::Excerpt(board, 160) +
                               " in the resources, and no such file.");
        }
        return loaded;
    }
    Engine::Result<WordBoard> parsed = Tollgrove::WordGame::BoardFile::Read(*text);
    if (!parsed) {
        Engine::Log::Error("[BoardPreview] " + Engine::Excerpt(board, 160) + " is refused: " + parsed.error().message);
        return std::nullopt;
    }
    return std::move(*parsed);
}

int Run(const Engine::AppOptions& options, const WordBoard& wordBoard) {
    return Engine::RunSdlProgram(options, "Tollgrove Words - " + wordBoard.id,
                                 [&] { Tollgrove::WordGame::PreviewFlow::Build(wordBoard); });
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::vector<std::string> engineArgs;
    std::string board;
    Engine::Status split = SplitArguments(args, engineArgs, board);
    Engine::Result<Engine::AppOptions> options =
        split ? Engine::AppOptions::Parse(engineArgs) : Engine::Result<Engine::AppOptions>(split.error());
    if (!options) {
        std::fprintf(stderr, "board-preview: %s\n%s%s", options.error().message.c_str(), kUsage,
                     Engine::AppOptions::Usage());
        return kBadArguments;
    }
    if (options->help) {
        std::printf("%s%s", kUsage, Engine::AppOptions::Usage());
        return 0;
    }
    if (board.empty()) {
        std::fprintf(stderr, "board-preview: no board given\n%s%s", kUsage, Engine::AppOptions::Usage());
        return kBadArguments;
    }
    // The game manager behind the tile pool reads the save file at start-up; a preview must never touch
    // the player's own, so without --data-dir it gets a folder of its own.
    if (options->dataDir.empty()) {
        options->dataDir = std::filesystem::temp_directory_path() / "tollgrove-board-preview";
        if (Engine::Status usable = Engine::AppOptions::UsableDirectory(options->dataDir); !usable) {
            std::fprintf(stderr, "board-preview: its own data folder is unusable: %s\n", usable.error().message.c_str());
            return kBadArguments;
        }
    }
    options->ApplyToPlatform();
    std::optional<WordBoard> wordBoard = LoadBoard(board);
    if (!wordBoard) return 1;
    return Run(*options, *wordBoard);
}
