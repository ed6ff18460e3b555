// Starts a program headless many times and reports how long it takes from the start of the process to
// its first presented frame (the "[AppRunner] First frame presented" log line), and its peak resident
// memory; and, for scale, what one more headless frame costs (drawn by SDL's software renderer). It
// measures SDL alone opening a window and presenting once (bench_bare_sdl, the floor), the engine
// sample (tollgrove-sample, an empty data folder), the game (tollgrove-words) with no save, and the game
// with a save that completed 1,000 levels of the shipped catalogue and has 50 boards in play, the
// policy accepted in both so that the main screen is the first frame, and prints the game's figures
// over each other's and over the floor's. The game must keep every board of that save: a warning in
// its log or a save that changed ends the benchmark with an error.
// Usage: bench_startup [runs] [game program] [sample program] [bare SDL program] [resources folder]
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "bench/support/Report.h"
#include "engine/core/Log.h"
#include "game/Board/BoardFile.h"
#include "game/Game/BoardProgress.h"
#include "game/Game/Catalogue.h"
#include "game/Game/SaveFile.h"
#include "game/Game/Utilities.h"

extern char** environ;

namespace {

using Tollgrove::Bench::Median;

constexpr std::size_t kCompletedLevels = 1000;
constexpr std::size_t kBoardsInPlay = 50;

struct RunResult {
    bool ok = false;
    std::string output;
    double firstFrameMs = 0.0;
    double exitMs = 0.0;
    double cpuMs = 0.0;  ///< user and system time of the whole run: what a busy machine disturbs least
    long peakKiB = 0;
};

RunResult RunOnce(const std::string& program, const std::string& dataDir, int frames = 1) {
    RunResult result;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::vector<std::string> args = {program, "--headless", "--fixed-step", "16", "--frames", std::to_string(frames),
                                     "--data-dir", dataDir};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        return result;
    }
    std::string output;
    char buffer[4096];
    bool seen = false;
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) {
        output.append(buffer, static_cast<std::size_t>(n));
        if (!seen && output.find("First frame presented") != std::string::npos) {
            seen = true;
            result.firstFrameMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        }
    }
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    result.exitMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    result.peakKiB = usage.ru_maxrss;
    result.cpuMs = (static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                    static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3);
    result.ok = seen && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!result.ok) std::fprintf(stderr, "run failed (status %d):\n%s\n", status, output.c_str());
    result.output = std::move(output);
    return result;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void AcceptPolicy(const std::string& dataDir) {
    std::ofstream(dataDir + "/settings.txt") << "tollgrove-settings 1\ni privacy 1\ni showedOnBoarding 1\n";
}

// A player deep into the shipped game: the first 1,000 levels of the catalogue completed and the next 50
// in play (each a board file's own fresh state with a hint letter shown), the first of them the level
// in play. The ids and boards come from the resources, so the game takes the whole save as it is.
// Returns the save's text, or none (said why) when the resources cannot make it.
std::optional<std::string> WriteBigSave(const std::string& dataDir, const std::string& resources) {
    using namespace Tollgrove::WordGame;
    Engine::Result<Catalogue> catalogue = Catalogue::Parse(ReadFile(resources + "/" + std::string(Catalogue::kResourceName)));
    if (!catalogue) {
        std::fprintf(stderr, "no catalogue in %s: %s\n", resources.c_str(), catalogue.error().message.c_str());
        return std::nullopt;
    }
    SaveData save;
    save.currentHints = 7;
    save.levelsToCompleteBeforeAd = 2;
    for (const CategoryInfo& category : catalogue->categories) {
        for (std::size_t i = 0; i < category.levelInfos.size(); ++i) {
            const std::string id = Utilities::FormatBoardId(category.name, static_cast<std::int32_t>(i));
            if (save.completedLevels.size() < kCompletedLevels) {
                save.completedLevels[id] = true;
                continue;
            }
            if (save.savedBoardStates.size() == kBoardsInPlay) break;
            const std::string path = resources + "/" + std::string(Utilities::BoardFilesDirectory) + "/" + id;
            Engine::Result<WordBoard> board = BoardFile::Read(ReadFile(path));
            if (!board) {
                std::fprintf(stderr, "board %s: %s\n", path.c_str(), board.error().message.c_str());
                return std::nullopt;
            }
            BoardState state = BoardProgress::NewState(*board);
            state.nextHintIndex = 1;
            state.hintLettersShown.push_back({0, 0});
            if (save.savedBoardStates.empty()) {
                save.activeCategory = category.name;
                save.activeLevelIndex = static_cast<std::int32_t>(i);
            }
            save.savedBoardStates.emplace(id, std::move(state));
        }
    }
    if (save.completedLevels.size() < kCompletedLevels || save.savedBoardStates.size() < kBoardsInPlay) {
        std::fprintf(stderr, "the catalogue has fewer than %zu levels\n", kCompletedLevels + kBoardsInPlay);
        return std::nullopt;
    }
    const std::string text = SaveFile::ToText(save);
    std::ofstream(dataDir + "/save.dat") << text;
    AcceptPolicy(dataDir);
    return text;
}

// A start that dropped or rewrote part of the save would time another, smaller start.
bool KeptTheSave(const RunResult& warmUp, const std::string& dataDir, const std::string& save) {
    if (warmUp.output.find("warning") != std::string::npos || warmUp.output.find("error") != std::string::npos) {
        std::fprintf(stderr, "the game did not take the save as it is:\n%s\n", warmUp.output.c_str());
        return false;
    }
    if (ReadFile(dataDir + "/save.dat") != save) {
        std::fprintf(stderr, "the game rewrote the save at start-up\n");
        return false;
    }
    return true;
}

