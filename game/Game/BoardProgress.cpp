/*
 * Turns a loaded board into a play record and then edits that record in place as words are found
 * or the level is restarted. The functions keep nothing between calls: all progress sits in the
 * BoardState passed in, which NewState must have filled first. A found cell keeps its code in
 * tileLetters, so a restart only has to change tile states.
 */
#include "game/Game/BoardProgress.h"

#include <algorithm>

#include "game/Board/TraceCheck.h"

namespace Tollgrove::WordGame {

BoardState BoardProgress::NewState(const WordBoard& wordBoard) {
    BoardState state;
    state.wordBoardId = wordBoard.id;
    state.wordBoardSize = wordBoard.size;
    state.words = wordBoard.words;
    state.nextHintIndex = 0;
    state.foundWords.assign(wordBoard.words.size(), false);
    state.tileLetters.reserve(wordBoard.wordTiles.size());
    state.tileStates.reserve(wordBoard.wordTiles.size());
    for (const WordBoard::WordTile& tile : wordBoard.wordTiles) {
        state.tileLetters.push_back(tile.hasLetter ? tile.letter : u'\0');
        state.tileStates.push_back(tile.hasLetter ? BoardState::TileState::UsedButNotFound
                                                  : BoardState::TileState::NotUsed);
    }
    return state;
}

// The cells and the word are handled independently: the cells turn Found even when the word is not
// on the board and the result is false.
bool BoardProgress::MarkFound(BoardState& state, const std::u16string& word, std::span<const int> cells) {
    for (int cell : cells) {
        if (cell < 0 || static_cast<std::size_t>(cell) >= state.tileStates.size()) continue;
        BoardState::TileState& tile = state.tileStates[static_cast<std::size_t>(cell)];
        if (tile != BoardState::TileState::NotUsed) tile = BoardState::TileState::Found;
    }
    bool known = false;
    // The loop goes on after a match, so a word listed twice is marked in both places by one call.
    for (std::size_t i = 0; i < state.words.size() && i < state.foundWords.size(); ++i) {
        if (state.words[i] != word) continue;
        state.foundWords[i] = true;
        known = true;
    }
    return known;
}

void BoardProgress::Restart(BoardState& state) {
    std::fill(state.foundWords.begin(), state.foundWords.end(), false);
    for (BoardState::TileState& tile : state.tileStates) {
        if (tile == BoardState::TileState::Found) tile = BoardState::TileState::UsedButNotFound;
    }
}

bool BoardProgress::CanBeFinished(const BoardState& state) {
    // Found and NotUsed cells keep code 0 here, so the search sees them as gaps.
    std::u16string letters(state.tileStates.size(), u'\0');
    for (std::size_t k = 0; k < state.tileStates.size() && k < state.tileLetters.size(); ++k) {
        if (state.tileStates[k] == BoardState::TileState::UsedButNotFound) letters[k] = state.tileLetters[k];
    }
    std::vector<std::u16string> wordsLeft;
    for (std::size_t w = 0; w < state.words.size(); ++w) {
        // An entry without a flag in foundWords counts as still to be found.
        if (w >= state.foundWords.size() || !state.foundWords[w]) wordsLeft.push_back(state.words[w]);
    }
    return TraceCheck::CanFinish(state.wordBoardSize, letters, wordsLeft, kOpeningBudget).canFinish;
}

bool BoardProgress::AllWordsFound(const BoardState& state) {
    return std::all_of(state.foundWords.begin(), state.foundWords.end(), [](bool found) { return found; });
}

}  // namespace Tollgrove::WordGame
