// Feeds arbitrary bytes to the stored settings' reader. Whatever it reads must, once written, read back
// to the same keys and values with no line skipped.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/platform/SettingsFile.h"

using Engine::SettingsFile;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Engine::Result<SettingsFile::Contents> parsed = SettingsFile::Parse(text);
    if (!parsed) return 0;
    std::string written = SettingsFile::Serialise(parsed->values);
    Engine::Result<SettingsFile::Contents> again = SettingsFile::Parse(written);
    if (!again || !again->skipped.empty() || again->values != parsed->values) std::abort();
    return 0;
}
