#include "game/Board/BoardChecker.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <set>

#include "engine/core/Excerpt.h"
#include "engine/core/Utf8.h"
#include "game/Board/BoardFile.h"

namespace Tollgrove::WordGame {

namespace {

/// The search behind `BoardChecker::Check`, on a board whose record is already known to be sound.
class Solver {
public:
    enum class Outcome { Found, None, OutOfBudget };

    Solver(const WordBoard& board, std::uint64_t budget) : size_(board.size), budget_(budget) {
        const std::size_t cells = board.wordTiles.size();
        letterOf_.assign(cells, -1);
        std::map<char16_t, int> ids;
        for (std::size_t k = 0; k < cells; ++k) {
            const WordBoard::WordTile& tile = board.wordTiles[k];
            if (!tile.hasLetter) continue;
            const auto [it, added] = ids.emplace(tile.letter, static_cast<int>(ids.size()));
            letterOf_[k] = it->second;
        }
        cellsOf_.resize(ids.size());
        neighbours_.resize(cells);
        for (std::size_t k = 0; k < cells; ++k) {
            if (letterOf_[k] < 0) continue;
            cellsOf_[static_cast<std::size_t>(letterOf_[k])].push_back(static_cast<std::int32_t>(k));
            const std::int32_t row = static_cast<std::int32_t>(k) / size_,
                               column = static_cast<std::int32_t>(k) % size_;
            for (std::int32_t r = std::max(row - 1, 0); r <= std::min(row + 1, size_ - 1); ++r) {
                for (std::int32_t c = std::max(column - 1, 0); c <= std::min(column + 1, size_ - 1); ++c) {
                    const std::int32_t other = r * size_ + c;
                    if (other != static_cast<std::int32_t>(k) && letterOf_[static_cast<std::size_t>(other)] >= 0)
                        neighbours_[k].push_back(other);
                }
            }
        }
        // The record check made sure every letter of every word is on the board.
        for (const std::u16string& word : board.words) {
            std::vector<int> letters;
            for (char16_t letter : word) letters.push_back(ids.at(letter));
            words_.push_back(std::move(letters));
        }
        // Words with the rarest letters first (fewest places to start), then the longest: both fail soonest.
        std::vector<std::size_t> rarity(words_.size(), cells);
        for (std::size_t w = 0; w < words_.size(); ++w) {
            for (int letter : words_[w])
                rarity[w] = std::min(rarity[w], cellsOf_[static_cast<std::size_t>(letter)].size());
        }
        order_.resize(words_.size());
        std::iota(order_.begin(), order_.end(), std::size_t{0});
        std::stable_sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) {
            if (rarity[a] != rarity[b]) return rarity[a] < rarity[b];
            return words_[a].size() > words_[b].size();
        });
        covered_.assign(cells, 0);
        std::uint64_t seed = 0x9E3779B97F4A7C15ull;
        for (std::size_t k = 0; k < cells; ++k) cellKeys_.push_back({SplitMix(seed), SplitMix(seed)});
        region_.assign(cells, -1);
        freeNeighbours_.resize(cells);
        for (std::size_t k = 0; k < cells; ++k) {
            freeNeighbours_[k] = static_cast<int>(neighbours_[k].size());
            if (letterOf_[k] >= 0 && freeNeighbours_[k] <= 1) ++ends_;
        }
    }

    Outcome Run(std::vector<std::vector<std::int32_t>>& chains) {
        chains_ = &chains;
        chains.assign(words_.size(), {});
        std::vector<std::int32_t> chain;
        bool connected = false;
        const bool found = Feasible(0, chain, connected) && Solve(0, connected);
        if (found) return Outcome::Found;
        return outOfBudget_ ? Outcome::OutOfBudget : Outcome::None;
    }

    std::uint64_t Steps() const { return steps_; }

private:
    bool Spend(std::uint64_t steps) {
        steps_ += steps;
        if (steps_ > budget_) outOfBudget_ = true;
        return !outOfBudget_;
    }

