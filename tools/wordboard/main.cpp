// wordboard: generates board files from word lists, checks board files, shows a board.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <future>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "BuildCommand.h"
#include "LevelsFile.h"
#include "engine/core/Excerpt.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/platform/FileStore.h"
#include "game/Board/BoardChecker.h"
#include "game/Board/BoardFile.h"
#include "game/Board/WordBoardCreator.h"

using namespace Tollgrove::WordGame;

namespace {

constexpr const char* kUsage =
    "usage:\n"
    "  wordboard generate --seed S --id ID WORD [WORD ...]\n"
    "  wordboard build LEVELS_FILE --out DIR [--jobs N] [--restart-ms MS] [--seed S]\n"
    "  wordboard check [--budget STEPS] PATH...\n"
    "  wordboard show FILE\n";

// Returns 2 so that a caller can print the problem and end with one return statement. Check and
// Show return 1 for files that fail, which lets a script tell bad arguments from bad boards.
int Usage(const std::string& problem) {
    std::cerr << "wordboard: " << problem << "\n" << kUsage;
    return 2;
}

// Succeeds only when the whole text is a number: for "12ms" stoll stops after two characters, used
// is 2 and the size is 4, so the answer is false. Text without digits, or out of range, makes
// stoll throw, and that is false too. After a false result value may already be overwritten, so
// callers must not use it.
bool ParseInt(const std::string& text, std::int64_t& value) {
    try {
        std::size_t used = 0;
        value = std::stoll(text, &used, 10);
        return used == text.size();
    } catch (...) {
        return false;
    }
}

bool ParseSeed(const std::string& text, std::int32_t& seed) {
    const std::optional<std::int32_t> value = BoardFile::ParseInt32(text);
    if (!value) return false;
    seed = *value;
    return true;
}

// Lays out one board from the command line and prints it to stdout. Progress and usage errors go
// to stderr, so redirected output holds only the board, or FAILED.
int Generate(const std::vector<std::string>& args) {
    std::optional<std::int32_t> seed;
    std::string id;
    std::vector<std::u16string> words;
    for (std::size_t k = 0; k < args.size(); ++k) {
        // The bound test keeps ++k inside args. A flag given last, with no value after it, falls
        // through and is judged as a word.
        if (args[k] == "--seed" && k + 1 < args.size()) {
            std::int32_t value = 0;
            if (!ParseSeed(args[++k], value)) return Usage("--seed needs a 32-bit integer");
            seed = value;
        } else if (args[k] == "--id" && k + 1 < args.size()) {
            id = args[++k];
        } else {
            if (std::string problem = LevelsFile::WordProblem(args[k]); !problem.empty()) return Usage(problem);
            std::u16string letters = LevelsFile::Letters(args[k]);
            // Words are compared after conversion by Letters, so two spellings that give the same
            // letters count as a repeat.
            for (const std::u16string& w : words) {
                if (w == letters) return Usage("the word \"" + Engine::Excerpt(args[k]) + "\" is repeated");
            }
            words.push_back(std::move(letters));
        }
    }
    // An optional tells a missing seed from a seed of 0.
    if (!seed) return Usage("generate needs --seed");
    // Checked after the loop, so a missing --id reaches IdProblem as an empty string.
    if (std::string problem = LevelsFile::IdProblem(id); !problem.empty()) return Usage(problem);
    if (words.empty()) return Usage("generate needs at least one word");
    if (std::string problem = LevelsFile::LimitProblem(words); !problem.empty()) return Usage(problem);

    WordBoard board;
    board.id = id;
    board.words = words;
    board.randSeed = *seed;
    board.rand = std::make_unique<SeededRandom>(*seed);
    board.stopwatch = std::make_unique<Stopwatch>();
    board.restartTime = WordBoard::kNeverRestart;
    // Even a board of a supported size can take a while to lay out: say so rather than sit silent.
    // The worker says when it is done, so a board laid out in a fraction of a millisecond is printed
    // then, not at the next poll.
    std::promise<void> finished;
    std::future<void> done = finished.get_future();
    // The worker uses board and finished by reference, so both must outlive it. Until the join
    // this thread leaves board alone, and the progress line reads the separate id.
    std::thread worker([&] {
        WordBoardCreator::ProcessBoard(board, board.words);
        finished.set_value();
    });
    const bool terminal = ::isatty(STDERR_FILENO) != 0;
    const auto started = std::chrono::steady_clock::now();
    int shown = 0;
    while (done.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready) {
        const auto seconds = static_cast<int>(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
        // Polls come about ten times a second, and shown stops the same second being printed
        // twice. A terminal gets an update each second from 2 on. Other output gets a line only at
        // 2, 12, 22 and so on: at 13 seconds, 13 % 10 is 3, so it is skipped.
        if (seconds < 2 || seconds == shown || (!terminal && seconds % 10 != 2)) continue;
        shown = seconds;
        std::fprintf(stderr, "%swordboard: generating %s: %d s so far%s", terminal ? "\r" : "",
                     Engine::Excerpt(id).c_str(), seconds, terminal ? " " : "\n");
        std::fflush(stderr);
    }
    // Needed even though the future is ready: destroying a thread that was not joined ends the
    // program.
    worker.join();
    // Erases the progress line, but only if one was drawn, and never writes escape codes into a
    // log.
    if (terminal && shown > 0) std::fprintf(stderr, "\r\033[K");
    if (board.boardState.load() != WordBoard::BoardState::DoneSuccess) {
        std::cout << "FAILED\n";
        return 1;
    }
    const Engine::Result<std::string> file = BoardFile::Format(board);
    if (!file) return Usage(file.error().message);
    std::cout << *file;
    return 0;
}

// Only gathers options for BuildCommand::Run, whose result becomes the exit status. Options not
// given keep their defaults.
int Build(const std::vector<std::string>& args) {
    BuildCommand::Options options;
    for (std::size_t k = 0; k < args.size(); ++k) {
        std::int64_t value = 0;
        const bool hasValue = k + 1 < args.size();
        if (args[k] == "--out" && hasValue) {
            options.outDir = args[++k];
        } else if (args[k] == "--jobs" && hasValue) {
            // The upper limit also keeps the cast to int below within range.
            if (!ParseInt(args[++k], value) || value < 1 || value > 1024) return Usage("--jobs needs a count from 1");
            options.jobs = static_cast<int>(value);
        } else if (args[k] == "--restart-ms" && hasValue) {
            if (!ParseInt(args[++k], value) || value < 0) return Usage("--restart-ms needs milliseconds");
            options.restartMs = value;
        } else if (args[k] == "--seed" && hasValue) {
            std::int32_t seed = 0;
            if (!ParseSeed(args[++k], seed)) return Usage("--seed needs a 32-bit integer");
            options.seed = seed;
        } else if (options.levelsFile.empty() && args[k].rfind("--", 0) != 0) {
            options.levelsFile = args[k];
        } else {
            return Usage("unexpected argument " + Engine::Excerpt(args[k]));
        }
    }
    if (options.levelsFile.empty() || options.outDir.empty()) return Usage("build needs LEVELS_FILE and --out DIR");
    return BuildCommand::Run(options);
}

// Reads one board file; the reason when it is not a valid, playable board.
Engine::Status CheckFile(const std::filesystem::path& path, std::uint64_t budget) {
    const Engine::Result<std::string> text = Engine::FileStore::Read(path);
    if (!text) return Engine::Error(Engine::Excerpt(text.error().message, 200));  // it names the file
    const WordBoard board = TG_TRY(BoardFile::Read(*text));
    const BoardChecker::Result check = BoardChecker::Check(board, budget);
    if (!check.ok) return Engine::Error(check.reason);
    return Engine::Done{};
}

// Expands directories, then checks every file, going on after a bad one so that a single run
// reports them all.
int Check(const std::vector<std::string>& args) {
    std::uint64_t budget = BoardChecker::kDefaultBudget;
    std::vector<std::string> paths;
    for (std::size_t k = 0; k < args.size(); ++k) {
        std::int64_t value = 0;
        if (args[k] == "--budget" && k + 1 < args.size()) {
            // Refusing values below 1 matters for the cast: -1 would turn into an enormous
            // unsigned budget.
            if (!ParseInt(args[++k], value) || value < 1) return Usage("--budget needs a number of steps, 1 or more");
            budget = static_cast<std::uint64_t>(value);
        } else {
            paths.push_back(args[k]);
        }
    }
    if (paths.empty()) return Usage("check needs at least one path");
    std::vector<std::filesystem::path> files;
    for (const std::string& arg : paths) {
        std::error_code ec;
        // With an error code, a path that does not exist gives false instead of throwing. It is
        // then listed as a file, and CheckFile reports it.
        if (std::filesystem::is_directory(arg, ec)) {
            for (const auto& entry : std::filesystem::directory_iterator(arg, ec)) {
                // Only the directory's own files are taken, not those in subdirectories. Dot files
                // are skipped here, but one named directly as an argument is still checked.
                if (entry.is_regular_file() && entry.path().filename().string().front() != '.')
                    files.push_back(entry.path());
            }
        } else {
            files.emplace_back(arg);
        }
    }
    // Directory iteration has no fixed order, so sorting keeps the report the same from run to
    // run.
    std::sort(files.begin(), files.end());
    int bad = 0;
    for (const auto& file : files) {
        const Engine::Status checked = CheckFile(file, budget);
        if (checked) continue;
        std::cerr << Engine::Excerpt(file.string(), 160) << ": " << checked.error().message << "\n";
        ++bad;
    }
    std::cout << files.size() << " board files checked, " << bad << " bad\n";
    return bad > 0 ? 1 : 0;
}

// Does not run BoardChecker, so a board that can be read but fails the check can still be looked
// at.
int Show(const std::vector<std::string>& args) {
    if (args.size() != 1) return Usage("show needs one file");
    const Engine::Result<std::string> text = Engine::FileStore::Read(args[0]);
    if (!text) {
        std::cerr << "wordboard: " << Engine::Excerpt(text.error().message, 200) << "\n";
        return 1;
    }
    const Engine::Result<WordBoard> parsed = BoardFile::Read(*text);
    if (!parsed) {
        std::cerr << Engine::Excerpt(args[0], 160) << ": " << parsed.error().message << "\n";
        return 1;
    }
    const WordBoard& board = *parsed;
    std::cout << board.id << " (" << board.size << "x" << board.size << ")\n";
    for (std::size_t k = 0; k < board.wordTiles.size(); ++k) {
        const WordBoard::WordTile& tile = board.wordTiles[k];
        std::cout << (tile.hasLetter ? Engine::Utf16ToUtf8(tile.letter) : std::string("."));
        // With size 5, k = 4 gives 5 % 5 == 0 and ends the row. Testing size first avoids a
        // division by zero.
        const bool rowEnd = board.size > 0 && (k + 1) % static_cast<std::size_t>(board.size) == 0;
        std::cout << (rowEnd ? "\n" : " ");
    }
    // Ends a last row that is not full: 23 tiles at size 5 leave three without a line break, while
    // 25 leave none.
    if (board.size <= 0 || board.wordTiles.size() % static_cast<std::size_t>(board.size) != 0) std::cout << "\n";
    for (std::size_t k = 0; k < board.words.size(); ++k) {
        std::cout << (k == 0 ? "" : " ") << Engine::Utf16ToUtf8(board.words[k]);
    }
    std::cout << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage("no command");
    const std::string command = argv[1];
    // With no arguments after the command both pointers are equal and args is empty. The argc test
    // above must come first, or the range would start past its end.
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "generate") return Generate(args);
    if (command == "build") return Build(args);
    if (command == "check") return Check(args);
    if (command == "show") return Show(args);
    return Usage("unknown command " + Engine::Excerpt(command));
}
