#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Component.h"
#include "game/Board/WordBoard.h"

namespace Tollgrove::WordGame {

/// Generates boards on worker threads, one per board: lays a list of words out on a new square board so
/// that every word is a chain of neighbouring cells and the playing area is filled exactly. Checks its
/// generations every frame and hands each finished board (success or failure) to its callback on the
/// main thread; a generation that runs past its restart time is replaced by a new one with a new seed.
/// Without threads (`onWorkerThreads` false) the attempts run in the per-frame pass instead. Every
/// operation is for the main thread only.
class WordBoardCreator : public Engine::Component {
public:
    TG_COMPONENT_NOCOPY(WordBoardCreator)

    /// Receives the finished board; it may keep it by moving from it.
    using OnBoardFinished = std::function<void(WordBoard& board)>;

    struct ActiveThread {
        std::string id;
        std::thread thread;
        std::shared_ptr<WordBoard> board;
        OnBoardFinished callback;
        std::shared_ptr<std::atomic<bool>> stopRequested;
        std::shared_ptr<std::atomic<bool>> finished;
    };

    WordBoardCreator() = default;
    ~WordBoardCreator() override;

    /// Whether this build can start threads (a browser build without them cannot).
    static constexpr bool kHasThreads =
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
        false;
#else
        true;
#endif
    /// Each generation on a worker thread of its own; else one attempt of each in the per-frame pass, on
    /// the main thread, stopped at its restart time (the frame waits for it). Set before starting any.
    bool onWorkerThreads = kHasThreads;

    std::vector<std::string> CurrentlyCreatingBoards() const;
    bool IsCreatingBoard(const std::string& id) const;

    bool StartCreatingBoard(const std::string& id, std::vector<std::u16string> words, OnBoardFinished callback);
    bool StartCreatingBoard(const std::string& id, std::vector<std::u16string> words, OnBoardFinished callback,
                            std::int64_t restartTimer);
    bool StartCreatingBoard(const std::string& id, std::vector<std::u16string> words, std::int32_t randomNumberSeed,
                            OnBoardFinished callback);
    bool StartCreatingBoard(const std::string& id, std::vector<std::u16string> words, OnBoardFinished callback,
                            std::int32_t randomNumberSeed, std::int64_t restartTime);

    void AbortBoardCreation(const std::string& id);
    void AbortAll();

    /// The per-frame pass: hands over finished boards and replaces timed-out generations. Also public
    /// for programs that drive the service without a scene.
    void CollectFinishedBoards();

    /// The worker's whole job. `stopRequested` (optional) ends the search early for an aborted
    /// generation; `placements` (optional) receives the number of letters tried.
    /// `stopAtRestart` ends the search once it reaches the restart time, leaving the board `Restart`.
    static void ProcessBoard(WordBoard& board, const std::vector<std::u16string>& words,
                             const std::atomic<bool>* stopRequested = nullptr, std::int64_t* placements = nullptr,
                             bool stopAtRestart = false);

    /// A uniform seed in [0, 2147483646] from the process-wide random source.
    static std::int32_t NewRandomSeed();

    /// The running generations in start order (tests read ids, seeds and states from it).
    const std::vector<ActiveThread>& ActiveThreads() const { return activeThreads; }

    /// Generations aborted whose workers have not yet been joined (they end at their next step).
    std::size_t StoppingCount() const { return stopping_.size(); }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void JoinStoppedWorkers(bool wait);

    std::vector<ActiveThread> activeThreads;
    std::vector<ActiveThread> stopping_;  // aborted: asked to stop, joined once they have ended
};

}  // namespace Tollgrove::WordGame