    bool Solve(std::size_t next, bool connected) {
        if (next == order_.size()) return true;  // the letter counts match, so every letter cell is covered
        if (!NoDeadCells(next)) return false;
        std::vector<std::int32_t> chain;
        return Trace(next, chain, connected);
    }

    bool Trace(std::size_t next, std::vector<std::int32_t>& chain, bool connected) {
        const std::vector<int>& word = words_[order_[next]];
        if (chain.size() == word.size()) {
            (*chains_)[order_[next]] = chain;
            return Solve(next + 1, connected);
        }
        // What is left to do depends only on the cells taken, the word, the place in it and the last cell,
        // so a state that failed once fails again however it was reached.
        if (!Spend(1)) return false;
        const Key key = KeyOf(next, chain);
        if (failed_.Contains(key)) return false;
        if (!TraceFrom(next, chain, connected)) {
            if (!outOfBudget_) failed_.Insert(key);
            return false;
        }
        return true;
    }

    bool TraceFrom(std::size_t next, std::vector<std::int32_t>& chain, bool connected) {
        const std::vector<int>& word = words_[order_[next]];
        const int letter = word[chain.size()];
        const std::vector<std::int32_t>& candidates = chain.empty()
                                                          ? cellsOf_[static_cast<std::size_t>(letter)]
                                                          : neighbours_[static_cast<std::size_t>(chain.back())];
        for (const std::int32_t cell : candidates) {
            const auto k = static_cast<std::size_t>(cell);
            if (covered_[k] || letterOf_[k] != letter) continue;
            if (!Spend(1)) return false;
            // Taking a cell whose free neighbours stay joined around it cannot split a region.
            bool stillConnected = connected && KeepsNeighboursJoined(cell);
            Cover(cell);
            chain.push_back(cell);
            if (EnoughEnds(next, chain) && Feasible(next, chain, stillConnected) && Trace(next, chain, stillConnected))
                return true;
            chain.pop_back();
            Uncover(cell);
            if (outOfBudget_) return false;
        }
        return false;
    }

    /// A state as two independent 64-bit hashes of the cells taken, the word, the place and the last
    /// cell. Two states would have to agree on both to be confused, which is as likely as never; and a
    /// board is only ever called playable on chains that were actually found.
    struct Key {
        std::uint64_t a = 0, b = 0;  ///< b is odd: an all-zero slot is empty
    };

