/*
 * Generates word boards in the background and brings the results back to the main thread. A start
 * call hands a new board to a worker, which runs ProcessBoard and publishes the outcome in the
 * board's atomic state. The per-frame pass polls that state: a finished board goes to its
 * callback, a timed-out one is aborted and started again under the same id. An aborted entry with
 * a worker waits in stopping_ until that worker can be joined, so an abort does not block the
 * frame.
 */
#include "game/Board/WordBoardCreator.h"

#include <cmath>
#include <mutex>
#include <random>

#include "engine/core/FrameRequest.h"
#include "engine/core/Log.h"
#include "game/Board/LetterPlacer.h"

namespace Tollgrove::WordGame {

// Destroying a std::thread that is still joinable terminates the program, so the aborted workers
// are waited for here.
WordBoardCreator::~WordBoardCreator() {
    OnDestroy();
    JoinStoppedWorkers(true);
}

void WordBoardCreator::OnDestroy() {
    while (!activeThreads.empty()) AbortBoardCreation(activeThreads.back().id);
}

std::vector<std::string> WordBoardCreator::CurrentlyCreatingBoards() const {
    std::vector<std::string> ids;
    for (const ActiveThread& entry : activeThreads) ids.push_back(entry.id);
    return ids;
}

bool WordBoardCreator::IsCreatingBoard(const std::string& id) const {
    for (const ActiveThread& entry : activeThreads) {
        if (entry.id == id) return true;
    }
    return false;
}

bool WordBoardCreator::StartCreatingBoard(const std::string& id, std::vector<std::u16string> words,
                                          OnBoardFinished callback) {
    return StartCreatingBoard(id, std::move(words), std::move(callback), NewRandomSeed(), WordBoard::kNeverRestart);
}

bool WordBoardCreator::StartCreatingBoard(const std::string& id, std::vector<std::u16string> words,
                                          OnBoardFinished callback, std::int64_t restartTimer) {
    return StartCreatingBoard(id, std::move(words), std::move(callback), NewRandomSeed(), restartTimer);
}

bool WordBoardCreator::StartCreatingBoard(const std::string& id, std::vector<std::u16string> words,
                                          std::int32_t randomNumberSeed, OnBoardFinished callback) {
    return StartCreatingBoard(id, std::move(words), std::move(callback), randomNumberSeed, WordBoard::kNeverRestart);
}

// The other overloads end here. The given seed applies to the first attempt only, since a restart
// draws a new one. An id just aborted can be started again at once, even while its old worker is
// still ending.
bool WordBoardCreator::StartCreatingBoard(const std::string& id, std::vector<std::u16string> words,
                                          OnBoardFinished callback, std::int32_t randomNumberSeed,
                                          std::int64_t restartTime) {
    if (IsCreatingBoard(id)) {
        Engine::Log::Error(Engine::Concat("[WordBoardCreator] Could not start board creation because the id \"", id,
                                          "\" already exist."));
        return false;
    }
    auto board = std::make_shared<WordBoard>();
    board->id = id;
    board->words = std::move(words);
    board->randSeed = randomNumberSeed;
    board->rand = std::make_unique<SeededRandom>(randomNumberSeed);
    // Set before the worker starts; a later store could overwrite the result it has already
    // published.
    board->boardState.store(WordBoard::BoardState::Processing);
    board->stopwatch = std::make_unique<Stopwatch>();
    board->restartTime = restartTime;

    ActiveThread entry;
    entry.id = id;
    entry.board = board;
    entry.callback = std::move(callback);
    // Both flags are shared because the entry itself moves, into activeThreads and perhaps on to
    // stopping_, while the worker keeps using them.
    entry.stopRequested = std::make_shared<std::atomic<bool>>(false);
    entry.finished = std::make_shared<std::atomic<bool>>(false);
    // The worker holds its own references, so an aborted board outlives its entry until the worker ends.
    // Without threads the next per-frame pass runs the attempt.
    if (onWorkerThreads) {
        entry.thread = std::thread([board, stop = entry.stopRequested, finished = entry.finished] {
            ProcessBoard(*board, board->words, stop.get());
            finished->store(true, std::memory_order_release);
        });
    }
    activeThreads.push_back(std::move(entry));
    return true;
}

void WordBoardCreator::AbortBoardCreation(const std::string& id) {
    for (auto it = activeThreads.begin(); it != activeThreads.end(); ++it) {
        if (it->id != id) continue;
        it->stopRequested->store(true, std::memory_order_relaxed);
        // An entry without a worker has nothing to wait for and is just erased. The id may refer
        // into this very entry, as it does from OnDestroy, so it must not be read after the move.
        if (it->thread.joinable()) stopping_.push_back(std::move(*it));
        activeThreads.erase(it);
        return;
    }
    Engine::Log::Warning(Engine::Concat("[WordBoardCreator] Could not abort board creation because the id \"", id,
                                        "\" does not exist."));
}

void WordBoardCreator::AbortAll() {
    while (!activeThreads.empty()) AbortBoardCreation(activeThreads.back().id);
}

void WordBoardCreator::Update() {
    // The workers' results are collected here, so frames must keep coming while any is at work.
    if (!activeThreads.empty()) Engine::FrameRequest::Animate();
    CollectFinishedBoards();
}

void WordBoardCreator::CollectFinishedBoards() {
    JoinStoppedWorkers(false);
    // Entries appended during this pass (restarts, callbacks starting boards) wait for the next one.
    std::size_t index = activeThreads.size();
    // Going backwards keeps the indexes still to come valid. With entries 0, 1 and 2, a restart of
    // 1 shifts 2 down to 1 and appends the new attempt as 2; the walk goes on at 0.
    while (index > 0) {
        --index;
        if (index >= activeThreads.size()) continue;  // a callback aborted entries
        if (ActiveThread& entry = activeThreads[index]; !entry.thread.joinable() && !entry.finished->load()) {
            // No worker: the attempt runs here, until it ends or reaches its restart time.
            ProcessBoard(*entry.board, entry.board->words, nullptr, nullptr, true);
            entry.finished->store(true, std::memory_order_release);
        }
        const WordBoard::BoardState state = activeThreads[index].board->boardState.load(std::memory_order_acquire);
        if (state == WordBoard::BoardState::DoneSuccess || state == WordBoard::BoardState::DoneFailed) {
            // Taken out of the list before the callback runs, because the callback may start or
            // abort boards and so move or erase elements.
            ActiveThread entry = std::move(activeThreads[index]);
            activeThreads.erase(activeThreads.begin() + static_cast<std::ptrdiff_t>(index));
            // The worker has only its stopwatch left to stop; join it so the board is wholly ours.
            if (entry.thread.joinable()) entry.thread.join();
            entry.callback(*entry.board);
        } else if (state == WordBoard::BoardState::Restart) {
            // Copied first because the abort erases the entry. The words are not moved out, since
            // the old worker may still be reading them from the shared board.
            const std::string id = activeThreads[index].id;
            OnBoardFinished callback = activeThreads[index].callback;
            std::vector<std::u16string> words = activeThreads[index].board->words;
            const std::int64_t restartTime = activeThreads[index].board->restartTime;
            AbortBoardCreation(id);
            StartCreatingBoard(id, std::move(words), std::move(callback), NewRandomSeed(), restartTime);
        }
    }
}

void WordBoardCreator::JoinStoppedWorkers(bool wait) {
    for (auto it = stopping_.begin(); it != stopping_.end();) {
        if (wait || it->finished->load(std::memory_order_acquire)) {
            it->thread.join();
            it = stopping_.erase(it);
        } else {
            ++it;
        }
    }
}

void WordBoardCreator::ProcessBoard(WordBoard& board, const std::vector<std::u16string>& words,
                                    const std::atomic<bool>* stopRequested, std::int64_t* placements,
                                    bool stopAtRestart) {
    std::int64_t total = 0;
    for (const std::u16string& word : words) total += static_cast<std::int64_t>(word.size());
    // For 12 letters the root is about 3.46: the board is 4 x 4, its first 3 x 3 cells are marked
    // used, and the placer is told of 12 - 9 = 3 letters beyond that block. For 16 letters both
    // roundings give 4 and nothing is left over.
    const float root = std::sqrt(static_cast<float>(total));
    const auto small = static_cast<std::int32_t>(std::floor(root));
    const auto size = static_cast<std::int32_t>(std::ceil(root));
    board.size = size;
    board.wordTiles.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), WordBoard::WordTile{});
    for (std::int32_t row = 0; row < small; ++row) {
        for (std::int32_t column = 0; column < small; ++column) {
            board.wordTiles[static_cast<std::size_t>(row * size + column)].used = true;
        }
    }
    if (board.stopwatch) board.stopwatch->Start();
    bool success = true;
    // An empty list gives a board of size 0 that counts as a success; placements is then not
    // written.
    if (!words.empty()) {
        LetterPlacer placer(stopRequested, stopAtRestart);
        success = placer.CompleteBoard(board, static_cast<std::int32_t>(total) - small * small, words);
        if (placements != nullptr) *placements = placer.PlacementsTried();
    }
    // Keeps the Restart state: the store below would turn it into DoneFailed, and the pass would
    // report a failure instead of trying again.
    if (!success && stopAtRestart && board.boardState.load() == WordBoard::BoardState::Restart) {
        if (board.stopwatch) board.stopwatch->Stop();
        return;
    }
    // Pairs with the acquire load in CollectFinishedBoards, so a thread that sees the result there
    // also sees the tiles.
    board.boardState.store(success ? WordBoard::BoardState::DoneSuccess : WordBoard::BoardState::DoneFailed,
                           std::memory_order_release);
    if (board.stopwatch) board.stopwatch->Stop();
}

std::int32_t WordBoardCreator::NewRandomSeed() {
    static std::mutex mutex;
    static std::mt19937 engine{std::random_device{}()};
    std::uniform_int_distribution<std::int32_t> seeds(0, 2147483646);
    const std::lock_guard<std::mutex> lock(mutex);
    return seeds(engine);
}

}  // namespace Tollgrove::WordGame
