// Frames of the game's own scene, headless on the SDL backend (software renderer) with a fixed step:
// the main screen and the game screen standing still (time and heap allocations per frame), and the
// frames of screen slides and of the completion overlay against the median still frame.
// Usage: bench_screens [frames]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/automation/AppOptions.h"
#include "engine/automation/AppRunner.h"
#include "engine/backends/sdl/SdlBackend.h"
#include "engine/backends/sdl/SdlProgram.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Settings.h"
#include "game/Scene/GameScene.h"
#include "game/UI/UIScreenController.h"
#include "bench/support/Report.h"
#include "tests/support/AllocationCounter.h"

namespace {

using Tollgrove::Bench::Median;
using Tollgrove::WordGame::GameScene;
using Tollgrove::WordGame::TweenStyle;
using Tollgrove::WordGame::UIScreenController;

// What one call of `runner.Step` cost: its wall-clock time and the rise of the global allocation
// counter while it ran.
struct Frame {
    double ms = 0.0;
    long allocations = 0;
};

class Harness {
public:
    explicit Harness(Engine::AppRunner& appRunner) : runner(appRunner) {}

    // Steps the runner `count` times and measures each step by itself. The allocation counter is
    // read before the first clock reading and again after the second, so reading it is not timed.
    // The push comes after both readings of a frame and before those of the next, so storing a
    // result is charged to no frame.
    std::vector<Frame> Run(int count) {
        std::vector<Frame> frames;
        frames.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            const long before = g_allocations.load();
            const auto start = std::chrono::steady_clock::now();
            runner.Step();
            const auto end = std::chrono::steady_clock::now();
            frames.push_back({std::chrono::duration<double, std::milli>(end - start).count(), g_allocations.load() - before});
        }
        return frames;
    }

private:
    Engine::AppRunner& runner;
};

std::vector<double> Times(const std::vector<Frame>& frames) {
    std::vector<double> ms;
    for (const Frame& f : frames) ms.push_back(f.ms);
    return ms;
}

// Needs at least one frame, because the result of `max_element` is dereferenced; `main` runs 30 or
// more.
void ReportStill(const char* label, const std::vector<Frame>& frames) {
    long allocations = 0;
    long worst = 0;
    for (const Frame& f : frames) {
        allocations += f.allocations;
        worst = std::max(worst, f.allocations);
    }
    const std::vector<double> ms = Times(frames);
    std::printf("%-22s %4zu frames: median %.3f ms, slowest %.3f ms; heap allocations %ld in all (at most %ld in a frame)\n",
                label, frames.size(), Median(ms), *std::max_element(ms.begin(), ms.end()), allocations, worst);
}

// Puts the slowest moving frame over the median of the same screen at rest: 6 ms against a still
// median of 4 ms prints as 1.50 x. `frames` must not be empty and `stillMedian` must not be 0.
void ReportMoving(const char* label, const std::vector<Frame>& frames, double stillMedian) {
    const std::vector<double> ms = Times(frames);
    const double slowest = *std::max_element(ms.begin(), ms.end());
    std::printf("%-22s %4zu frames: median %.3f ms, slowest %.3f ms (%.2f x the still median)\n", label, frames.size(),
                Median(ms), slowest, slowest / stillMedian);
}

}  // namespace

int main(int argc, char** argv) {
    // `atoi` gives 0 for text that is not a number, so both "abc" and "10" end up as 30 frames; no
    // argument means 300.
    const int count = argc > 1 ? std::max(30, std::atoi(argv[1])) : 300;
    Engine::Log::SetStderrLevel(Engine::LogLevel::Warning);
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "tg-bench-screens";
    // The folder has a fixed name, so what an earlier run left there is deleted first, or its
    // progress would change the screens measured.
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    // The temporary stream closes at the end of this statement, so the settings are complete on
    // disk before the scene is built.
    std::ofstream(data / "settings.txt") << "tollgrove-settings 1\ni privacy 1\ni showedOnBoarding 1\n";

    Engine::AppOptions options;
    options.headless = true;
    options.fixedStepMs = 16.0;
    options.frames = 1 << 30;  // a headless run without a frame count would end after one frame
    options.dataDir = data;
    // These options do not pass through `AppOptions::Parse`, which would fill in the default
    // folder, and `ApplyToPlatform` sets the resources root even from an empty path.
    options.resources = Engine::AppOptions::DefaultResources();
    options.ApplyToPlatform();
    Engine::SdlBackend backend(Engine::SdlOptionsFor(options, "Tollgrove Words"));
    if (!backend.Ok()) return 1;
    // The backend becomes current before the scene is built and stays so until the block below has
    // destroyed the runner, the game and the scene.
    Engine::Backend::SetCurrent(&backend);
    {
        Engine::Scene scene;
        GameScene game = GameScene::Build(Tollgrove::WordGame::SceneSettings{});
        Engine::AppRunner runner(options, backend, scene);
        runner.SetClearColor(Engine::Color::Hex(0x1F2A44));
        Harness harness(runner);
        std::printf("tollgrove-words scene, 540 x 960, headless, fixed step 16 ms\n");
        harness.Run(60);  // the first frames paint the text and upload the pictures
        const std::vector<Frame> main = harness.Run(count);
        ReportStill("main screen, still:", main);

        // Slides: to the category list and back, ten times over.
        std::vector<Frame> slides;
        for (int i = 0; i < 10; ++i) {
            game.controller->Show(UIScreenController::CategoriesScreenId, false, true, false, TweenStyle::EaseOut);
            const auto forward = harness.Run(30);
            game.controller->Show(UIScreenController::MainScreenId, true, true, false, TweenStyle::EaseOut);
            const auto back = harness.Run(30);
            // Of each 30 frames the first 23 count, 368 ms of game time at 16 ms a frame; the last
            // 7 run uncounted before the next `Show`. Ten rounds of two slides give 460 frames.
            slides.insert(slides.end(), forward.begin(), forward.begin() + 23);
            slides.insert(slides.end(), back.begin(), back.begin() + 23);
        }
        const double stillMedian = Median(Times(main));
        ReportMoving("slides main <-> list:", slides, stillMedian);

        game.mainScreen->OnContinueButtonClicked();
        // 960 ms of game time pass uncounted, so that the change of screen stays out of the still
        // figures.
        harness.Run(60);
        const std::vector<Frame> level = harness.Run(count);
        ReportStill("game screen, still:", level);

        // The completion overlay over the game screen: in, a second, out.
        std::vector<Frame> overlay;
        // From `Show` to `HideOverlay` 63 frames pass, 23 counted and 40 not, which is 1,008 ms of
        // game time. With the 23 frames of the way out, five rounds give 230 counted frames.
        for (int i = 0; i < 5; ++i) {
            game.controller->Show(UIScreenController::CompleteScreenId,
                                  {.overlay = true, .data = Tollgrove::WordGame::CompleteOverlayData{true}});
            const auto in = harness.Run(23);
            harness.Run(40);
            game.controller->HideOverlay(UIScreenController::CompleteScreenId, true, TweenStyle::EaseIn);
            const auto out = harness.Run(23);
            overlay.insert(overlay.end(), in.begin(), in.end());
            overlay.insert(overlay.end(), out.begin(), out.end());
        }
        // The overlay lies over the game screen, so its frames are held against that screen's
        // median and not the main screen's.
        ReportMoving("overlay in and out:", overlay, Median(Times(level)));
        runner.Finish();
    }
    // Clears the pointer while `backend` still exists; it is destroyed only when `main` returns.
    Engine::Backend::SetCurrent(nullptr);
    std::filesystem::remove_all(data);
    return 0;
}