    static std::uint64_t SplitMix(std::uint64_t& state) {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    Key KeyOf(std::size_t next, const std::vector<std::int32_t>& chain) const {
        const std::uint64_t last = chain.empty() ? 0 : static_cast<std::uint64_t>(chain.back()) + 1;
        const std::uint64_t where =
            (static_cast<std::uint64_t>(next) << 42) ^ (static_cast<std::uint64_t>(chain.size()) << 21) ^ last;
        std::uint64_t mixA = where, mixB = where ^ 0xD1B54A32D192ED03ull;
        return {taken_.a ^ SplitMix(mixA), (taken_.b ^ SplitMix(mixB)) | 1};
    }

    /// Failed states, in an open-addressed table that grows up to a fixed size and then stops taking more.
    class FailedStates {
    public:
        bool Contains(Key key) const {
            const std::size_t mask = slots_.size() - 1;
            for (std::size_t i = key.a & mask;; i = (i + 1) & mask) {
                if (slots_[i].b == 0) return false;
                if (slots_[i].a == key.a && slots_[i].b == key.b) return true;
            }
        }
        void Insert(Key key) {
            if (2 * (count_ + 1) > slots_.size()) {
                if (slots_.size() >= kMaxSlots) return;  // full: the search goes on without remembering
                std::vector<Key> old(slots_.size() * 2);
                old.swap(slots_);
                count_ = 0;
                for (const Key& k : old) {
                    if (k.b != 0) Place(k);
                }
            }
            Place(key);
        }

    private:
        static constexpr std::size_t kMaxSlots = std::size_t{1} << 21;  // 32 MB
        void Place(Key key) {
            const std::size_t mask = slots_.size() - 1;
            std::size_t i = key.a & mask;
            while (slots_[i].b != 0) {
                if (slots_[i].a == key.a && slots_[i].b == key.b) return;
                i = (i + 1) & mask;
            }
            slots_[i] = key;
            ++count_;
        }
        std::vector<Key> slots_ = std::vector<Key>(std::size_t{1} << 10);
        std::size_t count_ = 0;
    };

    // A free cell with at most one free neighbour must be an end of a chain: `ends_` counts them.
    void Cover(std::int32_t cell) {
        const auto k = static_cast<std::size_t>(cell);
        if (freeNeighbours_[k] <= 1) --ends_;
        covered_[k] = 1;
        taken_.a ^= cellKeys_[k].a;
        taken_.b ^= cellKeys_[k].b;
        for (const std::int32_t other : neighbours_[k]) {
            const auto o = static_cast<std::size_t>(other);
            if (--freeNeighbours_[o] == 1 && !covered_[o]) ++ends_;
        }
    }

    void Uncover(std::int32_t cell) {
        const auto k = static_cast<std::size_t>(cell);
        for (const std::int32_t other : neighbours_[k]) {
            const auto o = static_cast<std::size_t>(other);
            if (++freeNeighbours_[o] == 2 && !covered_[o]) --ends_;
        }
        covered_[k] = 0;
        taken_.a ^= cellKeys_[k].a;
        taken_.b ^= cellKeys_[k].b;
        if (freeNeighbours_[k] <= 1) ++ends_;
    }

    /// Each word not begun has two ends; the word being traced has its far end, and the cell it enters
    /// next may be one with a single free neighbour without being an end.
    bool EnoughEnds(std::size_t next, const std::vector<std::int32_t>& chain) const {
        const std::size_t notBegun = order_.size() - next - 1;
        const bool tracing = chain.size() < words_[order_[next]].size();
        return static_cast<std::size_t>(ends_) <= 2 * notBegun + (tracing ? 2 : 0);
    }

    /// True when the free neighbours of `cell` (itself still free) form one group among themselves.
    bool KeepsNeighboursJoined(std::int32_t cell) {
        std::int32_t around[8];
        int count = 0;
        for (const std::int32_t other : neighbours_[static_cast<std::size_t>(cell)]) {
            if (!covered_[static_cast<std::size_t>(other)]) around[count++] = other;
        }
        if (count <= 1) return true;
        int group[8];
        for (int i = 0; i < count; ++i) group[i] = i;
        const auto root = [&](int i) {
            while (group[i] != i) i = group[i];
            return i;
        };
        for (int i = 0; i < count; ++i) {
            for (int j = i + 1; j < count; ++j) {
                const std::int32_t dr = around[i] / size_ - around[j] / size_,
                                   dc = around[i] % size_ - around[j] % size_;
                if (dr >= -1 && dr <= 1 && dc >= -1 && dc <= 1) group[root(j)] = root(i);
            }
        }
        for (int i = 1; i < count; ++i) {
            if (root(i) != root(0)) return false;
        }
        return true;
    }

    /// Whether the free cells can still take the words left: each region of free cells must hold exactly
    /// the letters of the words that go there, and the rest of the word being traced must continue from
    /// the chain's last cell. `connected` says, in and out, that the free cells form at most one region.
    bool Feasible(std::size_t next, const std::vector<std::int32_t>& chain, bool& connected) {
        if (connected) return true;  // one region holds exactly the letters left
        const std::size_t cells = letterOf_.size();
        if (!Spend(cells)) return false;
        std::fill(region_.begin(), region_.end(), -1);
        int regions = 0;
        std::vector<std::int32_t> stack;
        for (std::size_t k = 0; k < cells; ++k) {
            if (letterOf_[k] < 0 || covered_[k] || region_[k] >= 0) continue;
            region_[k] = regions;
            stack.push_back(static_cast<std::int32_t>(k));
            while (!stack.empty()) {
                const std::int32_t cell = stack.back();
                stack.pop_back();
                for (const std::int32_t other : neighbours_[static_cast<std::size_t>(cell)]) {
                    const auto o = static_cast<std::size_t>(other);
                    if (covered_[o] || region_[o] >= 0) continue;
                    region_[o] = regions;
                    stack.push_back(other);
                }
            }
            ++regions;
        }
        connected = regions <= 1;
        if (connected) return true;

        const std::size_t letters = cellsOf_.size();
        std::vector<int> left(static_cast<std::size_t>(regions) * letters, 0);
        std::vector<int> room(static_cast<std::size_t>(regions), 0);
        for (std::size_t k = 0; k < cells; ++k) {
            if (region_[k] < 0) continue;
            ++left[static_cast<std::size_t>(region_[k]) * letters + static_cast<std::size_t>(letterOf_[k])];
            ++room[static_cast<std::size_t>(region_[k])];
        }
        // The items to place: the rest of the word being traced (only into a region next to its last
        // cell), then the words not yet begun, longest first.
        items_.clear();
        const std::vector<int>& word = words_[order_[next]];
        if (!chain.empty() && chain.size() < word.size()) {
            Item rest{{word.begin() + static_cast<std::ptrdiff_t>(chain.size()), word.end()}, {}};
            for (const std::int32_t other : neighbours_[static_cast<std::size_t>(chain.back())]) {
                const auto o = static_cast<std::size_t>(other);
                if (!covered_[o] && letterOf_[o] == rest.letters.front()) rest.regions.push_back(region_[o]);
            }
            if (rest.regions.empty()) return false;
            items_.push_back(std::move(rest));
        }
        const std::size_t firstWord = items_.size();
        for (std::size_t w = chain.empty() ? next : next + 1; w < order_.size(); ++w)
            items_.push_back({words_[order_[w]], {}});
        std::stable_sort(items_.begin() + static_cast<std::ptrdiff_t>(firstWord), items_.end(),
                         [](const Item& a, const Item& b) { return a.letters.size() > b.letters.size(); });
        return Assign(0, left, room, letters);
    }

    struct Item {
        std::vector<int> letters;
        std::vector<int> regions;  ///< the regions it may go to; empty: any
    };

    bool Assign(std::size_t item, std::vector<int>& left, std::vector<int>& room, std::size_t letters) {
        if (item == items_.size()) return true;  // the totals match, so every region is used up exactly
        const Item& it = items_[item];
        const int smallestAfter = item + 1 < items_.size() ? static_cast<int>(items_.back().letters.size()) : 1;
        const int regions = static_cast<int>(room.size());
        for (int r = 0; r < regions; ++r) {
            if (!it.regions.empty() && std::find(it.regions.begin(), it.regions.end(), r) == it.regions.end()) continue;
            if (!Spend(it.letters.size())) return false;
            const int after = room[static_cast<std::size_t>(r)] - static_cast<int>(it.letters.size());
            // What is left of a region must still fit a whole word.
            if (after < 0 || (after > 0 && after < smallestAfter)) continue;
            int* counts = &left[static_cast<std::size_t>(r) * letters];
            std::size_t taken = 0;
            while (taken < it.letters.size() && counts[it.letters[taken]] > 0) --counts[it.letters[taken++]];
            if (taken == it.letters.size()) {
                room[static_cast<std::size_t>(r)] = after;
                if (Assign(item + 1, left, room, letters)) return true;
                room[static_cast<std::size_t>(r)] = after + static_cast<int>(it.letters.size());
            }
            while (taken > 0) ++counts[it.letters[--taken]];
            if (outOfBudget_) return false;
        }
        return false;
    }

    /// False when a free cell can no longer be covered: no word left has its letter at a place whose
    /// letters before and after sit on free neighbours.
    bool NoDeadCells(std::size_t next) {
        if (!Spend(letterOf_.size())) return false;
        for (std::size_t k = 0; k < letterOf_.size(); ++k) {
            if (letterOf_[k] < 0 || covered_[k]) continue;
            if (!Coverable(k, next)) return false;
        }
        return true;
    }

    bool Coverable(std::size_t cell, std::size_t next) {
        const auto nextTo = [&](int letter) {
            for (const std::int32_t other : neighbours_[cell]) {
                const auto o = static_cast<std::size_t>(other);
                if (!covered_[o] && letterOf_[o] == letter) return true;
            }
            return false;
        };
        for (std::size_t w = next; w < order_.size(); ++w) {
            const std::vector<int>& word = words_[order_[w]];
            if (!Spend(word.size())) return false;
            for (std::size_t i = 0; i < word.size(); ++i) {
                if (word[i] != letterOf_[cell]) continue;
                if ((i == 0 || nextTo(word[i - 1])) && (i + 1 == word.size() || nextTo(word[i + 1]))) return true;
            }
        }
        return false;
    }

    std::int32_t size_;
    std::uint64_t budget_;
    std::uint64_t steps_ = 0;
    bool outOfBudget_ = false;
    std::vector<int> letterOf_;                          ///< per cell: letter number, -1 without a letter
    std::vector<std::vector<std::int32_t>> cellsOf_;     ///< per letter number: its cells
    std::vector<std::vector<std::int32_t>> neighbours_;  ///< per letter cell: the neighbouring letter cells
    std::vector<std::vector<int>> words_;
    std::vector<std::size_t> order_;
    std::vector<char> covered_;
    std::vector<Key> cellKeys_;  ///< per cell: its random share of a state's key
    Key taken_;                  ///< the shares of the cells taken
    std::vector<int> region_;
    std::vector<int> freeNeighbours_;  ///< per cell: neighbouring letter cells not covered
    int ends_ = 0;                     ///< free letter cells with at most one free neighbour
    FailedStates failed_;
    std::vector<Item> items_;
    std::vector<std::vector<std::int32_t>>* chains_ = nullptr;
};

}  // namespace

