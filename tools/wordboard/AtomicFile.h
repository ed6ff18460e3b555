#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Tollgrove::WordGame {

/// The tool's whole-file reads and writes, through the engine's file store: a write is atomic (readers see
/// the old content or the new, never a part) and a read takes only a regular file.
class AtomicFile {
public:
    /// False (with the reason in `error`) when any step failed; the target is then untouched.
    static bool Write(const std::filesystem::path& path, std::string_view text, std::string& error);
    /// The whole file, or false with the reason (a directory or FIFO in its place is refused).
    static bool Read(const std::filesystem::path& path, std::string& text, std::string& error);
};

}  // namespace Tollgrove::WordGame
