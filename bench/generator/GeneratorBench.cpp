// Generation time of one board per letter count (9 to 64) over fixed word lists and seeds, and the
// number of letter placements tried per second. Prints one table; run a RelWithDebInfo or Release build.
// The search has a heavy tail (the service bounds it with restarts); a run longer than the cap is
// stopped and counted as "capped", and its time counts as the cap, so the median stays meaningful
// while fewer than half the runs are capped.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "game/Board/WordBoardCreator.h"

using namespace Tollgrove::WordGame;

namespace {

// letters is the total length of the words in each list, and always a square: CAT, DOG and EMU
// give 9, a 3 x 3 board. Nothing checks this, so a new list must add up; the number itself is only
// printed.
struct SizeSet {
    int letters;
    std::vector<std::vector<std::u16string>> lists;
};

const std::vector<SizeSet> kSets = {
    {9, {{u"CAT", u"DOG", u"EMU"}, {u"OWL", u"BEE", u"FOX"}, {u"TOAST", u"MILK"}}},
    {16,
     {{u"LION", u"BEAR", u"WOLF", u"DEER"},
      {u"PEAR", u"PLUM", u"LIME", u"KIWI"},
      {u"APPLE", u"LEMON", u"FIG", u"PEA"}}},
    {25,
     {{u"TIGER", u"ZEBRA", u"CAMEL", u"LLAMA", u"OTTER"},
      {u"APPLE", u"LEMON", u"MANGO", u"GRAPE", u"PEACH"},
      {u"RIVER", u"STONE", u"CLOUD", u"GRASS", u"BEACH"}}},
    {36,
     {{u"RABBIT", u"MONKEY", u"DONKEY", u"BEAVER", u"TURTLE", u"JAGUAR"},
      {u"CHEESE", u"BUTTER", u"CARROT", u"CELERY", u"POTATO", u"CHERRY"},
      {u"FLOWER", u"FOREST", u"MEADOW", u"VALLEY", u"CANYON", u"DESERT"}}},
    {49,
     {{u"GIRAFFE", u"HAMSTER", u"PENGUIN", u"LEOPARD", u"LOBSTER", u"DOLPHIN", u"OCTOPUS"},
      {u"JUPITER", u"MERCURY", u"NEPTUNE", u"SHUTTLE", u"GRAVITY", u"ECLIPSE", u"CAPSULE"},
      {u"BISCUIT", u"PANCAKE", u"SPINACH", u"CURTAIN", u"BLANKET", u"TOASTER", u"ARCHERY"}}},
    {64,
     {{u"ELEPHANT", u"KANGAROO", u"SQUIRREL", u"TORTOISE", u"STARFISH", u"SEAHORSE", u"BASEBALL", u"CHAMPION"},
      {u"TIGER", u"ZEBRA", u"CAMEL", u"LLAMA", u"OTTER", u"PANDA", u"KOALA", u"MOUSE", u"HORSE", u"SHEEP", u"EAGLE",
       u"BUNNY", u"BEAR"},
      {u"RABBIT", u"MONKEY", u"DONKEY", u"BEAVER", u"TURTLE", u"JAGUAR", u"FERRET", u"PARROT", u"BADGER", u"WALRUS",
       u"LION"}}},
};

// Twenty seeds over three lists give 60 runs per size. Negative seeds and the largest 32-bit int
// are included.
constexpr int kSeeds[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, -1, -2, -3, 2147483647};

// For a capped run ms holds the cap and success is false, so a real failure is a run that is
// neither successful nor capped.
struct Run {
    double ms;
    std::int64_t placements;
    bool success;
    bool capped;
};

// The variable is read again on each call. Text that does not start with a number becomes 0, which
// puts the deadline at the start of the run.
double CapMs() {
    const char* cap = std::getenv("TG_BENCH_CAP_MS");
    return cap != nullptr ? std::atof(cap) : 2000.0;
}

Run GenerateOnce(const std::vector<std::u16string>& words, int seed) {
    WordBoard board;
    board.id = "Bench_0";
    board.words = words;
    board.randSeed = seed;
    board.rand = std::make_unique<SeededRandom>(seed);
    board.stopwatch = std::make_unique<Stopwatch>();
    // With restarts off, one search runs until it ends or the stop flag is set, so the time
    // belongs to a single attempt.
    board.restartTime = WordBoard::kNeverRestart;
    // A plain integer is enough: the worker is handed its address, and this thread reads it only
    // after join().
    std::int64_t placements = 0;
    std::atomic<bool> stop{false};
    std::atomic<bool> done{false};
    const auto start = std::chrono::steady_clock::now();
    double workMs = 0;
    // Timed inside the worker so the thread start and the polling below do not count.
    std::thread worker([&] {
        const auto begin = std::chrono::steady_clock::now();
        WordBoardCreator::ProcessBoard(board, board.words, &stop, &placements);
        workMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
        done.store(true);
    });
    // The deadline counts from before the thread was created, while workMs counts from inside it,
    // so a slow thread start uses up some of the cap but never adds to a reported time.
    const auto deadline = start + std::chrono::duration<double, std::milli>(CapMs());
    while (!done.load() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    // done must be read before stop is set. Afterwards a search that was cut short also sets done
    // and would pass for a finished one.
    const bool capped = !done.load();
    stop.store(true);
    // The worker uses this function's locals by reference, so it has to end before they go out of
    // scope; the join also makes workMs and placements ready to read.
    worker.join();
    return {capped ? CapMs() : workMs, placements,
            !capped && board.boardState.load() == WordBoard::BoardState::DoneSuccess, capped};
}

double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const std::size_t k = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[k];
}

}  // namespace

int main() {
    std::printf("cap per run: %.0f ms (TG_BENCH_CAP_MS)\n", CapMs());
    std::printf("%8s %7s %11s %11s %11s %13s %15s %7s %7s\n", "letters", "boards", "median ms", "p90 ms", "max ms",
                "placements", "placements/s", "capped", "failed");
    std::int64_t allPlacements = 0;
    double allMs = 0;
    for (const SizeSet& set : kSets) {
        std::vector<double> times;
        std::int64_t placements = 0;
        double totalMs = 0;
        int failed = 0;
        int capped = 0;
        for (const auto& words : set.lists) {
            for (int seed : kSeeds) {
                const Run run = GenerateOnce(words, seed);
                times.push_back(run.ms);
                // Capped runs add their placements as well as their time, so the rate covers the
                // work done before they were stopped.
                placements += run.placements;
                totalMs += run.ms;
                failed += run.success || run.capped ? 0 : 1;
                capped += run.capped ? 1 : 0;
            }
        }
        allPlacements += placements;
        allMs += totalMs;
        // The rate divides by seconds: 50000 placements in 250 ms print as 200000. A total time of
        // zero prints 0 instead of dividing.
        std::printf("%8d %7zu %11.3f %11.3f %11.3f %13lld %15.0f %7d %7d\n", set.letters, times.size(),
                    Percentile(times, 0.5), Percentile(times, 0.9), Percentile(times, 1.0),
                    static_cast<long long>(placements),
                    totalMs > 0 ? static_cast<double>(placements) / (totalMs / 1000.0) : 0.0, capped, failed);
        // Shows each row as soon as its size is done, even when the output goes to a pipe or a
        // file.
        std::fflush(stdout);
    }
    std::printf("all sizes: %lld placements in %.1f ms = %.0f placements/s\n", static_cast<long long>(allPlacements),
                allMs, allMs > 0 ? static_cast<double>(allPlacements) / (allMs / 1000.0) : 0.0);
    return 0;
}
