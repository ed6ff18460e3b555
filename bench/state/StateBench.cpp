// Save and LoadSave of a player with 50 unfinished 8 x 8 boards and 500 completed levels, through the
// real GameManager and the real file. Bytes and allocations are counted by a replaced global operator
// new. Run: build/.../bench/state/bench_state (medians of 9 repetitions are printed).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <unistd.h>

#include <filesystem>
#include <new>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "game/Flow/GameManager.h"
#include "game/Game/SaveFile.h"
#include "tests/support/AllocationCounter.h"


using namespace Tollgrove::WordGame;

namespace {

constexpr int kBoards = 50;
constexpr int kCompleted = 500;
// Both the number of words and the letters in each: `MakeBoard` needs at least this many entries
// in its word list, each exactly this long, for the tiles to fill the square.
constexpr int kSize = 8;

// Builds a board in play with 64 tiles, laid out word after word. Words 0, 3 and 6 are found, so
// 24 tiles are `Found` and the other 40 `UsedButNotFound`; the same test on `w` sets the word's
// flag and its tiles, which keeps the two in agreement.
BoardState MakeBoard(int n) {
    BoardState state;
    // The number makes each id distinct; `MakeProgress` uses it as the key, and `emplace` would
    // drop a second board with the same one.
    state.wordBoardId = Engine::Concat("Category_", n);
    state.wordBoardSize = kSize;
    const char16_t* words[] = {u"ELEPHANT", u"KANGAROO", u"PEACOCKS", u"CHEETAHS",
                               u"SQUIRREL", u"TORTOISE", u"FLAMINGO", u"BUFFALOS"};
    for (int w = 0; w < kSize; ++w) {
        state.words.emplace_back(words[w]);
        state.foundWords.push_back(w % 3 == 0);
        for (char16_t letter : state.words.back()) {
            state.tileLetters.push_back(letter);
            state.tileStates.push_back(w % 3 == 0 ? BoardState::TileState::Found
                                                  : BoardState::TileState::UsedButNotFound);
        }
    }
    state.nextHintIndex = 2;
    state.hintLettersShown = {{1, 0}, {2, 0}, {4, 1}};
    return state;
}

SaveData MakeProgress() {
    SaveData data;
    data.currentHints = 12;
    data.activeCategory = "Category";
    data.activeLevelIndex = 3;
    data.activeDailyPuzzleIndex = 7;
    data.nextDailyPuzzleAt = Engine::LocalDateTime{2026, 12, 24};
    data.levelsToCompleteBeforeAd = -40;
    for (int n = 0; n < kBoards; ++n) {
        BoardState state = MakeBoard(n);
        data.savedBoardStates.emplace(state.wordBoardId, std::move(state));
    }
    // The "Done " prefix keeps these ids apart from those of the 50 boards, so no level is both
    // completed and in play.
    for (int n = 0; n < kCompleted; ++n) data.completedLevels[Engine::Concat("Done Category_", n)] = true;
    return data;
}

/// A scene holding a GameManager that has loaded the large progress from its save file.
struct Fixture {
    Fixture() {
        // The process id keeps two benchmark runs at the same time out of each other's folder.
        dir = std::filesystem::temp_directory_path() / ("tg_bench_state_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        Engine::Application::SetPersistentDataPath(dir);
        text = SaveFile::ToText(MakeProgress());
        if (!Engine::FileStore::Write(GameManager::SaveDataPath(), text)) std::abort();  // nothing to measure
        Engine::GameObject* object = Engine::GameObject::Create("GameManager");
        // The object is switched on only after the save file is written and the component added,
        // so that activation finds both in place.
        object->SetActive(false);
        manager = object->AddComponent<GameManager>();
        object->SetActive(true);
    }
    ~Fixture() { std::filesystem::remove_all(dir); }
    // Declared first, so the scene exists before the constructor's body creates an object, and is
    // destroyed after the other members.
    Engine::Scene scene;
    std::filesystem::path dir;
    std::string text;
    GameManager* manager = nullptr;
};

// Built on the first call and then shared by the three benchmarks and their repetitions. Each
// benchmark calls this before it reads the counters, so the set-up is not charged to the first one
// that runs.
Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

// Divides the growth of the counters since the two earlier readings by the iterations of this run:
// 1,000,000 bytes over 500 iterations gives 2,000 bytes per operation. Call it straight after the
// loop, as later allocations would be counted too.
void CountAllocations(benchmark::State& state, std::size_t bytesBefore, std::size_t countBefore) {
    double iterations = static_cast<double>(state.iterations());
    state.counters["bytes_per_op"] = static_cast<double>(g_allocatedBytes.load() - bytesBefore) / iterations;
    state.counters["allocs_per_op"] = static_cast<double>(g_allocations.load() - countBefore) / iterations;
}

// Building the text only: the JSON tree and its conversion.
void BM_SaveText(benchmark::State& state) {
    Fixture& f = Shared();
    // Made before the counters are read, so only the conversion to text is counted.
    SaveData data = MakeProgress();
    std::size_t bytes = g_allocatedBytes.load(), count = g_allocations.load();
    for (auto _ : state) benchmark::DoNotOptimize(SaveFile::ToText(data));
    CountAllocations(state, bytes, count);
    state.counters["file_bytes"] = static_cast<double>(f.text.size());
}

// The real Save: text, temporary file flushed to disk, rename.
void BM_Save(benchmark::State& state) {
    Fixture& f = Shared();
    std::size_t bytes = g_allocatedBytes.load(), count = g_allocations.load();
    for (auto _ : state) benchmark::DoNotOptimize(f.manager->Save());
    CountAllocations(state, bytes, count);
}

void BM_LoadSave(benchmark::State& state) {
    Fixture& f = Shared();
    std::size_t bytes = g_allocatedBytes.load(), count = g_allocations.load();
    for (auto _ : state) benchmark::DoNotOptimize(f.manager->LoadSave());
    CountAllocations(state, bytes, count);
    // Checked once, after the loop: a load that failed quickly would otherwise pass for a fast
    // one. The run is then reported as an error.
    if (f.manager->SavedBoardStates().size() != kBoards) state.SkipWithError("the save did not load");
}

}  // namespace

// Nine is odd, so the median is the figure of a real repetition; the single repetitions are not
// printed.
BENCHMARK(BM_SaveText)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_Save)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadSave)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    // Set before the benchmarks run, and so before the shared fixture is built and loads its save.
    Engine::Log::SetStderrLevel(Engine::LogLevel::Error);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
