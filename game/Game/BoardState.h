#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Tollgrove::WordGame {

/// The progress of one board in play (`GameManager::BoardState`), a plain record. Cells are numbered row
/// by row: index = row x wordBoardSize + column. Invariants: foundWords has the length of words,
/// tileLetters the length of tileStates, and a cell holds code 0 exactly when it is NotUsed.
struct BoardState {
    enum class TileState : std::int32_t { NotUsed = 0, Found = 1, UsedButNotFound = 2 };

    std::string wordBoardId;
    std::int32_t wordBoardSize = 0;
    std::vector<std::u16string> words;
    std::vector<bool> foundWords;
    std::vector<TileState> tileStates;
    std::vector<char16_t> tileLetters;
    std::int32_t nextHintIndex = 0;
    /// [word index, letter index] of every hint letter shown, in the order shown.
    std::vector<std::array<std::int32_t, 2>> hintLettersShown;
};

}  // namespace Tollgrove::WordGame
