#pragma once

#include <atomic>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/Board/SeededRandom.h"

namespace Tollgrove::WordGame {

/// Measures generation time in milliseconds (steady clock).
class Stopwatch {
public:
    void Start();
    void Stop();
    void Reset();
    std::int64_t ElapsedMilliseconds() const;
    bool IsRunning() const { return running_; }

private:
    bool running_ = false;
    std::int64_t startMs_ = 0;
    std::int64_t accumulatedMs_ = 0;
};

/// One square puzzle board: its id, side length, words and one tile per cell (row by row), plus the
/// generator's bookkeeping. A plain record.
class WordBoard {
public:
    /// One cell.
    struct WordTile {
        bool used = false;
        bool hasLetter = false;
        char16_t letter = 0;
        std::int32_t region = 0;
        bool regionLocked = false;
    };

    /// Generation status (distinct from `GameManager::BoardState`).
    enum class BoardState : std::int32_t { Processing = 0, DoneSuccess = 1, DoneFailed = 2, Restart = 3 };

    /// The one field a worker and the main thread share: atomic, yet copyable and movable so the record
    /// stays a plain value (a copy takes the value as it is at that moment).
    class StateField {
    public:
        StateField() = default;
        StateField(BoardState state) : value_(state) {}  // NOLINT: implicit, like the plain enum
        StateField(const StateField& other) : value_(other.load()) {}
        StateField& operator=(const StateField& other) {
            store(other.load());
            return *this;
        }
        StateField& operator=(BoardState state) {
            store(state);
            return *this;
        }
        BoardState load(std::memory_order order = std::memory_order_acquire) const { return value_.load(order); }
        void store(BoardState state, std::memory_order order = std::memory_order_release) {
            value_.store(state, order);
        }
        bool operator==(BoardState state) const { return load() == state; }

    private:
        std::atomic<BoardState> value_{BoardState::Processing};
    };

    std::string id;
    std::int32_t size = 0;
    std::vector<std::u16string> words;  ///< a copy has none: an empty list
    std::vector<WordTile> wordTiles;
    StateField boardState;  ///< written by the worker (release), read by the main thread (acquire)
    std::int32_t randSeed = 0;
    std::unique_ptr<SeededRandom> rand;
    std::unique_ptr<Stopwatch> stopwatch;
    std::int64_t restartTime = 0;

    static constexpr std::int64_t kNeverRestart = std::numeric_limits<std::int64_t>::max();

    /// A new board with the same id and size and size x size new tiles copied from this one; no words,
    /// state Processing, seed 0, no generator, no stopwatch, restart time 0.
    std::unique_ptr<WordBoard> Copy() const;
};

/// The tile of cell `index` (row by row) of a board being laid out; the generator's index is in range.
inline WordBoard::WordTile& Tile(WordBoard& board, std::int32_t index) {
    return board.wordTiles[static_cast<std::size_t>(index)];
}
inline const WordBoard::WordTile& Tile(const WordBoard& board, std::int32_t index) {
    return board.wordTiles[static_cast<std::size_t>(index)];
}

}  // namespace Tollgrove::WordGame
