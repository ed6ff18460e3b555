#pragma once

#include <chrono>
#include <memory>
#include <vector>

#include "engine/automation/AppOptions.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/Backend.h"
#include "engine/core/Clock.h"
#include "engine/core/Math.h"

namespace Engine {

class Scene;

/// The frame loop of a program: clock, input (the backend's and the script's), UI events, `Scene::Tick`,
/// layout, drawing, present. It stops on a Quit event, `Application::Quit()`, after `--frames N` frames or
/// at the end of the script. With `--fixed-step` the clock runs in manual mode from a fixed local start
/// time, so that two runs of one script are identical; otherwise frames are paced to about 60 per second.
/// A headless run with neither a script nor a frame count presents one frame.
class AppRunner {
public:
    /// The local time at which fixed-step runs start.
    static constexpr LocalDateTime kFixedStart{2026, 1, 1, 9, 0, 0, 0};
    /// Exit status of a failed run: the script failed or was cut short, or the screenshot could not be
    /// written (option errors are 2, reported by the caller).
    static constexpr int kRunFailed = 1;

    /// `backend` and `scene` are owned by the caller and must outlive the runner.
    AppRunner(const AppOptions& options, Backend& backend, Scene& scene);
    ~AppRunner();
    AppRunner(const AppRunner&) = delete;
    AppRunner& operator=(const AppRunner&) = delete;

    /// Colour the frame is cleared to before the UI draws.
    void SetClearColor(Color color) { clearColor_ = color; }

    /// Loads the script (if any), runs frames until the run ends and writes `--screenshot`. Returns the
    /// exit status: 0, or `kRunFailed`.
    int Run();

    /// Frames presented so far.
    int FramesPresented() const { return framesPresented_; }

private:
    /// One frame; false when the loop should stop.
    bool RunFrame();
    bool ShouldStop(const std::vector<InputEvent>& events);
    void Pace();
    int Finish();

    AppOptions options_;
    Backend& backend_;
    Scene& scene_;
    std::unique_ptr<ScriptRunner> script_;
    std::vector<InputEvent> events_;
    Color clearColor_{0.0f, 0.0f, 0.0f, 1.0f};
    int framesPresented_ = 0;
    std::string stopReason_;
    std::chrono::steady_clock::time_point lastFrame_{};
};

}  // namespace Engine