struct Subject {
    std::string program;
    std::string dataDir;
    std::string save;       ///< when set, the save the program must keep as it is
    bool framesToo = true;  ///< false for a program that presents one frame whatever it is asked
};

struct Figures {
    std::vector<double> firstFrame, exitTimes, cpu, peak;
};

// Runs the subjects in turn, one run each a round, so that a busy moment of the machine falls on all of
// them alike; each is warmed up first (the file cache; cold here means a new process).
bool Measure(const std::vector<Subject>& subjects, int runs, std::vector<Figures>& figures) {
    figures.assign(subjects.size(), {});
    for (const Subject& subject : subjects) {
        RunResult warmUp = RunOnce(subject.program, subject.dataDir);
        if (!warmUp.ok || (!subject.save.empty() && !KeptTheSave(warmUp, subject.dataDir, subject.save))) return false;
    }
    for (int i = 0; i < runs; ++i) {
        for (std::size_t k = 0; k < subjects.size(); ++k) {
            RunResult r = RunOnce(subjects[k].program, subjects[k].dataDir);
            if (!r.ok) return false;
            figures[k].firstFrame.push_back(r.firstFrameMs);
            figures[k].exitTimes.push_back(r.exitMs);
            figures[k].cpu.push_back(r.cpuMs);
            figures[k].peak.push_back(static_cast<double>(r.peakKiB) / 1024.0);
        }
    }
    return true;
}

bool Report(const std::string& title, const Subject& subject, const Figures& f) {
    std::printf("\n%s:\nprogram: %s%s (%zu runs)\n", title.c_str(), subject.program.c_str(),
                subject.framesToo ? " --headless --fixed-step 16 --frames 1" : "", f.firstFrame.size());
    std::printf("start to first presented frame: median %.1f ms (min %.1f, max %.1f)\n", Median(f.firstFrame),
                *std::min_element(f.firstFrame.begin(), f.firstFrame.end()),
                *std::max_element(f.firstFrame.begin(), f.firstFrame.end()));
    std::printf("start to exit:                  median %.1f ms\n", Median(f.exitTimes));
    std::printf("processor time, start to exit:  median %.1f ms (min %.1f)\n", Median(f.cpu),
                *std::min_element(f.cpu.begin(), f.cpu.end()));
    std::printf("peak resident memory:           median %.1f MiB (max %.1f)\n", Median(f.peak),
                *std::max_element(f.peak.begin(), f.peak.end()));
    if (!subject.framesToo) return true;
    constexpr int kLongRun = 61;
    RunResult longRun = RunOnce(subject.program, subject.dataDir, kLongRun);
    if (!longRun.ok) return false;
    std::printf("one more headless frame:        %.1f ms (from a %d-frame run)\n",
                (longRun.exitMs - Median(f.exitTimes)) / (kLongRun - 1), kLongRun);
    return true;
}

// Made at the start, removed at the end however the benchmark ends.
struct TempDir {
    TempDir() {
        char name[] = "/tmp/tg-startup-XXXXXX";
        if (mkdtemp(name) != nullptr) path = name;
    }
    ~TempDir() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string path;
};

}  // namespace

int main(int argc, char** argv) {
    int runs = argc > 1 ? std::atoi(argv[1]) : 15;
    std::string game = argc > 2 ? argv[2] : TG_PROGRAM;
    std::string sample = argc > 3 ? argv[3] : TG_SAMPLE;
    std::string bare = argc > 4 ? argv[4] : TG_BARE_SDL;
    std::string resources = argc > 5 ? argv[5] : TG_RESOURCES;
    if (runs < 1) runs = 1;
    TempDir sampleDir, freshDir, gameDir;
    if (sampleDir.path.empty() || freshDir.path.empty() || gameDir.path.empty()) return 1;
    AcceptPolicy(freshDir.path);
    const std::optional<std::string> save = WriteBigSave(gameDir.path, resources);
    if (!save) return 1;
    const std::vector<Subject> subjects = {{bare, sampleDir.path, {}, false},
                                           {sample, sampleDir.path, {}, true},
                                           {game, freshDir.path, {}, true},
                                           {game, gameDir.path, *save, true}};
    const std::string titles[] = {"SDL alone, a window presented once", "engine sample, empty data folder",
                                  "game, no save",
                                  Engine::Concat("game, a save with ", kCompletedLevels, " completed levels and ",
                                                 kBoardsInPlay, " boards in play")};
    std::vector<Figures> figures;
    if (!Measure(subjects, runs, figures)) return 1;
    for (std::size_t k = 0; k < subjects.size(); ++k) {
        if (!Report(titles[k], subjects[k], figures[k])) return 1;
    }
    const double bareMs = Median(figures[0].firstFrame), sampleMs = Median(figures[1].firstFrame);
    const double freshMs = Median(figures[2].firstFrame), gameMs = Median(figures[3].firstFrame);
    std::printf("\nstart to first presented frame: game with the save / without %.2f, game / SDL alone %.2f, "
                "game / engine sample %.2f\n",
                gameMs / freshMs, gameMs / bareMs, gameMs / sampleMs);
    std::printf("processor time, start to exit: game with the save / without %.2f\n",
                Median(figures[3].cpu) / Median(figures[2].cpu));
    return 0;
}
