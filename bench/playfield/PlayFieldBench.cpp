// The play field on a 10 x 10 board: `LetterBoard::Setup` with `WordGrid::Setup`, and one frame during a
// drag (input dispatch, the scene's tick, layout and the line redraw that each added tile causes), with
// the heap allocations each makes (counted by a replaced global operator new). Drawing is measured on
// its own; and the frame after the window turns, which lays the whole game screen out again. Run with
// --benchmark_repetitions=N for medians.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/NullBackend.h"
#include "engine/ui/UiSystem.h"
#include "game/Flow/GameManager.h"
#include "game/PlayField/LetterBoard.h"
#include "game/PlayField/LetterTile.h"
#include "game/PlayField/PlayFieldBuilder.h"
#include "game/PlayField/WordGrid.h"
#include "game/Scene/GameScreenLayout.h"
#include "game/Scene/Look.h"
#include "game/Board/TraceCheck.h"
#include "bench/support/Report.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/BoardTraces.h"

namespace {

using namespace Engine;
using Tollgrove::Bench::ReportAllocations;
using namespace Tollgrove::WordGame;

constexpr int kSide = 10;

// Draws into nothing: counts what a real backend would be asked to draw, without storing it.
class CountingBackend : public NullBackend {
public:
    using NullBackend::NullBackend;
    void BeginFrame(Color) override { triangles = 0; }
    void DrawTriangles(TextureId, const Vertex*, int count) override { triangles += count / 3; }
    void SetClip(const Engine::Rect*) override {}
    long triangles = 0;
};

BoardState TenByTen() {
    BoardState state;
    state.wordBoardId = "Bench_0";
    state.wordBoardSize = kSide;
    for (int i = 0; i < kSide * kSide; ++i) {
        state.tileLetters.push_back(static_cast<char16_t>(u'A' + i % 26));
        state.tileStates.push_back(BoardState::TileState::UsedButNotFound);
    }
    // Fourteen words of 3 to 10 letters, about the letters of a full 10 x 10 board.
    const char16_t* words[] = {u"ELEPHANT", u"GIRAFFE",  u"KANGAROO",  u"PENGUIN",   u"DOLPHIN",
                               u"OCTOPUS",  u"TORTOISE", u"SQUIRREL",  u"HEDGEHOG",  u"FLAMINGO",
                               u"CAT",      u"OWL",      u"CROCODILE", u"RHINOCEROS"};
    for (const char16_t* word : words) state.words.emplace_back(word);
    state.foundWords.assign(state.words.size(), false);
    return state;
}

/// The preview's layout on a 1080 x 1920 screen: word grid at the top, the board at the bottom.
struct Field {
    Field() : backend({1080.0f, 1920.0f}) {
        dataDir = std::filesystem::temp_directory_path() / "tg_bench_playfield";
        std::filesystem::create_directories(dataDir);
        Application::SetPersistentDataPath(dataDir);
        Backend::SetCurrent(&backend);
        Clock::Get().SetManual(16.0);
        EventSystem::Get().Reset();

        PlayFieldBuilder::Look look = Look::PlayField();
        GameObject* root = GameObject::CreateUI("Canvas");
        root->SetActive(false);
        canvas = root->AddComponent<Canvas>();
        root->AddComponent<CanvasScaler>()->SetReferenceResolution({1080.0f, 1920.0f});
        GameObject* templates = GameObject::CreateUI("Templates", root->transform());
        templates->SetActive(false);
        auto* manager = GameObject::Create("GameManager", root->transform())->AddComponent<GameManager>();
        manager->letterTileTemplate = PlayFieldBuilder::MakeLetterTileTemplate(templates->transform(), look);
        RectTransform* boardArea = GameObject::CreateUI("Board", root->transform())->GetRectTransform();
        boardArea->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
        boardArea->SetPivot({0.5f, 0.0f});
        boardArea->SetAnchoredPosition({0.0f, 60.0f});
        boardArea->SetSizeDelta({1000.0f, 1000.0f});
        board = PlayFieldBuilder::MakeLetterBoard(boardArea, canvas, templates->transform(), look);
        RectTransform* gridArea = GameObject::CreateUI("WordGrid", root->transform())->GetRectTransform();
        gridArea->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        gridArea->SetPivot({0.5f, 1.0f});
        gridArea->SetAnchoredPosition({0.0f, -190.0f});
        gridArea->SetSizeDelta({1000.0f, 500.0f});
        look.slotSize = 60.0f;
        grid = PlayFieldBuilder::MakeWordGrid(gridArea, PlayFieldBuilder::MakeStretched("Animation", root->transform()),
                                              templates->transform(), look);
        board->gameManager = manager;
        grid->gameManager = manager;
        root->SetActive(true);
        Frame();
        board->Initialize();
        grid->Initialize();
        state = TenByTen();
        Setup();
        input.reserve(8);
    }
    ~Field() {
        EventSystem::Get().Reset();
        Backend::SetCurrent(nullptr);
    }
    void Setup() {
        board->Setup(state);
        grid->Setup(state);
        Frame();
    }
    void Frame() {
        Clock::Get().BeginFrame();
        UiSystem::ProcessInput(scene, input);
        scene.Tick();
        UiSystem::Layout(scene);
        input.clear();
    }
    /// The centre of the k-th cell of a path that snakes through every cell, row by row.
    Vector2 SnakeCentre(int k) const {
        const int row = k / kSide;
        const int column = row % 2 == 0 ? k % kSide : kSide - 1 - k % kSide;
        return board->LetterTiles()[static_cast<std::size_t>(row * kSide + column)]->transform()->Position().XY();
    }

