/*
 * Looks up word meanings in a tab-separated text that is loaded at the first look-up and then kept
 * in one shared object. After a miss, each look-up compares the resource packs' arrivals value
 * with the one noted at the miss and loads again only when they differ.
 */
#include "game/Game/Meanings.h"

#include <cstdint>

#include "engine/core/Log.h"
#include "engine/platform/ResourcePacks.h"
#include "engine/platform/Resources.h"

namespace Tollgrove::WordGame {

namespace {
struct Loaded {
    bool read = false;
    bool missing = false;
    std::uint64_t arrivalsWhenMissed = 0;  // the file may have come since (a browser's pack)
    std::map<std::string, std::string, std::less<>> meanings;
};

Loaded& Shared() {
    static Loaded loaded;
    return loaded;
}
}  // namespace

std::map<std::string, std::string, std::less<>> Meanings::Parse(std::string_view text) {
    std::map<std::string, std::string, std::less<>> meanings;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Takes files with CRLF line ends too; otherwise the carriage return would stay in the
        // meaning.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos) continue;
        const std::string_view word = line.substr(0, tab);
        const std::string_view meaning = line.substr(tab + 1);
        if (word.empty() || meaning.empty() || word.size() > kMaxWord || meaning.size() > kMaxMeaning) continue;
        // The first line for a word wins, as emplace leaves an existing entry alone.
        meanings.emplace(word, meaning);
    }
    return meanings;
}

std::optional<std::string> Meanings::Of(std::string_view word) {
    Loaded& loaded = Shared();
    const bool arrived = loaded.missing && Engine::ResourcePacks::Arrivals() != loaded.arrivalsWhenMissed;
    if (!loaded.read || arrived) {
        loaded.read = true;
        if (std::optional<std::string> text = Engine::Resources::LoadText(FileName)) {
            loaded.meanings = Parse(*text);
            loaded.missing = false;
        } else {
            // When a repeated try fails as well, the flag is still set from the first one, so the
            // warning is not logged again until Forget clears it.
            if (!loaded.missing)
                Engine::Log::Warning(Engine::Concat("[Meanings] No ", FileName, " in the resources: found words show no meaning."));
            loaded.missing = true;
            loaded.arrivalsWhenMissed = Engine::ResourcePacks::Arrivals();
        }
    }
    auto it = loaded.meanings.find(word);
    if (it == loaded.meanings.end()) return std::nullopt;
    return it->second;
}

void Meanings::Forget() { Shared() = Loaded{}; }

}  // namespace Tollgrove::WordGame
