#include "engine/automation/AppRunner.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "engine/automation/PngWriter.h"
#include "engine/core/Clock.h"
#include "engine/core/FrameRequest.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

namespace {
constexpr std::chrono::microseconds kFramePeriod{16'667};
// The longest an idle window sleeps between two frames: code that polls in `Update` (a count-down, a
// worker's result) is at most this late, and a wake-up that draws nothing costs next to nothing.
constexpr double kMaxIdleWaitMs = 100.0;

bool HasResize(const std::vector<InputEvent>& events) {
    return std::any_of(events.begin(), events.end(), [](const InputEvent& e) { return e.type == InputType::Resize; });
}
}  // namespace

AppRunner::AppRunner(const AppOptions& options, Backend& backend, Scene& scene)
    : options_(options), backend_(backend), scene_(scene) {}

AppRunner::~AppRunner() = default;

bool AppRunner::Begin() {
    if (begun_) return !beginFailed_;
    begun_ = true;
    if (!options_.script.empty()) {
        Result<Script> script = Script::Load(options_.script.string());
        if (!script) {
            Log::Error(script.error().message);
            beginFailed_ = true;
            ended_ = true;
            return false;
        }
        script_ = std::make_unique<ScriptRunner>(std::move(*script));
    }
    // Nothing could ever end a headless run without a script or a frame count.
    if (options_.headless && !script_ && options_.frames == 0) options_.frames = 1;
    if (options_.fixedStepMs > 0.0) Clock::Get().SetManual(options_.fixedStepMs, kFixedStart);
    Application::ClearQuitRequest();
    // Lay out once so that the first frame's input and drawing see real rectangles.
    Screen::Reset(backend_);
    UiSystem::Layout(scene_);
    lastFrame_ = std::chrono::steady_clock::now();
    return true;
}

int AppRunner::Run() {
    if (Begin()) {
        while (Step()) WaitForNextFrame();
    }
    return Finish();
}

bool AppRunner::Step() {
    if (ended_ || !Begin()) return false;
    Clock::Get().BeginFrame();
    events_.clear();
    backend_.PollEvents(events_);
    // The script starts once a frame is on screen, so that its first command sees a laid-out scene.
    if (script_ && framesPresented_ > 0) {
        ScriptRunner::Status status = script_->Step(scene_, backend_, events_);
        if (status != ScriptRunner::Status::Running) {
            stopReason_ = "end of the script";
            ended_ = true;
            return false;
        }
    }
    if (ShouldStop(events_)) {
        ended_ = true;
        return false;
    }
    const std::uint64_t animations = FrameRequest::Animations();
    // A new size is laid out before anything reads a rectangle, so the frame that sees it shows it.
    Screen::Follow(scene_, backend_);
    UiSystem::ProcessInput(scene_, events_);
    scene_.Tick();
    UiSystem::Layout(scene_);
    ++framesRun_;
    // Fixed-step runs draw every frame, so that their frames and screenshots never depend on timing.
    const bool draw = Clock::Get().IsManual() || framesPresented_ == 0 || FrameRequest::Redraws() != drawnAt_ ||
                      HasResize(events_);
    if (draw) {
        backend_.BeginFrame(clearColor_);
        UiSystem::Draw(scene_, backend_);
        backend_.Present();
        drawnAt_ = FrameRequest::Redraws();
        if (++framesPresented_ == 1) Log::Info("[AppRunner] First frame presented");
    }
    // What changes in one frame tends to change in the next; what asked for animation needs it.
    busy_ = draw || FrameRequest::Animations() != animations || !events_.empty();
    if (options_.frames > 0 && framesRun_ >= options_.frames) {
        stopReason_ = Concat("--frames ", options_.frames);
        ended_ = true;
    } else if (Application::QuitRequested()) {
        stopReason_ = "the application quit";
        ended_ = true;
    }
    return !ended_;
}

bool AppRunner::ShouldStop(const std::vector<InputEvent>& events) {
    for (const InputEvent& e : events) {
        if (e.type == InputType::Quit) {
            stopReason_ = "the window was closed";
            return true;
        }
    }
    return false;
}

bool AppRunner::NextFrameOnTime() const {
    // A run bounded by `--frames` asked for its frames: they come on time.
    return Clock::Get().IsManual() || busy_ || options_.frames > 0 || (script_ && script_->IdleUntilMs() < 0.0);
}

double AppRunner::IdleWaitMs(double maxMs) const {
    // Nothing changes until input arrives, a timer comes due or the script's wait ends.
    double timeoutMs = maxMs;
    const double timerDue = scene_.NextTimerDue();
    if (std::isfinite(timerDue)) timeoutMs = std::min(timeoutMs, (timerDue - Clock::Get().GameTime()) * 1000.0);
    if (script_) {
        const double now = static_cast<double>(Clock::Get().WallMilliseconds());
        timeoutMs = std::min(timeoutMs, script_->IdleUntilMs() - now);
    }
    return std::max(0.0, timeoutMs);
}

void AppRunner::WaitForNextFrame() {
    if (NextFrameOnTime()) {
        Pace();
        return;
    }
    const double timeoutMs = IdleWaitMs(kMaxIdleWaitMs);
    if (timeoutMs > 0.0) backend_.WaitForInput(timeoutMs);
    lastFrame_ = std::chrono::steady_clock::now();
}

void AppRunner::Pace() {
    // Fixed-step headless runs go as fast as they can; anything a person or a window manager watches
    // runs at about 60 frames per second (the backend's vsync may already have waited).
    if (options_.headless && options_.fixedStepMs > 0.0) return;
    auto next = lastFrame_ + kFramePeriod;
    auto now = std::chrono::steady_clock::now();
    if (now < next) std::this_thread::sleep_until(next);
    lastFrame_ = std::max(next, now);
}

int AppRunner::Finish() {
    if (status_) return *status_;
    ended_ = true;
    if (beginFailed_) {
        status_ = kRunFailed;
        return *status_;
    }
    int status = 0;
    if (script_) {
        script_->Interrupt(stopReason_);
        if (script_->GetStatus() == ScriptRunner::Status::Failed) {
            Log::Error(script_->Error());
            status = kRunFailed;
        }
    }
    if (!options_.screenshot.empty()) {
        std::vector<std::uint8_t> rgba;
        int width = 0;
        int height = 0;
        if (!backend_.ReadPixels(rgba, width, height) || !PngWriter::Write(options_.screenshot, rgba, width, height)) {
            Log::Error(Concat("[AppRunner] Cannot write the screenshot ", options_.screenshot.string()));
            status = kRunFailed;
        }
    }
    status_ = status;
    return status;
}

}  // namespace Engine
