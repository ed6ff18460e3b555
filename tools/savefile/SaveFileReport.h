#pragma once

#include <ostream>

#include "game/Game/SaveData.h"

namespace Tollgrove::WordGame {

/// Prints a save's content for people: hints, active level, daily puzzle, count-down, each board state
/// as a letter grid with found cells marked, and the completed levels.
class SaveFileReport {
public:
    static void Print(const SaveData& data, const Engine::LocalDateTime& now, std::ostream& out);

private:
    static void PrintBoardState(const BoardState& state, std::ostream& out);
    static void PrintGrid(const BoardState& state, std::ostream& out);
};

}  // namespace Tollgrove::WordGame
