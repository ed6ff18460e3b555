// Per-frame engine cost of a 500-object UI, drawing excluded: input dispatch, the scene's tick and the
// layout pass, with the heap allocations each frame makes (counted by a replaced global operator new).

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "engine/automation/AppRunner.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/NullBackend.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "bench/support/Report.h"
#include "tests/support/AllocationCounter.h"


namespace {

using namespace Engine;
using Tollgrove::Bench::ReportAllocations;

// Takes drags like the letter board does, and does nothing with them.
class DragSink : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    TG_COMPONENT(DragSink)
    DragSink() = default;
    DragSink(const DragSink&) = default;
    void OnBeginDrag(const PointerEventData&) override {}
    void OnDrag(const PointerEventData& e) override { last = e.position; }
    void OnEndDrag(const PointerEventData&) override {}
    Vector2 last;
};

// A per-frame script, as a tween or a count-down would be.
class Spinner : public Component {
public:
    // Update adds to a float and touches no transform, so this script costs a tick without itself
    // asking for a new layout; BM_FrameWithRelayout moves the same object by hand for that.
    TG_COMPONENT(Spinner)
    float angle = 0.0f;

protected:
    void Update() override { angle += Clock::Get().DeltaTime(); }
};

// Draws into nothing: counts what a real backend would be asked to draw, without storing it.
class CountingBackend : public NullBackend {
public:
    using NullBackend::NullBackend;
    // Resetting here makes triangles the total of the latest frame rather than a sum over the
    // whole run.
    void BeginFrame(Color) override { triangles = 0; }
    // count is in vertices, three to a triangle, so a quad sent as 6 vertices adds 2.
    void DrawTriangles(TextureId, const Vertex*, int count) override { triangles += count / 3; }
    void SetClip(const Engine::Rect*) override {}
    // The size comes from MeasureText and each string gets the same id, so text is still measured
    // but no texture is made or kept.
    TextureId TextTexture(std::string_view utf8, int pixelSize, int& width, int& height) override {
        const TextMetrics m = MeasureText(utf8, pixelSize);
        width = m.width;
        height = m.height;
        return 1;
    }
    long triangles = 0;
};

// From here on an unqualified Rect in this namespace means this helper and hides the engine's
// type, which has to be written Engine::Rect. It makes a UI object under the parent, sets its size
// and returns its transform so that components can be chained on.
RectTransform* Rect(const char* name, Transform* parent, Vector2 size) {
    RectTransform* r = GameObject::CreateUI(name, parent)->GetRectTransform();
    r->SetSizeDelta(size);
    return r;
}

// A game-like screen: a 6 x 6 letter board, a word grid of rows of slots, a scroll list of cards and
// a top bar, padded with plain images to exactly 500 objects.
struct Ui {
    // Members are built before the constructor body runs, so the backend and the scene both exist
    // when the first object is created. They are destroyed after the destructor body, the scene
    // before the backend.
    CountingBackend backend{{1080, 2340}};
    Scene scene;
    RectTransform* board = nullptr;
    RectTransform* moving = nullptr;
    std::vector<InputEvent> input;

