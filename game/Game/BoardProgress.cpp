#include "game/Game/BoardProgress.h"

#include <algorithm>

#include "game/PlayField/LetterTile.h"

namespace Tollgrove::WordGame {

bool BoardProgress::MarkFound(BoardState& state, const std::u16string& word, std::span<const int> cells) {
    for (int cell : cells) {
        if (cell < 0 || static_cast<std::size_t>(cell) >= state.tileStates.size()) continue;
        BoardState::TileState& tile = state.tileStates[static_cast<std::size_t>(cell)];
        if (tile != BoardState::TileState::NotUsed) tile = BoardState::TileState::Found;
    }
    bool known = false;
    for (std::size_t i = 0; i < state.words.size() && i < state.foundWords.size(); ++i) {
        if (state.words[i] != word) continue;
        state.foundWords[i] = true;
        known = true;
    }
    return known;
}

bool BoardProgress::MarkFound(BoardState& state, const std::u16string& word, const std::vector<LetterTile*>& tiles) {
    std::vector<int> cells;
    cells.reserve(tiles.size());
    for (const LetterTile* tile : tiles) {
        if (tile != nullptr) cells.push_back(tile->TileIndex());
    }
    return MarkFound(state, word, cells);
}

void BoardProgress::Restart(BoardState& state) {
    std::fill(state.foundWords.begin(), state.foundWords.end(), false);
    for (BoardState::TileState& tile : state.tileStates) {
        if (tile == BoardState::TileState::Found) tile = BoardState::TileState::UsedButNotFound;
    }
}

bool BoardProgress::AllWordsFound(const BoardState& state) {
    return std::all_of(state.foundWords.begin(), state.foundWords.end(), [](bool found) { return found; });
}

}  // namespace Tollgrove::WordGame
