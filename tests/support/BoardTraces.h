#pragma once

// The shipped boards, and every way a player can trace a word on a board in play: what the property test
// of the trace check and the play-field benchmark walk through.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/Board/BoardFile.h"
#include "game/Board/WordBoard.h"

namespace Tollgrove::WordGame::Testing {

/// Every packaged board file of a resources folder, read and valid, in file-name order.
inline std::vector<WordBoard> ShippedBoards(const std::filesystem::path& resources) {
    std::vector<std::filesystem::path> paths;
    for (const auto& entry : std::filesystem::directory_iterator(resources / "WordGameBoardFiles"))
        paths.push_back(entry.path());
    std::sort(paths.begin(), paths.end());
    std::vector<WordBoard> boards;
    for (const std::filesystem::path& path : paths) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        Engine::Result<WordBoard> parsed = BoardFile::Read(text.str());
        if (parsed) boards.push_back(std::move(*parsed));
    }
    return boards;
}

/// The board's letters row by row, 0 where a cell has none.
inline std::u16string LettersOf(const WordBoard& board) {
    std::u16string letters;
    for (const WordBoard::WordTile& tile : board.wordTiles) letters.push_back(tile.hasLetter ? tile.letter : u'\0');
    return letters;
}

/// Every chain of distinct neighbouring cells of `letters` (size x size, 0 = no letter) that spells `word`.
inline std::vector<std::vector<std::int32_t>> TracesOf(int size, const std::u16string& letters,
                                                        const std::u16string& word) {
    std::vector<std::vector<std::int32_t>> traces;
    std::vector<std::int32_t> chain;
    auto extend = [&](auto& self) -> void {
        if (chain.size() == word.size()) {
            traces.push_back(chain);
            return;
        }
        const char16_t want = word[chain.size()];
        for (std::int32_t cell = 0; cell < static_cast<std::int32_t>(letters.size()); ++cell) {
            if (letters[static_cast<std::size_t>(cell)] != want) continue;
            if (std::find(chain.begin(), chain.end(), cell) != chain.end()) continue;
            if (!chain.empty()) {
                const std::int32_t last = chain.back();
                if (std::abs(last / size - cell / size) > 1 || std::abs(last % size - cell % size) > 1) continue;
            }
            chain.push_back(cell);
            self(self);
            chain.pop_back();
        }
    };
    extend(extend);
    return traces;
}

}  // namespace Tollgrove::WordGame::Testing
