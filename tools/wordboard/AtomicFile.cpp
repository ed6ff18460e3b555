/*
 * Turns the engine file store's results into a bool plus text. `error` is assigned only on failure
 * and `text` only on success, so callers must test the returned bool, not whether `error` is
 * empty.
 */
#include "AtomicFile.h"

#include "engine/platform/FileStore.h"

namespace Tollgrove::WordGame {

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view text, std::string& error) {
    Engine::FileStore::Status written = Engine::FileStore::Write(path, text);
    if (!written) error = written.error().message;
    return static_cast<bool>(written);
}

bool AtomicFile::Read(const std::filesystem::path& path, std::string& text, std::string& error) {
    Engine::FileStore::Result<std::string> read = Engine::FileStore::Read(path);
    if (!read) {
        error = read.error().message;
        return false;
    }
    text = std::move(*read);
    return true;
}

}  // namespace Tollgrove::WordGame
