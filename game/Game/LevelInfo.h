#pragma once

#include <string>
#include <vector>

namespace Tollgrove::WordGame {

/// One level of the catalogue. The running game counts levels by these entries; a level's board always
/// comes from the board file of its board id, never from `words`.
struct LevelInfo {
    std::vector<std::u16string> words;
};

}  // namespace Tollgrove::WordGame
