// Feeds arbitrary bytes to the catalogue reader and checks every catalogue it reads against the naming
// rules, as catalogue-check and the game's start do. Nothing may crash, hang or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/Game/Catalogue.h"

using Tollgrove::WordGame::Catalogue;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Engine::Result<Catalogue> parsed = Catalogue::Parse(text);
    if (!parsed) return 0;
    std::size_t seen = 0;
    for (const std::string& problem : parsed->CheckRules([](const std::string& id) { return id.size() % 2 == 0; })) {
        seen += problem.size();
    }
    for (const auto& category : parsed->categories) seen += Catalogue::NameProblem(category.name) ? 1 : 0;
    volatile std::size_t sink = seen;
    (void)sink;
    return 0;
}
