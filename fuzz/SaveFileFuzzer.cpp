// Feeds arbitrary bytes to the JSON reader and to the save file's reading of them. The reader must never
// crash, hang or exhaust the stack (the sanitizers catch the rest), and every save it reads must, once
// written, read back to the same values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/Game/JsonNode.h"
#include "game/Game/SaveFile.h"

using Tollgrove::WordGame::BoardState;
using Tollgrove::WordGame::JsonNode;
using Tollgrove::WordGame::SaveData;
using Tollgrove::WordGame::SaveFile;

namespace {

// Touches every read operation on every node; nesting is bounded by the reader.
std::size_t Walk(const JsonNode& node) {
    std::size_t seen = node.AsText().size() + static_cast<std::size_t>(node.AsInt() & 1) + (node.AsBool() ? 1 : 0);
    seen += node["currentHints"].AsText().size() + node.At(node.Count()).AsText().size();
    for (std::size_t i = 0; i < node.Count(); ++i) seen += Walk(node.At(i));
    for (const JsonNode& element : node.AsArray()) seen += element.Count();
    return seen;
}

bool Same(const BoardState& a, const BoardState& b) {
    return a.wordBoardId == b.wordBoardId && a.wordBoardSize == b.wordBoardSize && a.words == b.words &&
           a.foundWords == b.foundWords && a.tileStates == b.tileStates && a.tileLetters == b.tileLetters &&
           a.nextHintIndex == b.nextHintIndex && a.hintLettersShown == b.hintLettersShown;
}

bool Same(const SaveData& a, const SaveData& b) {
    if (a.currentHints != b.currentHints || a.activeCategory != b.activeCategory ||
        a.activeLevelIndex != b.activeLevelIndex || a.activeDailyPuzzleIndex != b.activeDailyPuzzleIndex ||
        !(a.nextDailyPuzzleAt == b.nextDailyPuzzleAt) || a.levelsToCompleteBeforeAd != b.levelsToCompleteBeforeAd ||
        a.completedLevels != b.completedLevels || a.savedBoardStates.size() != b.savedBoardStates.size()) {
        return false;
    }
    for (const auto& [id, state] : a.savedBoardStates) {
        auto other = b.savedBoardStates.find(id);
        if (other == b.savedBoardStates.end() || !Same(state, other->second)) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Engine::Result<JsonNode> parsed = JsonNode::Parse(text);
    if (parsed) {
        volatile std::size_t sink = Walk(*parsed);
        (void)sink;
    }
    // Midnight, so that an empty date (read as now) survives the writer's date-only form.
    const Engine::LocalDateTime now{2026, 1, 1};
    Engine::Result<SaveFile::Contents> save = SaveFile::FromText(text, now);
    if (!save) return 0;
    std::string written = SaveFile::ToText(save->data);
    Engine::Result<SaveFile::Contents> again = SaveFile::FromText(written, now);
    if (!again || !again->dropped.empty() || !Same(save->data, again->data)) std::abort();
    return 0;
}
