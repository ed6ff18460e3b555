// Feeds arbitrary bytes to the JSON reader and to the save file's interpretation of them. The reader
// must never crash, hang or exhaust the stack; the sanitizers catch everything else.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/Game/JsonNode.h"
#include "game/Game/SaveFile.h"

using Tollgrove::WordGame::JsonNode;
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

bool Unwritable(std::string_view text) { return text.find_first_of("\"\\") != std::string_view::npos; }
bool Unwritable(std::u16string_view text) { return text.find_first_of(u"\"\\") != std::u16string_view::npos; }

// Texts with '"' or '\\' cannot be written (the save holds them unescaped, so the content rules forbid
// them); for every other readable save, writing and reading back must give the same text.
bool Writable(const Tollgrove::WordGame::SaveData& data) {
    if (Unwritable(data.activeCategory)) return false;
    for (const auto& [id, done] : data.completedLevels) {
        if (Unwritable(id)) return false;
    }
    for (const auto& [id, state] : data.savedBoardStates) {
        if (Unwritable(id) || Unwritable(std::u16string_view(state.tileLetters.data(), state.tileLetters.size()))) {
            return false;
        }
        for (const std::u16string& word : state.words) {
            if (Unwritable(word)) return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    JsonNode::ParseResult parsed = JsonNode::Parse(text);
    if (parsed) {
        volatile std::size_t sink = Walk(*parsed.node);
        (void)sink;
    }
    SaveFile::ParseResult save = SaveFile::FromText(text, Engine::LocalDateTime{2026, 1, 1});
    if (save) {
        std::string rewritten = SaveFile::ToText(*save.data);
        SaveFile::ParseResult again = SaveFile::FromText(rewritten, Engine::LocalDateTime{2026, 1, 1});
        if (Writable(*save.data) && (!again || SaveFile::ToText(*again.data) != rewritten)) std::abort();
    }
    return 0;
}
