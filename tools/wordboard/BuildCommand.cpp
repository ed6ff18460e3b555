/*
 * Builds all levels from one polling loop. The levels file must parse without errors before the
 * output folder is created. Each pass then tops up the running generations to the job limit, ticks
 * the scene and compares the active boards with those last seen to notice restarts. Finished
 * boards arrive through a callback that formats and writes them and advances the count that ends
 * the loop. That callback changes Run's local state without a lock, so it has to run on this
 * thread and while Run is active.
 */
#include "BuildCommand.h"

#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <map>
#include <set>
#include <thread>

#include "engine/core/Excerpt.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/FileStore.h"
#include "game/Board/BoardFile.h"
#include "game/Board/WordBoardCreator.h"

namespace Tollgrove::WordGame {

namespace {

// Picks the overload that matches the options given, so an unset seed or restart time is left to
// the creator. Mind the argument order: with a seed alone the seed comes before the callback, in
// the other overloads the callback comes first.
bool StartOne(WordBoardCreator& creator, const LevelsFile::Level& level, const BuildCommand::Options& options,
              WordBoardCreator::OnBoardFinished callback) {
    if (options.seed && options.restartMs) {
        return creator.StartCreatingBoard(level.id, level.words, std::move(callback), *options.seed,
                                          *options.restartMs);
    }
    if (options.seed) return creator.StartCreatingBoard(level.id, level.words, *options.seed, std::move(callback));
    if (options.restartMs)
        return creator.StartCreatingBoard(level.id, level.words, std::move(callback), *options.restartMs);
    return creator.StartCreatingBoard(level.id, level.words, std::move(callback));
}

}  // namespace

int BuildCommand::Run(const Options& options) {
    const Engine::Result<std::string> text = Engine::FileStore::Read(options.levelsFile);
    if (!text) {
        std::cerr << "wordboard: " << Engine::Excerpt(text.error().message, 200) << "\n";
        return 1;
    }
    const LevelsFile::Result parsed = LevelsFile::Parse(*text, options.levelsFile.string());
    // One bad line stops the whole build, after all the errors are printed, so a faulty file never
    // gives a partial set of boards.
    if (!parsed.errors.empty()) {
        for (const std::string& line : parsed.errors) std::cerr << line << "\n";
        std::cerr << "wordboard: nothing written\n";
        return 2;
    }
    std::error_code ec;
    // A folder that already exists is not an error here. The error_code overload reports failure
    // through `ec` instead of throwing.
    std::filesystem::create_directories(options.outDir, ec);
    if (ec) {
        std::cerr << "wordboard: cannot create " << Engine::Excerpt(options.outDir.string(), 160) << ": "
                  << ec.message() << "\n";
        return 1;
    }

    Engine::Scene scene;
    auto* creator = Engine::GameObject::Create("WordBoardCreator")->AddComponent<WordBoardCreator>();
    Progress progress;
    progress.total = parsed.levels.size();
    // The pointers are only compared, never followed, so an entry may outlast its board.
    std::map<std::string, const WordBoard*> attempts;  // the board each running id is on now
    std::set<std::string> restarted;
    bool writeFailed = false;
    const auto onFinished = [&](WordBoard& board) {
        // Counts failed boards too, because the main loop waits for `done` to reach the total.
        ++progress.done;
        attempts.erase(board.id);
        if (board.boardState.load() != WordBoard::BoardState::DoneSuccess) {
            ++progress.failed;
            // The leading newline moves the message off the progress bar, which is drawn without
            // one.
            std::cerr << "\nwordboard: no layout exists for " << board.id << "\n";
            return;
        }
        const Engine::Result<std::string> file = BoardFile::Format(board);
        std::string writeError = file ? std::string() : file.error().message;
        if (file) {
            const Engine::Status written = Engine::FileStore::Write(options.outDir / board.id, *file);
            if (written) return;
            writeError = written.error().message;
        }
        // Kept apart from progress.failed, which counts boards without a layout. Either one makes
        // the exit status 1, and the remaining boards are still built.
        writeFailed = true;
        std::cerr << "\nwordboard: " << board.id << ": " << writeError << "\n";
    };

    const bool terminal = ::isatty(STDERR_FILENO) != 0;
    const auto started = std::chrono::steady_clock::now();
    std::size_t next = 0;
    // On a terminal, -1 lets the first pass draw the bar at once. In a log, 0 holds the first line
    // back until ten seconds have passed.
    double shownAt = terminal ? -1.0 : 0.0;
    while (progress.done < progress.total) {
        // The active count is read again after each start, so at most `jobs` boards run together.
        // `jobs` must be at least 1, or no board would start and `done` would never reach the
        // total.
        while (next < parsed.levels.size() &&
               creator->ActiveThreads().size() < static_cast<std::size_t>(options.jobs)) {
            StartOne(*creator, parsed.levels[next], options, onFinished);
            ++next;
        }
        scene.Tick();
        // A restarted generation comes back under the same id on a new board.
        for (const WordBoardCreator::ActiveThread& entry : creator->ActiveThreads()) {
            // emplace leaves an existing entry alone and returns it, so a different pointer under
            // a known id means a restart. An id seen restarting twice adds 2 to `restarts` but
            // only 1 to `restartedBoards`.
            auto [it, added] = attempts.emplace(entry.id, entry.board.get());
            if (!added && it->second != entry.board.get()) {
                it->second = entry.board.get();
                ++progress.restarts;
                restarted.insert(entry.id);
            }
        }
        progress.restartedBoards = restarted.size();
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        if (terminal && elapsed >= shownAt + 0.1) {  // ten redraws a second are plenty
            shownAt = elapsed;
            ShowProgress(progress, elapsed, false);
        } else if (!terminal && elapsed >= shownAt + 10.0) {  // a log gets a line now and then
            shownAt = elapsed;
            std::fprintf(stderr, "wordboard: %zu of %zu boards after %.0f s, %zu restarts, %zu failed\n", progress.done,
                         progress.total, elapsed, progress.restarts, progress.failed);
        }
        // Without this pause the loop would keep a core busy while the generators work.
        std::this_thread::sleep_for(std::chrono::microseconds(200));  // one "frame"
    }
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    ShowProgress(progress, elapsed, true);
    return progress.failed > 0 || writeFailed ? 1 : 0;
}

void BuildCommand::ShowProgress(const Progress& progress, double elapsedSeconds, bool final) {
    if (final) {
        // On a terminal the escape sequence first wipes the bar, so the summary takes its place.
        // In a log it is left out.
        std::fprintf(stderr, "%s%zu boards in %.2f s: %zu written, %zu failed, %zu restarted (%zu restarts)\n",
                     isatty(STDERR_FILENO) ? "\r\033[K" : "", progress.total, elapsedSeconds,
                     progress.done - progress.failed, progress.failed, progress.restartedBoards, progress.restarts);
        return;
    }
    constexpr int kWidth = 30;
    const double fraction =
        progress.total == 0 ? 1.0 : static_cast<double>(progress.done) / static_cast<double>(progress.total);
    const int filled = static_cast<int>(fraction * kWidth);
    // Assumes the remaining boards take the average time so far: 10 of 40 done after 5 s is 0.5 s
    // each, so 15 s left. With none done there is no average, and 0 is shown.
    const double left = progress.done == 0 ? 0.0
                                           : elapsedSeconds / static_cast<double>(progress.done) *
                                                 static_cast<double>(progress.total - progress.done);
    // The first precision cuts the row of # to `filled` and the next width pads with blanks: at
    // half done, 15 of each. The literal must have at least kWidth characters, or the bar would
    // shrink as it fills.
    std::fprintf(stderr, "\r[%.*s%*s] %zu/%zu boards, %zu restarts, %zu failed, %.0f s left ", filled,
                 "##############################", kWidth - filled, "", progress.done, progress.total,
                 progress.restarts, progress.failed, left);
    std::fflush(stderr);
}

}  // namespace Tollgrove::WordGame
