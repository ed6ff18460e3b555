#include "game/Board/BoardChecker.h"

#include <algorithm>
#include <numeric>
#include <set>

#include "engine/core/Utf8.h"

namespace Tollgrove::WordGame {

BoardChecker::Result BoardChecker::Check(const WordBoard& board) {
    Result result;
    result.reason = CheckRecord(board);
    if (!result.reason.empty()) return result;
    // Longest words first prunes soonest; the chains are reported in word order.
    std::vector<std::size_t> order(board.words.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return board.words[a].size() > board.words[b].size(); });
    std::vector<bool> covered(board.wordTiles.size(), false);
    result.chains.assign(board.words.size(), {});
    if (!Solve(board, order, 0, covered, result.chains)) {
        result.chains.clear();
        result.reason = "the words cannot be traced as chains of neighbouring cells covering every letter";
        return result;
    }
    result.ok = true;
    return result;
}

std::string BoardChecker::CheckRecord(const WordBoard& board) {
    if (board.size < 0 ||
        static_cast<std::int64_t>(board.wordTiles.size()) != static_cast<std::int64_t>(board.size) * board.size) {
        return "the board has " + std::to_string(board.wordTiles.size()) + " cells, not size x size for size " +
               std::to_string(board.size);
    }
    std::multiset<char16_t> letters;
    for (std::size_t k = 0; k < board.wordTiles.size(); ++k) {
        const WordBoard::WordTile& tile = board.wordTiles[k];
        if (tile.used != tile.hasLetter)
            return "cell " + std::to_string(k) + " is used without a letter or the reverse";
        if (tile.hasLetter) letters.insert(tile.letter);
    }
    std::set<std::u16string> seen;
    std::multiset<char16_t> wordLetters;
    for (const std::u16string& word : board.words) {
        const std::string shown = Engine::Utf16ToUtf8(word);
        if (word.empty()) return "a word is empty";
        if (word.find_first_of(u",_") != std::u16string::npos) return "the word \"" + shown + "\" holds \",\" or \"_\"";
        if (!seen.insert(word).second) return "the word \"" + shown + "\" is repeated";
        wordLetters.insert(word.begin(), word.end());
    }
    if (letters != wordLetters) return "the letters on the board are not the letters of the words";
    return {};
}

bool BoardChecker::Solve(const WordBoard& board, const std::vector<std::size_t>& order, std::size_t next,
                         std::vector<bool>& covered, std::vector<std::vector<std::int32_t>>& chains) {
    if (next == order.size()) return true;  // the letter counts match, so every letter cell is covered
    std::vector<std::int32_t> chain;
    return Trace(board, order, next, covered, chains, chain);
}

bool BoardChecker::Trace(const WordBoard& board, const std::vector<std::size_t>& order, std::size_t next,
                         std::vector<bool>& covered, std::vector<std::vector<std::int32_t>>& chains,
                         std::vector<std::int32_t>& chain) {
    const std::u16string& word = board.words[order[next]];
    if (chain.size() == word.size()) {
        chains[order[next]] = chain;
        return Solve(board, order, next + 1, covered, chains);
    }
    const char16_t letter = word[chain.size()];
    const std::int32_t size = board.size;
    std::int32_t rowFrom = 0, rowTo = size - 1, columnFrom = 0, columnTo = size - 1;
    if (!chain.empty()) {
        const std::int32_t last = chain.back();
        rowFrom = std::max(last / size - 1, 0);
        rowTo = std::min(last / size + 1, size - 1);
        columnFrom = std::max(last % size - 1, 0);
        columnTo = std::min(last % size + 1, size - 1);
    }
    for (std::int32_t r = rowFrom; r <= rowTo; ++r) {
        for (std::int32_t c = columnFrom; c <= columnTo; ++c) {
            const std::int32_t cell = r * size + c;
            const WordBoard::WordTile& tile = board.wordTiles[static_cast<std::size_t>(cell)];
            if (covered[static_cast<std::size_t>(cell)] || !tile.hasLetter || tile.letter != letter) continue;
            covered[static_cast<std::size_t>(cell)] = true;
            chain.push_back(cell);
            if (Trace(board, order, next, covered, chains, chain)) return true;
            chain.pop_back();
            covered[static_cast<std::size_t>(cell)] = false;
        }
    }
    return false;
}

}  // namespace Tollgrove::WordGame