    std::filesystem::path dataDir;
    CountingBackend backend;
    Scene scene;
    Canvas* canvas = nullptr;
    LetterBoard* board = nullptr;
    WordGrid* grid = nullptr;
    BoardState state;
    std::vector<InputEvent> input;
};

/// Setting up a 10 x 10 board and its word grid, with the frame that lays them out and deletes the
/// previous board's cells and rows.
void BM_Setup10x10(benchmark::State& state) {
    Field field;
    const long before = g_allocations.load();
    for (auto _ : state) field.Setup();
    ReportAllocations(state, g_allocations.load() - before, "allocs_per_iteration");
}
BENCHMARK(BM_Setup10x10)->Unit(benchmark::kMicrosecond);

/// One drag frame on the 10 x 10 board: every frame the pointer enters the next cell of a path through
/// all hundred cells, so each frame adds a tile and redraws the whole line (up to 99 segments); after the
/// last cell the drag ends and a new one starts. One pass runs before timing so the pools are warm.
void DragFrames(benchmark::State& state, bool draw) {
    Field field;
    int k = 0;
    bool down = false;
    auto step = [&]() {
        const Vector2 p = field.SnakeCentre(k);
        if (!down) {
            field.input.push_back({InputType::PointerDown, p, 0.0f});
            field.input.push_back({InputType::PointerMove, {p.x + 12.0f, p.y}, 0.0f});
            down = true;
        }
        field.input.push_back({InputType::PointerMove, p, 0.0f});
        if (++k == kSide * kSide) {
            field.input.push_back({InputType::PointerUp, p, 0.0f});
            down = false;
            k = 0;
        }
        field.Frame();
        if (draw) {
            field.backend.BeginFrame({});
            UiSystem::Draw(field.scene, field.backend);
        }
    };
    for (int i = 0; i < kSide * kSide; ++i) step();
    const long before = g_allocations.load();
    for (auto _ : state) step();
    ReportAllocations(state, g_allocations.load() - before, "allocs_per_iteration");
    state.counters["segments_max"] = static_cast<double>(field.board->LineSegmentPool()->InstantiatedObjects().size());
}

void BM_DragFrame10x10(benchmark::State& state) { DragFrames(state, false); }
BENCHMARK(BM_DragFrame10x10)->Unit(benchmark::kMicrosecond);

void BM_DragFrame10x10WithDraw(benchmark::State& state) { DragFrames(state, true); }
BENCHMARK(BM_DragFrame10x10WithDraw)->Unit(benchmark::kMicrosecond);

/// A drag frame whose move stays on the chain's last tile (most moves are like this): nothing is added,
/// nothing is redrawn; with a chain of 20 tiles and its line on screen.
void BM_DragMoveWithinATile10x10(benchmark::State& state) {
    Field field;
    Vector2 p = field.SnakeCentre(0);
    field.input.push_back({InputType::PointerDown, p, 0.0f});
    field.input.push_back({InputType::PointerMove, {p.x + 12.0f, p.y}, 0.0f});
    for (int k = 0; k < 20; ++k) field.input.push_back({InputType::PointerMove, field.SnakeCentre(k), 0.0f});
    field.Frame();
    p = field.SnakeCentre(19);
    float dx = 0.0f;
    const long before = g_allocations.load();
    for (auto _ : state) {
        dx = dx > 10.0f ? -10.0f : dx + 1.0f;
        field.input.push_back({InputType::PointerMove, {p.x + dx, p.y}, 0.0f});
        field.Frame();
    }
    ReportAllocations(state, g_allocations.load() - before, "allocs_per_iteration");
    field.input.push_back({InputType::PointerUp, p, 0.0f});
    field.Frame();
}
BENCHMARK(BM_DragMoveWithinATile10x10)->Unit(benchmark::kMicrosecond);

/// The frame after a phone turns (portrait 1080 x 1920 and landscape 1920 x 1080 in turn) on the game
/// screen's layout with a 10 x 10 board: the areas, the board's cells and tiles, the word grid's rows
/// re-packed, and the layout pass that places them.
void BM_TurnFrame10x10(benchmark::State& state) {
    const std::filesystem::path dataDir = std::filesystem::temp_directory_path() / "tg_bench_playfield";
    std::filesystem::create_directories(dataDir);
    Application::SetPersistentDataPath(dataDir);
    CountingBackend backend({1080.0f, 1920.0f});
    Backend::SetCurrent(&backend);
    Clock::Get().SetManual(16.0);
    EventSystem::Get().Reset();
    Scene scene;
    GameObject* root = GameObject::CreateUI("Canvas");
    root->SetActive(false);
    auto* canvas = root->AddComponent<Canvas>();
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->SetReferenceResolution(Look::kReferenceResolution);
    scaler->SetMatchWidthOrHeight(Look::kMatchWidthOrHeight);
    GameObject* templates = GameObject::CreateUI("Templates", root->transform());
    templates->SetActive(false);
    auto* manager = GameObject::Create("GameManager", root->transform())->AddComponent<GameManager>();
    RectTransform* screen = PlayFieldBuilder::MakeStretched("game", root->transform());
    GameScreenLayout* layout = GameScreenLayout::Build(screen, canvas, templates->transform(), Look::PlayField());
    layout->Board()->gameManager = manager;
    layout->Grid()->gameManager = manager;
    manager->letterTileTemplate = layout->LetterTileTemplate();
    root->SetActive(true);
    const std::vector<InputEvent> none;
    auto frame = [&] {
        Clock::Get().BeginFrame();
        UiSystem::ProcessInput(scene, none);
        scene.Tick();
        UiSystem::Layout(scene);
    };
    frame();
    layout->Board()->Initialize();
    layout->Grid()->Initialize();
    const BoardState board = TenByTen();
    layout->Board()->Setup(board);
    layout->Grid()->Setup(board);
    frame();
    bool portrait = true;
    const long before = g_allocations.load();
    for (auto _ : state) {
        portrait = !portrait;
        backend.SetDrawableSize(portrait ? Vector2{1080.0f, 1920.0f} : Vector2{1920.0f, 1080.0f});
        frame();
    }
    ReportAllocations(state, g_allocations.load() - before, "allocs_per_iteration");
    EventSystem::Get().Reset();
    Backend::SetCurrent(nullptr);
}
BENCHMARK(BM_TurnFrame10x10)->Unit(benchmark::kMicrosecond);

/// The check a released trace waits for (`TraceCheck::CanTake`), on the shipped 6 x 6 trace whose check
/// takes the most search steps: every trace of every word of every 6 x 6 board, on the fresh board and
/// after each word of one solution, is tried first. Beside the drag frames above, it is the frame's
/// other work on the frame that releases a word.
void BM_TraceCheckWorst6x6(benchmark::State& state) {
    struct Case {
        std::string id;
        std::u16string letters;
        std::vector<std::int32_t> trace;
        std::vector<std::u16string> left;
        std::uint64_t steps = 0;
    } worst;
    for (const WordBoard& board : Testing::ShippedBoards(std::filesystem::path(TG_SOURCE_DIR) / "Resources")) {
        if (board.size != 6) continue;
        std::u16string letters = Testing::LettersOf(board);
        std::vector<std::u16string> words = board.words;
        while (!words.empty()) {
            for (const std::u16string& word : words) {
                std::vector<std::u16string> left;
                for (const std::u16string& other : words) {
                    if (other != word) left.push_back(other);
                }
                for (const auto& trace : Testing::TracesOf(board.size, letters, word)) {
                    const TraceCheck::Answer answer = TraceCheck::CanTake(board.size, letters, trace, left);
                    if (answer.steps > worst.steps) worst = {board.id, letters, trace, left, answer.steps};
                }
            }
            // On to the next state along a trace the board takes.
            bool moved = false;
            for (const auto& trace : Testing::TracesOf(board.size, letters, words.back())) {
                std::vector<std::u16string> left(words.begin(), words.end() - 1);
                if (!TraceCheck::CanTake(board.size, letters, trace, left).canFinish) continue;
                for (const std::int32_t cell : trace) letters[static_cast<std::size_t>(cell)] = 0;
                words.pop_back();
                moved = true;
                break;
            }
            if (!moved) break;
        }
    }
    if (worst.steps == 0) {
        state.SkipWithError("no 6 x 6 board is packaged");
        return;
    }
    bool canFinish = false;
    for (auto _ : state) {
        canFinish = TraceCheck::CanTake(6, worst.letters, worst.trace, worst.left).canFinish;
        benchmark::DoNotOptimize(canFinish);
    }
    state.SetLabel(worst.id + (canFinish ? " (taken)" : " (refused)"));
    state.counters["steps"] = static_cast<double>(worst.steps);
    state.counters["budget_steps"] = static_cast<double>(TraceCheck::kFrameBudget);
}
BENCHMARK(BM_TraceCheckWorst6x6)->Unit(benchmark::kMicrosecond);

/// What a check costs when it spends its whole budget: a made-up 6 x 6 board of two letters shuffled at
/// random and nine distinct four-letter words of them, on which the search cannot decide in time.
void BM_TraceCheckWholeBudget6x6(benchmark::State& state) {
    std::vector<std::u16string> words;
    for (int bits = 0; bits < 9; ++bits) {
        std::u16string word;
        for (int k = 0; k < 4; ++k) word.push_back(((bits + 3) >> k & 1) != 0 ? u'A' : u'B');
        words.push_back(word);
    }
    std::u16string letters;
    for (const std::u16string& word : words) letters += word;
    std::uint64_t seed = 1;
    TraceCheck::Answer answer;
    for (int tries = 0; tries < 1000 && !answer.undecided; ++tries) {
        for (std::size_t k = letters.size() - 1; k > 0; --k) {
            seed = seed * 6364136223846793005ull + 1442695040888963407ull;
            std::swap(letters[k], letters[(seed >> 33) % (k + 1)]);
        }
        answer = TraceCheck::CanFinish(6, letters, words);
    }
    if (!answer.undecided) {
        state.SkipWithError("no board found that outlasts the budget");
        return;
    }
    for (auto _ : state) {
        answer = TraceCheck::CanFinish(6, letters, words);
        benchmark::DoNotOptimize(answer);
    }
    state.counters["steps"] = static_cast<double>(answer.steps);
}
BENCHMARK(BM_TraceCheckWholeBudget6x6)->Unit(benchmark::kMicrosecond);

}  // namespace
