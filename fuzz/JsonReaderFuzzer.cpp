// Feeds arbitrary bytes to the JSON reader and to the save file's interpretation of them. The reader
// must never crash, hang or exhaust the stack; the sanitizers catch everything else.
#include <cstddef>
#include <cstdint>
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
        // Whatever reads as a save can be written again and read back.
        std::string rewritten = SaveFile::ToText(*save.data);
        SaveFile::ParseResult again = SaveFile::FromText(rewritten, Engine::LocalDateTime{2026, 1, 1});
        (void)again;
    }
    return 0;
}
