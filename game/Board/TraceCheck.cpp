/*
 * Judges a position by rebuilding it as a temporary board, with the remaining words and letters,
 * and running the solver on it within a step budget. Taking a trace is the same question asked
 * after its cells are emptied.
 */
#include "game/Board/TraceCheck.h"

#include <algorithm>

#include "game/Board/BoardChecker.h"
#include "game/Board/WordBoard.h"

namespace Tollgrove::WordGame {

TraceCheck::Answer TraceCheck::CanFinish(int size, const std::u16string& letters,
                                         const std::vector<std::u16string>& wordsLeft, std::uint64_t budget) {
    Answer answer;
    // With no words left the default answer stands, whatever letters remain.
    if (wordsLeft.empty()) return answer;
    // Letters that are not the words' letters leave nothing to judge (the solver would call them a dead
    // end): the trace is taken.
    std::u16string have, need;
    for (const char16_t letter : letters) {
        if (letter != 0) have.push_back(letter);
    }
    for (const std::u16string& word : wordsLeft) need += word;
    // Sorting makes the comparison ignore order but still count repeated letters.
    std::sort(have.begin(), have.end());
    std::sort(need.begin(), need.end());
    if (have != need) {
        answer.undecided = true;
        return answer;
    }
    WordBoard board;
    board.size = size;
    board.words = wordsLeft;
    board.wordTiles.resize(letters.size());
    for (std::size_t k = 0; k < letters.size(); ++k) {
        WordBoard::WordTile& tile = board.wordTiles[k];
        tile.hasLetter = tile.used = letters[k] != 0;
        tile.letter = letters[k];
    }
    const BoardChecker::Result result = BoardChecker::Check(board, budget);
    answer.steps = result.steps;
    answer.undecided = result.undecided;
    answer.canFinish = result.ok || result.undecided;
    return answer;
}

// `letters` is taken by value, so clearing the traced cells leaves the caller's board untouched.
// Cells out of range are ignored, and a repeated cell is just cleared again.
TraceCheck::Answer TraceCheck::CanTake(int size, std::u16string letters, const std::vector<std::int32_t>& trace,
                                       const std::vector<std::u16string>& wordsLeft, std::uint64_t budget) {
    for (const std::int32_t cell : trace) {
        if (cell >= 0 && static_cast<std::size_t>(cell) < letters.size()) letters[static_cast<std::size_t>(cell)] = 0;
    }
    return CanFinish(size, letters, wordsLeft, budget);
}

}  // namespace Tollgrove::WordGame
