#pragma once

#include <chrono>
#include <memory>
#include <optional>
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
///
/// The loop is also available inside out, for hosts that own the loop themselves (a browser calls one
/// frame from its animation-frame callback):
///
///     AppRunner runner(options, backend, scene);
///     if (runner.Begin()) { while (runner.Step()) { /* wait for the host's next frame */ } }
///     int status = runner.Finish();
///
/// `Run()` is exactly that, with the desktop's pacing between the steps.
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

    /// Prepares the run: loads the script, sets the clock (manual with `--fixed-step`) and lays the scene
    /// out once. False when the run cannot start (the script cannot be read; the reason was logged):
    /// `Finish` then returns `kRunFailed`. `Step` calls it itself when it was not called.
    bool Begin();
    /// One frame: clock, input, script, UI events, tick, layout, draw, present. Returns false when the run
    /// should end (window closed, application quit, `--frames` reached, script ended or failed); the
    /// caller then calls `Finish` and no more steps. Never blocks or sleeps.
    bool Step();
    /// Ends the run: ends a script that is still running as failed, writes `--screenshot`, and returns the
    /// exit status (0, or `kRunFailed`). Later calls return the same status and do nothing else.
    int Finish();
    /// True once `Finish` ran.
    bool Finished() const { return status_.has_value(); }

    /// The whole run on the calling thread: `Begin`, `Step` until it returns false with the desktop's
    /// pacing between frames, `Finish`. Returns the exit status.
    int Run();

    /// Frames run and frames presented so far. With a real clock a frame in which nothing changed
    /// (see `FrameRequest`) is run but not drawn; `--frames N` counts frames run.
    int FramesRun() const { return framesRun_; }
    int FramesPresented() const { return framesPresented_; }

    /// The idle rule, for the desktop's loop and for hosts that own theirs: true when the next frame
    /// should come on time (the last one changed something, something animates, a `--frames` run or a
    /// running script command asked for frames, or the clock is manual).
    bool NextFrameOnTime() const;
    /// When the next frame is not due on time, how long the loop may sleep before it: until the next
    /// timer or the script's wait is due, at most `maxMs` (0 when one is due now). Input or a resize
    /// ends the sleep earlier.
    double IdleWaitMs(double maxMs) const;

private:
    bool ShouldStop(const std::vector<InputEvent>& events);
    /// Between two steps of `Run`: paced to about 60 frames a second while something changes, else
    /// asleep in the backend until input arrives, a timer comes due, the script's wait ends or
    /// `kMaxIdleWaitMs` passed.
    void WaitForNextFrame();
    void Pace();

    AppOptions options_;
    Backend& backend_;
    Scene& scene_;
    std::unique_ptr<ScriptRunner> script_;
    std::vector<InputEvent> events_;
    Color clearColor_{0.0f, 0.0f, 0.0f, 1.0f};
    int framesRun_ = 0;
    int framesPresented_ = 0;
    std::uint64_t drawnAt_ = 0;  // FrameRequest::Redraws() when the last frame was drawn
    bool busy_ = true;           // the next frame is likely to change something: run it on time
    bool begun_ = false;
    bool ended_ = false;       // a step returned false
    bool beginFailed_ = false;
    std::optional<int> status_;
    std::string stopReason_;
    std::chrono::steady_clock::time_point lastFrame_{};
};

}  // namespace Engine