BoardChecker::Result BoardChecker::Check(const WordBoard& board, std::uint64_t budget) {
    Result result;
    result.reason = CheckRecord(board);
    if (!result.reason.empty()) return result;
    Solver solver(board, budget);
    const Solver::Outcome outcome = solver.Run(result.chains);
    result.steps = solver.Steps();
    if (outcome == Solver::Outcome::Found) {
        result.ok = true;
        return result;
    }
    result.chains.clear();
    if (outcome == Solver::Outcome::OutOfBudget) {
        result.undecided = true;
        result.reason = "could not decide within " + std::to_string(budget) + " search steps";
    } else {
        result.reason = "the words cannot be traced as chains of neighbouring cells covering every letter";
    }
    return result;
}
std::string BoardChecker::CheckRecord(const WordBoard& board) {
    if (Engine::Status valid = BoardFile::Validate(board); !valid) return valid.error().message;
    for (std::size_t k = 0; k < board.wordTiles.size(); ++k) {
        const WordBoard::WordTile& tile = board.wordTiles[k];
        if (tile.used != tile.hasLetter)
            return "cell " + std::to_string(k) + " is used without a letter or the reverse";
    }
    std::set<std::u16string> seen;
    for (const std::u16string& word : board.words) {
        const std::string shown = Engine::Excerpt(Engine::Utf16ToUtf8(word));
        if (word.find_first_of(u",_") != std::u16string::npos) return "the word \"" + shown + "\" holds \",\" or \"_\"";
        if (!seen.insert(word).second) return "the word \"" + shown + "\" is repeated";
    }
    return {};
}

}  // namespace Tollgrove::WordGame
