#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "LevelsFile.h"

namespace Tollgrove::WordGame {

/// `wordboard build`: generates every board of a levels file through the generator service, a few at
/// once, and writes each finished board file atomically into the output folder.
class BuildCommand {
public:
    struct Options {
        std::filesystem::path levelsFile;
        std::filesystem::path outDir;
        int jobs = 1;
        std::optional<std::int64_t> restartMs;
        std::optional<std::int32_t> seed;
    };

    /// Exit status: 0 all written, 1 the levels file cannot be read or a board failed or could not be
    /// written, 2 a bad levels file.
    static int Run(const Options& options);

private:
    struct Progress {
        std::size_t total = 0;
        std::size_t done = 0;
        std::size_t failed = 0;
        std::size_t restarts = 0;
        std::size_t restartedBoards = 0;
    };
    static void ShowProgress(const Progress& progress, double elapsedSeconds, bool final);
};

}  // namespace Tollgrove::WordGame
