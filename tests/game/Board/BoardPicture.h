#pragma once

#include <string>
#include <vector>

#include "game/Board/WordBoard.h"

namespace Tollgrove::WordGame::Testing {

/// A board drawn row by row: '.' an empty cell (used, no letter), '#' a used cell with a letter,
/// ' ' an unused cell.
inline WordBoard Picture(const std::vector<std::string>& rows) {
    WordBoard board;
    board.size = static_cast<std::int32_t>(rows.size());
    for (const std::string& row : rows) {
        for (char c : row) {
            WordBoard::WordTile tile;
            tile.used = c != ' ';
            tile.hasLetter = c == '#';
            tile.letter = tile.hasLetter ? u'#' : 0;
            board.wordTiles.push_back(tile);
        }
    }
    return board;
}

/// The region numbers as rows of digits ('0' for none), for comparing with a table.
inline std::vector<std::string> RegionRows(const WordBoard& board) {
    std::vector<std::string> rows;
    for (std::int32_t r = 0; r < board.size; ++r) {
        std::string row;
        for (std::int32_t c = 0; c < board.size; ++c) {
            row += static_cast<char>('0' + board.wordTiles[static_cast<std::size_t>(r * board.size + c)].region);
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace Tollgrove::WordGame::Testing
