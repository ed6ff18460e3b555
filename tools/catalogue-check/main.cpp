// catalogue-check [RESOURCES_DIR]
// Checks RESOURCES_DIR/catalogue.json (default: ./Resources) against the catalogue's rules and that every
// level and daily puzzle has a board file under RESOURCES_DIR/WordGameBoardFiles that the game can read
// and that carries its own board id. Prints one line per bad entry; exit status 1 when there is any,
// 2 for wrong usage.
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/FileStore.h"
#include "game/Board/BoardFile.h"
#include "game/Game/Catalogue.h"
#include "game/Game/Utilities.h"

using namespace Tollgrove::WordGame;

namespace {

std::optional<std::string> ReadText(const std::filesystem::path& path) {
    Engine::FileStore::Result<std::string> text = Engine::FileStore::Read(path);
    if (!text) return std::nullopt;
    return std::move(*text);
}

// A board file the game would treat as missing counts as missing; the reason goes to `why`.
bool HasBoardFile(const std::filesystem::path& folder, const std::string& id, std::string& why) {
    std::optional<std::string> text = ReadText(folder / id);
    if (!text) return false;
    BoardFile::ParseResult parsed = BoardFile::Parse(*text);
    if (!parsed) {
        why = Engine::Concat("board file \"", id, "\" is malformed: ", parsed.error);
        return false;
    }
    for (const WordBoard::WordTile& tile : parsed.board->wordTiles) {
        if (tile.hasLetter && (tile.letter == u'"' || tile.letter == u'\\')) {
            why = Engine::Concat("board file \"", id, "\" has a letter '\"' or '\\', which the save file cannot hold");
            return false;
        }
    }
    if (parsed.board->id != id) {
        why = Engine::Concat("board file \"", id, "\" holds the board id \"", parsed.board->id, "\"");
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2) {
        std::cerr << "usage: catalogue-check [RESOURCES_DIR]\n";
        return 2;
    }
    std::filesystem::path resources = argc == 2 ? argv[1] : "Resources";
    std::filesystem::path cataloguePath = resources / std::string(Catalogue::kResourceName);
    std::optional<std::string> text = ReadText(cataloguePath);
    if (!text) {
        std::cerr << "catalogue-check: " << cataloguePath.string() << ": cannot be read\n";
        return 1;
    }
    Catalogue::ParseResult parsed = Catalogue::Parse(*text);
    if (!parsed) {
        std::cerr << "catalogue-check: " << cataloguePath.string() << ": " << parsed.error << '\n';
        return 1;
    }
    std::filesystem::path boards = resources / std::string(Utilities::BoardFilesDirectory);
    std::map<std::string, std::string> reasons;  // board id -> why its file does not count
    std::vector<std::string> problems = parsed.catalogue->CheckRules([&](const std::string& id) {
        std::string why;
        bool ok = HasBoardFile(boards, id, why);
        if (!why.empty()) reasons[id] = why;
        return ok;
    });
    for (const std::string& problem : problems) {
        std::cerr << "catalogue-check: " << problem;
        for (const auto& [id, why] : reasons) {
            if (problem.find("\"" + id + "\"") != std::string::npos) std::cerr << " (" << why << ")";
        }
        std::cerr << '\n';
    }
    if (!problems.empty()) return 1;
    std::size_t levels = 0;
    for (const CategoryInfo& category : parsed.catalogue->categories) levels += category.levelInfos.size();
    std::cout << "catalogue-check: " << parsed.catalogue->categories.size() << " categories, " << levels
              << " levels, " << parsed.catalogue->dailyPuzzles.size() << " daily puzzles: all good\n";
    return 0;
}
