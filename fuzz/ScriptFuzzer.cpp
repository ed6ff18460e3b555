// Feeds arbitrary bytes to the automation script reader: every script either parses or is refused with
// an error naming its line; nothing may crash or hang.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "engine/automation/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Engine::Result<Engine::Script> script = Engine::Script::Parse(text, "fuzz.txt");
    if (!script && script.error().message.rfind("fuzz.txt:", 0) != 0) std::abort();
    if (script) {
        std::size_t seen = 0;
        for (const Engine::ScriptCommand& command : script->Commands()) seen += command.paths.size() + command.text.size();
        volatile std::size_t sink = seen;
        (void)sink;
    }
    return 0;
}