    Ui() {
        Backend::SetCurrent(&backend);
        // Manual time keeps the simulated frame length independent of how fast the benchmark runs.
        Clock::Get().SetManual(16.0);
        // The event system is shared by the whole process and each benchmark builds its own Ui, so
        // it is reset here and again in the destructor; otherwise state about objects of an
        // earlier screen could carry over.
        EventSystem::Get().Reset();
        GameObject* root = GameObject::CreateUI("Canvas");
        root->AddComponent<Canvas>();
        root->AddComponent<CanvasScaler>()->SetReferenceResolution({1080, 1920});
        Transform* canvas = root->transform();

        RectTransform* bar = Rect("TopBar", canvas, {1080, 170});
        bar->gameObject()->AddComponent<Image>();
        bar->gameObject()->AddComponent<HorizontalLayoutGroup>()->SetSpacing(20);
        for (const char* label : {"Back", "Title", "Hint"}) {
            RectTransform* b = Rect(label, bar, {130, 130});
            b->gameObject()->AddComponent<Image>();
            b->gameObject()->AddComponent<Button>();
            b->gameObject()->AddComponent<LayoutElement>()->SetPreferredWidth(300);
            Text* t = Rect("Label", b, {130, 130})->gameObject()->AddComponent<Text>();
            t->SetText(label);
        }

        board = Rect("Board", canvas, {1000, 1000});
        board->gameObject()->AddComponent<Image>();
        board->gameObject()->AddComponent<DragSink>();
        auto* grid = board->gameObject()->AddComponent<GridLayoutGroup>();
        // Six columns of 150 with five gaps of 16 take 980, which fits the board's width of 1000.
        grid->SetCellSize({150, 150});
        grid->SetSpacing({16, 16});
        grid->SetConstraintCount(6);
        for (int i = 0; i < 36; ++i) {
            RectTransform* cell = Rect("grid_object", board, {150, 150});
            RectTransform* tile = Rect("Tile", cell, {200, 200});
            // A 200 tile at scale 0.75 covers 150, exactly one cell.
            tile->SetLocalScale({0.75f, 0.75f, 1});
            tile->gameObject()->AddComponent<Image>();
            Text* letter = Rect("Letter", tile, {200, 200})->gameObject()->AddComponent<Text>();
            // The letters wrap after Z: i = 25 gives Z, i = 26 gives A again, and the last cell, i
            // = 35, gives J.
            letter->SetText(std::string(1, static_cast<char>('A' + i % 26)));
            letter->SetFontSize(120);
        }

        RectTransform* words = Rect("WordGrid", canvas, {1000, 100});
        auto* column = words->gameObject()->AddComponent<VerticalLayoutGroup>();
        column->SetSpacing(10);
        column->SetChildForceExpandWidth(true);
        words->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
        // Six rows of nine slots make 54 slots. Nine slots of 90 need 810 of the row's 1000, so
        // the row's centre alignment has space to share out.
        for (int r = 0; r < 6; ++r) {
            RectTransform* row = Rect("Row", words, {1000, 90});
            row->gameObject()->AddComponent<HorizontalLayoutGroup>()->SetChildAlignment(TextAnchor::MiddleCenter);
            for (int s = 0; s < 9; ++s) {
                GameObject* slot = Rect("Slot", row, {90, 90})->gameObject();
                slot->AddComponent<Image>();
                auto* e = slot->AddComponent<LayoutElement>();
                e->SetPreferredWidth(90);
                e->SetPreferredHeight(90);
            }
        }

        RectTransform* list = Rect("List", canvas, {1000, 600});
        list->gameObject()->AddComponent<Image>();
        list->gameObject()->AddComponent<RectMask>();
        RectTransform* content = Rect("Content", list, {1000, 0});
        // Both anchors and the pivot sit on the top edge, so the content hangs from the top of the
        // list and grows downwards when the fitter raises its height from 0.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        auto* items = content->gameObject()->AddComponent<VerticalLayoutGroup>();
        items->SetChildForceExpandWidth(true);
        content->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
        list->gameObject()->AddComponent<ScrollRect>()->SetContent(content);
        // Thirty cards of 170 ask for 5100 in a list 600 high, so most of them lie outside the
        // mask, as in a real long list.
        for (int i = 0; i < 30; ++i) {
            GameObject* card = Rect("Card", content, {960, 170})->gameObject();
            card->AddComponent<Image>();
            card->AddComponent<Button>();
            card->AddComponent<LayoutElement>()->SetPreferredHeight(170);
            Rect("Name", card->transform(), {600, 60})->gameObject()->AddComponent<Text>()->SetText("CATEGORY");
            Rect("Info", card->transform(), {600, 40})->gameObject()->AddComponent<Text>()->SetText("SIZE: 4x4 - LEVELS: 3/10");
        }

        RectTransform* ring = Rect("Ring", canvas, {420, 420});
        ring->gameObject()->AddComponent<Spinner>();
        moving = ring;
        int count = 0;
        scene.ForEachObject([&count](GameObject&) { ++count; });
        // The objects created above number 271, which leaves 229 to add here. Whoever adds objects
        // to the screen need not adjust this loop until the screen itself passes 500. The padding
        // hangs under the ring, so moving the ring moves all of it too.
        for (; count < 500; ++count) Rect("Deco", ring, {10, 10})->gameObject()->AddComponent<Image>();
        // These frames run before a benchmark starts counting, which keeps the first layout of the
        // fresh screen out of the figures.
        Frame();
        Frame();
    }
    // This body runs while the scene and the backend are still alive, so the shared event system
    // and the current-backend pointer let go of them before they are destroyed.
    ~Ui() {
        EventSystem::Get().Reset();
        Backend::SetCurrent(nullptr);
    }

