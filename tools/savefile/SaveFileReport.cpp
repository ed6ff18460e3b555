/*
 * Writes a loaded save as indented text to the caller's stream. Control runs one way: summary
 * lines first, then each board state with its words, shown hint letters and grid, and last the ids
 * of completed levels. Nothing is kept between calls and the save is only read. Parallel arrays
 * are walked with one index, so foundWords must be as long as words, and tileLetters as long as
 * tileStates.
 */
#include "SaveFileReport.h"

#include "engine/core/Utf8.h"
#include "game/Game/SaveFile.h"

namespace Tollgrove::WordGame {

void SaveFileReport::Print(const SaveData& data, const Engine::LocalDateTime& now, std::ostream& out) {
    out << "hints: " << data.currentHints << '\n';
    out << "active level: ";
    if (data.activeCategory.empty()) {
        out << "none (level index " << data.activeLevelIndex << ")\n";
    } else {
        out << '"' << data.activeCategory << "\" level " << data.activeLevelIndex << '\n';
    }
    // An index of -1 means no puzzle is chosen. An unlock time equal to now already counts as
    // open.
    out << "daily puzzle: " << (data.activeDailyPuzzleIndex == -1 ? std::string("none chosen")
                                                                   : std::to_string(data.activeDailyPuzzleIndex))
        << ", locked until " << data.nextDailyPuzzleAt.ToString()
        << (data.nextDailyPuzzleAt <= now ? " (open now)" : " (locked now)") << '\n';
    out << "levels to complete before an ad: " << data.levelsToCompleteBeforeAd << '\n';
    out << "board states: " << data.savedBoardStates.size() << '\n';
    for (const auto& entry : data.savedBoardStates) PrintBoardState(entry.second, out);
    std::size_t completed = 0;
    // An entry can be present with false, so the map's size is not the number of completed levels.
    for (const auto& entry : data.completedLevels) completed += entry.second ? 1 : 0;
    out << "completed levels: " << completed << '\n';
    for (const auto& [id, done] : data.completedLevels) {
        if (done) out << "  " << id << '\n';
    }
}

void SaveFileReport::PrintBoardState(const BoardState& state, std::ostream& out) {
    out << "  " << state.wordBoardId << " (size " << state.wordBoardSize << ", " << state.tileStates.size()
        << " cells, next hint at word " << state.nextHintIndex << ")\n";
    out << "    words:";
    for (std::size_t i = 0; i < state.words.size(); ++i) {
        out << ' ' << Engine::Utf16ToUtf8(state.words[i]) << (state.foundWords[i] ? " (found)" : "");
    }
    out << "\n    hint letters:";
    // Each pair is a zero-based word index and letter index, so "2,0" is the first letter of the
    // third word. Both must be in range for words.
    for (const auto& [word, letter] : state.hintLettersShown) {
        out << ' ' << word << ',' << letter << " ("
            << Engine::Utf16ToUtf8(state.words[static_cast<std::size_t>(word)][static_cast<std::size_t>(letter)])
            << ')';
    }
    out << "\n    grid ([X] found, X in play, . no letter):\n";
    PrintGrid(state, out);
}

void SaveFileReport::PrintGrid(const BoardState& state, std::ostream& out) {
    std::size_t cells = state.tileStates.size();
    std::size_t width = state.wordBoardSize > 0 ? static_cast<std::size_t>(state.wordBoardSize) : cells;
    // A size that is zero, negative or larger than the cell count falls back to one row holding
    // every cell. The width never ends up zero, as the modulo below needs.
    if (width == 0 || width > cells) width = cells == 0 ? 1 : cells;
    for (std::size_t i = 0; i < cells; ++i) {
        if (i % width == 0) out << "     ";
        std::string letter = state.tileLetters[i] == 0 ? "." : Engine::Utf16ToUtf8(state.tileLetters[i]);
        switch (state.tileStates[i]) {
            case BoardState::TileState::Found: out << '[' << letter << ']'; break;
            case BoardState::TileState::UsedButNotFound: out << ' ' << letter << ' '; break;
            case BoardState::TileState::NotUsed: out << " . "; break;
            // A state outside the three known ones is printed by its number, such as ?7?, so odd
            // data stays visible.
            default: out << '?' << static_cast<int>(state.tileStates[i]) << '?'; break;
        }
        // The second test ends a short last row: 10 cells at width 4 print as rows of 4, 4 and 2.
        if (i % width == width - 1 || i + 1 == cells) out << '\n';
    }
}

}  // namespace Tollgrove::WordGame
