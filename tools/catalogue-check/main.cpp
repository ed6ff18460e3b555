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

#include "engine/core/Excerpt.h"
#include "engine/core/Log.h"
#include "engine/platform/FileStore.h"
#include "engine/platform/Resources.h"
#include "game/Board/BoardFile.h"
#include "game/Game/Catalogue.h"
#include "game/Game/Utilities.h"

using namespace Tollgrove::WordGame;

namespace {

// A board file the game would treat as missing counts as missing; the reason goes to `why`. The name goes
// through the game's own rule first, so a board id that leaves the resources directory is never read.
bool HasBoardFile(const std::filesystem::path& resources, const std::string& id, std::string& why) {
    const std::string name = Engine::Concat(Utilities::BoardFilesDirectory, '/', id);
    if (!Engine::Resources::IsSafeName(name)) {
        why = Engine::Concat("the board file name \"", Engine::Excerpt(name, 160),
                             "\" would leave the resources directory, which the game refuses");
        return false;
    }
    Engine::Result<std::string> text = Engine::FileStore::Read(resources / name);
    if (!text) {
        if (!text.error().Missing()) why = Engine::Excerpt(text.error().message, 200);
        return false;
    }
    Engine::Result<WordBoard> parsed = BoardFile::ReadPlayable(*text);
    if (!parsed) {
        why = Engine::Concat("board file \"", Engine::Excerpt(id), "\" is refused: ", parsed.error().message);
        return false;
    }
    if (parsed->id != id) {
        why = Engine::Concat("board file \"", Engine::Excerpt(id), "\" holds the board id \"",
                             Engine::Excerpt(parsed->id), "\"");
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
    std::error_code ec;
    if (!std::filesystem::is_directory(resources, ec)) {
        std::cerr << "catalogue-check: " << Engine::Excerpt(resources.string(), 160) << ": not a directory\n";
        return 1;
    }
    std::filesystem::path cataloguePath = resources / std::string(Catalogue::kResourceName);
    Engine::Result<std::string> text = Engine::FileStore::Read(cataloguePath);
    if (!text) {
        std::cerr << "catalogue-check: " << Engine::Excerpt(text.error().message, 200) << "\n";
        return 1;
    }
    Engine::Result<Catalogue> parsed = Catalogue::Parse(*text);
    if (!parsed) {
        std::cerr << "catalogue-check: " << Engine::Excerpt(cataloguePath.string(), 160) << ": "
                  << Engine::Excerpt(parsed.error().message, 200) << '\n';
        return 1;
    }
    std::map<std::string, std::string> reasons;  // board id -> why its file does not count
    std::vector<std::string> problems = parsed->CheckRules([&](const std::string& id) {
        std::string why;
        bool ok = HasBoardFile(resources, id, why);
        if (!why.empty()) reasons[id] = why;
        return ok;
    });
    for (const std::string& problem : problems) {
        std::cerr << "catalogue-check: " << Engine::Excerpt(problem, 300);
        for (const auto& [id, why] : reasons) {
            if (problem.find("\"" + id + "\"") != std::string::npos) std::cerr << " (" << why << ")";
        }
        std::cerr << '\n';
    }
    if (!problems.empty()) return 1;
    std::size_t levels = 0;
    for (const CategoryInfo& category : parsed->categories) levels += category.levelInfos.size();
    std::cout << "catalogue-check: " << parsed->categories.size() << " categories, " << levels
              << " levels, " << parsed->dailyPuzzles.size() << " daily puzzles: all good\n";
    return 0;
}