    // The order matters: the clock moves first so that scripts read this frame's delta, input
    // comes before the tick, and layout comes last so that it sees what both of them changed.
    void Frame() {
        Clock::Get().BeginFrame();
        UiSystem::ProcessInput(scene, input);
        scene.Tick();
        UiSystem::Layout(scene);
        // The events are dropped so that the next frame does not replay them. clear() keeps the
        // vector's capacity, so refilling it costs no allocation.
        input.clear();
    }
    Vector2 BoardCentre() const { return board->WorldRect().center(); }
};

void BM_SteadyFrame(benchmark::State& state) {
    Ui ui;
    // Read after the Ui is built, so the allocations of building the screen and of its first
    // frames are not charged to the loop.
    const long before = g_allocations.load();
    for (auto _ : state) ui.Frame();
    ReportAllocations(state, g_allocations.load() - before, "allocs_per_frame");
}
BENCHMARK(BM_SteadyFrame);

void BM_FrameWithPointerMove(benchmark::State& state) {
    Ui ui;
    // Without the reserve, the first push_back would allocate inside the counted loop and be
    // reported as a cost of the engine.
    ui.input.reserve(4);
    float x = 0.0f;
    const long before = g_allocations.load();
    for (auto _ : state) {
        // x climbs in steps of 7 to 1001, the first value above 1000, and then starts again at 0.
        // The pointer therefore changes place on each frame, with no button down.
        x = x > 1000.0f ? 0.0f : x + 7.0f;
        ui.input.push_back({InputType::PointerMove, {x, 300.0f}, 0.0f});
        ui.Frame();
    }
    ReportAllocations(state, g_allocations.load() - before, "allocs_per_frame");
}
BENCHMARK(BM_FrameWithPointerMove);

void BM_FrameWhileDraggingOnTheBoard(benchmark::State& state) {
    Ui ui;
    ui.input.reserve(4);
    const Vector2 centre = ui.BoardCentre();
    // The press gets its own frame before the count starts, so the loop holds only moves made with
    // the pointer down.
    ui.input.push_back({InputType::PointerDown, centre, 0.0f});
    ui.Frame();
    float dx = 0.0f;
    const long before = g_allocations.load();
    for (auto _ : state) {
        // The offset first climbs from 0 to 405, then jumps to -400 and climbs to 401, over and
        // over. That stays inside the board's half width of 500.
        dx = dx > 400.0f ? -400.0f : dx + 9.0f;
        ui.input.push_back({InputType::PointerMove, {centre.x + dx, centre.y}, 0.0f});
        ui.Frame();
    }
    ReportAllocations(state, g_allocations.load() - before, "allocs_per_frame");
    // The release comes after the counter has been read, so ending the drag is not part of the
    // result.
    ui.input.push_back({InputType::PointerUp, centre, 0.0f});
    ui.Frame();
}
BENCHMARK(BM_FrameWhileDraggingOnTheBoard);

