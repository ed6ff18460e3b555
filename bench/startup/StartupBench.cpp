// Starts a program headless many times and reports how long it takes from the start of the process to
// its first presented frame (the "[AppRunner] First frame presented" log line), and its peak resident
// memory; and, for scale, what one more headless frame costs (drawn by SDL's software renderer). It
// measures SDL alone opening a window and presenting once (bench_bare_sdl, the floor), the engine
// sample (tollgrove-sample, an empty data folder) and the game (tollgrove-words) with a save holding 50
// boards in play and 500 completed levels, the policy accepted so that the main screen is the first
// frame, and prints the game's figure over the floor's. The game must keep every board of that save:
// a warning in its log or a save that changed ends the benchmark with an error.
// Usage: bench_startup [runs] [game program] [sample program] [bare SDL program]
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
#include <string>
#include <vector>

#include "bench/support/Report.h"

extern char** environ;

namespace {

using Tollgrove::Bench::Median;

struct RunResult {
    bool ok = false;
    std::string output;
    double firstFrameMs = 0.0;
    double exitMs = 0.0;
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
    result.ok = seen && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!result.ok) std::fprintf(stderr, "run failed (status %d):\n%s\n", status, output.c_str());
    result.output = std::move(output);
    return result;
}

// A player deep into the game: 50 boards in play, each under its own id (6 x 6, half their words found,
// a hint letter shown), and 500 completed levels, one of the boards the level in play. Returns the save.
std::string WriteBigSave(const std::string& dataDir) {
    std::string save = "{\"currentHints\":7,\"activeCategory\":\"Animals\",\"activeLevelIndex\":3,"
                       "\"ActiveDailyPuzzleIndex\":-1,\"NextDailyPuzzleAt\":\"00010101\","
                       "\"LevelsToCompleteBeforeAd\":2,\"savedBoardStates\":[";
    const char* categories[] = {"Animals", "Food", "Nature", "Home", "Sports", "Ocean", "Space", "Music"};
    for (int i = 0; i < 50; ++i) {
        if (i > 0) save += ',';
        save += std::string("{\"wordBoardId\":\"") + categories[i % 8] + "_" + std::to_string(i / 8 + 3) +
                "\",\"wordBoardSize\":6,\"nextHintIndex\":1,\"words\":[\"MONKEY\",\"LLAMA\",\"ZEBRA\","
                "\"LEOPARD\",\"ANT\",\"PENGUIN\",\"DOG\"],\"foundWords\":[True,False,True,False,True,False,False],"
                "\"tileStates\":[";
        for (int cell = 0; cell < 36; ++cell) save += std::string(cell > 0 ? "," : "") + (cell % 3 == 0 ? "1" : "2");
        save += "],\"tileLetters\":[";
        for (int cell = 0; cell < 36; ++cell) save += std::string(cell > 0 ? "," : "") + "\"" + char('A' + cell % 26) + "\"";
        save += "],\"hintLetters\":[\"1,0\"]}";
    }
    save += "],\"completedLevels\":[";
    for (int i = 0; i < 500; ++i) {
        if (i > 0) save += ',';
        save += std::string("\"") + categories[i % 8] + "_" + std::to_string(i / 8) + "\"";
    }
    save += "]}";
    std::ofstream(dataDir + "/save.dat") << save;
    std::ofstream(dataDir + "/settings.txt") << "tollgrove-settings 1\ni privacy 1\ni showedOnBoarding 1\n";
    return save;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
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

bool Measure(const Subject& subject, int runs, double& firstFrameMedian) {
    const std::string& program = subject.program;
    const std::string& dataDir = subject.dataDir;
    RunResult warmUp = RunOnce(program, dataDir);  // warm the file cache; cold here means a new process
    if (!warmUp.ok || (!subject.save.empty() && !KeptTheSave(warmUp, dataDir, subject.save))) return false;
    std::vector<double> firstFrame, exitTimes, peak;
    for (int i = 0; i < runs; ++i) {
        RunResult r = RunOnce(program, dataDir);
        if (!r.ok) return false;
        firstFrame.push_back(r.firstFrameMs);
        exitTimes.push_back(r.exitMs);
        peak.push_back(static_cast<double>(r.peakKiB) / 1024.0);
    }
    std::printf("program: %s%s (%d runs)\n", program.c_str(),
                subject.framesToo ? " --headless --fixed-step 16 --frames 1" : "", runs);
    std::printf("start to first presented frame: median %.1f ms (min %.1f, max %.1f)\n", Median(firstFrame),
                *std::min_element(firstFrame.begin(), firstFrame.end()),
                *std::max_element(firstFrame.begin(), firstFrame.end()));
    std::printf("start to exit:                  median %.1f ms\n", Median(exitTimes));
    std::printf("peak resident memory:           median %.1f MiB (max %.1f)\n", Median(peak),
                *std::max_element(peak.begin(), peak.end()));
    firstFrameMedian = Median(firstFrame);
    if (!subject.framesToo) return true;
    constexpr int kLongRun = 61;
    RunResult longRun = RunOnce(program, dataDir, kLongRun);
    if (!longRun.ok) return false;
    std::printf("one more headless frame:        %.1f ms (from a %d-frame run)\n",
                (longRun.exitMs - Median(exitTimes)) / (kLongRun - 1), kLongRun);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = argc > 1 ? std::atoi(argv[1]) : 15;
    std::string game = argc > 2 ? argv[2] : TG_PROGRAM;
    std::string sample = argc > 3 ? argv[3] : TG_SAMPLE;
    std::string bare = argc > 4 ? argv[4] : TG_BARE_SDL;
    if (runs < 1) runs = 1;
    char sampleTemplate[] = "/tmp/tg-startup-XXXXXX";
    char gameTemplate[] = "/tmp/tg-startup-XXXXXX";
    const char* sampleDir = mkdtemp(sampleTemplate);
    const char* gameDir = mkdtemp(gameTemplate);
    if (sampleDir == nullptr || gameDir == nullptr) return 1;
    const std::string save = WriteBigSave(gameDir);
    double bareMs = 0.0, sampleMs = 0.0, gameMs = 0.0;
    std::printf("SDL alone, a window presented once:\n");
    if (!Measure({bare, sampleDir, {}, false}, runs, bareMs)) return 1;
    std::printf("\nengine sample, empty data folder:\n");
    if (!Measure({sample, sampleDir, {}, true}, runs, sampleMs)) return 1;
    std::printf("\ngame, a save with 50 boards in play and 500 completed levels:\n");
    if (!Measure({game, gameDir, save, true}, runs, gameMs)) return 1;
    std::printf("\nstart to first presented frame: game / SDL alone %.2f, game / engine sample %.2f\n",
                gameMs / bareMs, gameMs / sampleMs);
    std::error_code ec;
    std::filesystem::remove_all(sampleDir, ec);
    std::filesystem::remove_all(gameDir, ec);
    return 0;
}
