#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Tollgrove::WordGame {

/// Writes a whole file so that readers see either the old content or the new, never a part: the text
/// goes to a temporary file in the same folder, is flushed to disk, then renamed over the target.
class AtomicFile {
public:
    /// False (with the reason in `error`) when any step failed; the target is then untouched.
    static bool Write(const std::filesystem::path& path, std::string_view text, std::string& error);
    /// The whole file, or false with the reason.
    static bool Read(const std::filesystem::path& path, std::string& text, std::string& error);
};

}  // namespace Tollgrove::WordGame