// One object moved every frame (a tween): the whole layout pass runs each frame.
void BM_FrameWithRelayout(benchmark::State& state) {
    Ui ui;
    float y = 0.0f;
    const long before = g_allocations.load();
    for (auto _ : state) {
        // y runs up to 101 and falls back to 0, so it differs from the previous frame's value even
        // at the wrap and no frame repeats a position.
        y = y > 100.0f ? 0.0f : y + 1.0f;
        ui.moving->SetAnchoredPosition({0.0f, y});
        ui.Frame();
    }
    ReportAllocations(state, g_allocations.load() - before, "allocs_per_frame");
}
BENCHMARK(BM_FrameWithRelayout);

// A tap on a list card: press and release in one frame (two raycasts over the whole UI).
void BM_FrameWithTap(benchmark::State& state) {
    Ui ui;
    ui.input.reserve(4);
    const long before = g_allocations.load();
    for (auto _ : state) {
        // (540, 1170) is the centre of the 1080 x 2340 drawable area. Both events reach the same
        // ProcessInput call, in this order.
        ui.input.push_back({InputType::PointerDown, {540.0f, 1170.0f}, 0.0f});
        ui.input.push_back({InputType::PointerUp, {540.0f, 1170.0f}, 0.0f});
        ui.Frame();
    }
    ReportAllocations(state, g_allocations.load() - before, "allocs_per_frame");
}
BENCHMARK(BM_FrameWithTap);

// Drawing alone (not part of the engine's per-frame figure above): building the vertices of every
// graphic of the same UI and handing them to the backend.
void BM_DrawOnly(benchmark::State& state) {
    Ui ui;
    const long before = g_allocations.load();
    for (auto _ : state) {
        ui.backend.BeginFrame({});
        UiSystem::Draw(ui.scene, ui.backend);
    }
    ReportAllocations(state, g_allocations.load() - before, "allocs_per_frame");
    // BeginFrame zeroes the count on each iteration, so this is the number for one draw, however
    // many iterations ran.
    state.counters["triangles"] = static_cast<double>(ui.backend.triangles);
}
BENCHMARK(BM_DrawOnly);

// The frame loop's own step over the same UI, as a program runs it: with a fixed step every frame is
// drawn; with the real clock and nothing changing (the spinner only counts) a step draws nothing.
void RunnerSteps(benchmark::State& state, bool fixedStep) {
    Ui ui;
    AppOptions options;
    options.fixedStepMs = fixedStep ? 16.0 : 0.0;
    // The Ui constructor has switched the shared clock to manual time, so the idle case has to
    // switch it back before the runner is made.
    if (!fixedStep) Clock::Get().SetReal();
    AppRunner runner(options, ui.backend, ui.scene);
    // Two steps run uncounted, so whatever the runner does or draws at the start is in neither the
    // allocations nor the presented frames.
    runner.Step();
    runner.Step();
    const int presentedBefore = ui.backend.FrameCount();
    const long before = g_allocations.load();
    for (auto _ : state) runner.Step();
    ReportAllocations(state, g_allocations.load() - before, "allocs_per_frame");
    // kAvgIterations divides by the number of iterations: 1000 frames presented in 1000 steps show
    // as 1, and none presented show as 0.
    state.counters["presented_per_step"] = benchmark::Counter(
        static_cast<double>(ui.backend.FrameCount() - presentedBefore), benchmark::Counter::kAvgIterations);
    // Leaves the shared clock in the same mode whichever variant ran.
    Clock::Get().SetManual(16.0);
}
void BM_RunnerStepDrawn(benchmark::State& state) { RunnerSteps(state, true); }
void BM_RunnerStepIdle(benchmark::State& state) { RunnerSteps(state, false); }
BENCHMARK(BM_RunnerStepDrawn);
BENCHMARK(BM_RunnerStepIdle);

}  // namespace
