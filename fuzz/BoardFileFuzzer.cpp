// Feeds arbitrary bytes to the board file reader. The checked reading must take exactly the parsed boards
// that pass validation, and a board the writer accepts must read back, checked, to the same id, size,
// words and cells.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/Board/BoardFile.h"

using Tollgrove::WordGame::BoardFile;
using Tollgrove::WordGame::WordBoard;

namespace {

// A cell without a letter is written with "0" as its letter, so only letters that count are compared.
bool SameCells(const WordBoard& a, const WordBoard& b) {
    if (a.wordTiles.size() != b.wordTiles.size()) return false;
    for (std::size_t i = 0; i < a.wordTiles.size(); ++i) {
        const WordBoard::WordTile& x = a.wordTiles[i];
        const WordBoard::WordTile& y = b.wordTiles[i];
        if (x.used != y.used || x.hasLetter != y.hasLetter || (x.hasLetter && x.letter != y.letter)) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Engine::Result<WordBoard> parsed = BoardFile::Parse(text);
    const bool playable = text.size() <= BoardFile::kMaxFileBytes && parsed && BoardFile::CheckBounds(*parsed) &&
                          BoardFile::Validate(*parsed);
    if (static_cast<bool>(BoardFile::Read(text)) != playable) std::abort();
    if (!parsed) return 0;
    Engine::Result<std::string> written = BoardFile::Format(*parsed);
    if (!written) return 0;  // the reader takes a few boards the writer refuses (a "," in a letter)
    Engine::Result<WordBoard> again = BoardFile::Read(*written);
    if (!again || again->id != parsed->id || again->size != parsed->size ||
        again->words != parsed->words || !SameCells(*again, *parsed)) {
        std::abort();
    }
    return 0;
}
