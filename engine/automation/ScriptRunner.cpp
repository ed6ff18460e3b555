/*
 * Steps through a parsed script as a small state machine driven once per frame. Step hands the
 * current command to Run, whose handler either completes, asks for a new frame, or holds to be
 * called again. Handlers keep their place between frames in shared members such as phase_,
 * deadlineMs_ and framesLeft_, and phase_ starts at zero for each new command. Pointer and key
 * commands only append events, so their effect shows in a later step, while expectations read the
 * scene directly. Failures go through Fail, which stores the message and stops further stepping.
 */
#include "engine/automation/ScriptRunner.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/automation/PngWriter.h"
#include "engine/automation/SceneDump.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/InputField.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/Text.h"

namespace Engine {

namespace {

double NowMs() { return static_cast<double>(Clock::Get().WallMilliseconds()); }

InputEvent Pointer(InputType type, Vector2 at) {
    InputEvent e;
    e.type = type;
    e.position = at;
    return e;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The nearest-rank percentile of sorted values.
double Percentile(const std::vector<double>& sorted, double p) {
    // Without this, size() - 1 would wrap around to a huge unsigned value.
    if (sorted.empty()) return 0.0;
    // Adding 0.5 before the cast rounds to the nearest index. With 10 values, p = 50 gives 4.5 +
    // 0.5 = 5, the upper of the two middle values, and p = 99 gives 9.41, cut to 9, the largest.
    auto rank = static_cast<std::size_t>(p / 100.0 * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(rank, sorted.size() - 1)];
}

// Resident memory in KiB, or -1 where the platform does not say.
long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string key;
    // If the file cannot be opened, the first read fails and the function falls through to -1.
    while (status >> key) {
        if (key == "VmRSS:") {
            long kib = -1;
            status >> kib;
            return kib;
        }
        // Drops the rest of the line, so the next read starts at the following line's label.
        status.ignore(4096, '\n');
    }
    return -1;
}

}  // namespace

ScriptRunner::ScriptRunner(Script script) : script_(std::move(script)) {}

ScriptRunner::Status ScriptRunner::Step(Scene& scene, Backend& backend, std::vector<InputEvent>& input) {
    Context ctx{scene, backend, input};
    auto now = std::chrono::steady_clock::now();
    // A default time point marks that no step has run yet, so the first step records nothing: n
    // steps give n - 1 intervals.
    if (lastStep_ != std::chrono::steady_clock::time_point{})
        frameMs_.push_back(std::chrono::duration<double, std::milli>(now - lastStep_).count());
    lastStep_ = now;
    while (status_ == Status::Running) {
        // The end is noticed only on entering the loop. If the last command asked for a new frame,
        // Finished is reported one step later, after its input has been handled.
        if (index_ >= script_.Commands().size()) {
            status_ = Status::Finished;
            break;
        }
        Progress progress = Run(script_.Commands()[index_], ctx);
        // Leaving before the increment keeps index_ and phase_, so a held command resumes where it
        // was on the next frame. A command that returns Next lets the following one run within the
        // same frame.
        if (progress == Progress::Hold || progress == Progress::Fail) break;  // Fail has set status_ and error_
        ++index_;
        phase_ = 0;
        if (progress == Progress::NextFrame) break;
    }
    return status_;
}

double ScriptRunner::IdleUntilMs() const {
    // A phase_ of zero means the command has not started, so deadlineMs_ may still belong to an
    // earlier one.
    if (status_ != Status::Running || index_ >= script_.Commands().size() || phase_ == 0) return -1.0;
    const ScriptCommand::Kind kind = script_.Commands()[index_].kind;
    return kind == ScriptCommand::Kind::Wait || kind == ScriptCommand::Kind::WaitText ? deadlineMs_ : -1.0;
}

void ScriptRunner::Interrupt(const std::string& reason) {
    if (status_ != Status::Running) return;
    // The last command may have ended with NextFrame, leaving the status at Running with nothing
    // left to do. That counts as finished, not as a failure.
    if (index_ >= script_.Commands().size()) {
        status_ = Status::Finished;
        return;
    }
    Fail(script_.Commands()[index_], "the run ended before this command finished (" + reason + ")");
}

ScriptRunner::Progress ScriptRunner::Run(const ScriptCommand& cmd, Context& ctx) {
    using Kind = ScriptCommand::Kind;
    switch (cmd.kind) {
        case Kind::Wait: return RunWait(cmd);
        case Kind::Frames: return RunFrames(cmd);
        case Kind::Press: return RunPress(cmd, ctx);
        case Kind::Drag: return RunDrag(cmd, ctx);
        case Kind::Key: return RunKey(cmd, ctx);
        case Kind::ExpectFocus: return RunExpectFocus(cmd);
        case Kind::ExpectText: return RunExpectText(cmd, ctx);
        case Kind::ExpectActive: return RunExpectActive(cmd, ctx);
        case Kind::WaitText: return RunWaitText(cmd, ctx);
        case Kind::Screenshot: return RunScreenshot(cmd, ctx);
        case Kind::Dump: return RunDump(cmd, ctx);
        case Kind::AdvanceClock: return RunAdvanceClock(cmd);
        case Kind::Stats: return RunStats(cmd);
        case Kind::Resize: return RunResize(cmd, ctx);
        case Kind::Type: return RunType(cmd, ctx);
    }
    return Fail(cmd, "unknown command");
}

ScriptRunner::Progress ScriptRunner::RunWait(const ScriptCommand& cmd) {
    // The deadline is set on the first call only; later calls just compare with it. A wait of 0
    // passes within the same step.
    if (phase_++ == 0) deadlineMs_ = NowMs() + cmd.number;
    return NowMs() >= deadlineMs_ ? Progress::Next : Progress::Hold;
}

ScriptRunner::Progress ScriptRunner::RunFrames(const ScriptCommand& cmd) {
    if (phase_++ == 0) framesLeft_ = static_cast<int>(cmd.number);
    // Tested before counting down, so a count of 3 holds for three steps and passes on the fourth,
    // and 0 passes at once.
    if (framesLeft_ == 0) return Progress::Next;
    --framesLeft_;
    return Progress::Hold;
}

ScriptRunner::Progress ScriptRunner::RunPress(const ScriptCommand& cmd, Context& ctx) {
    if (phase_ == 0) {
        Vector2 at;
        if (!Target(cmd, cmd.paths[0], ctx, at)) return Progress::Fail;
        // Keeps the point for the release, which lands where the press did even if the object
        // moves in between.
        dragPoints_ = {at};
        ctx.input.push_back(Pointer(InputType::PointerMove, at));
        ctx.input.push_back(Pointer(InputType::PointerDown, at));
        phase_ = 1;
        // Down and up go out in separate frames, so the UI handles the press before it sees the
        // release.
        return Progress::Hold;
    }
    ctx.input.push_back(Pointer(InputType::PointerUp, dragPoints_[0]));
    return Progress::NextFrame;
}

ScriptRunner::Progress ScriptRunner::RunDrag(const ScriptCommand& cmd, Context& ctx) {
    if (phase_ == 0) {
        std::vector<Vector2> centres;
        // All objects are resolved before any event is sent, so a bad path cannot leave the
        // pointer held down. The drag needs at least two paths, because the release uses the last
        // interpolated point.
        for (const std::string& path : cmd.paths) {
            Vector2 at;
            if (!Target(cmd, path, ctx, at)) return Progress::Fail;
            centres.push_back(at);
        }
        dragPoints_.clear();
        for (std::size_t i = 1; i < centres.size(); ++i) {
            // Starts at 1 because the segment's start has already been sent. With 6 moves t runs
            // from 1/6 to 1, ending exactly on the next centre; three objects give 12 points.
            for (int k = 1; k <= kMovesPerSegment; ++k) {
                float t = static_cast<float>(k) / static_cast<float>(kMovesPerSegment);
                dragPoints_.push_back(Vector2::Lerp(centres[i - 1], centres[i], t));
            }
        }
        ctx.input.push_back(Pointer(InputType::PointerMove, centres[0]));
        ctx.input.push_back(Pointer(InputType::PointerDown, centres[0]));
        phase_ = 1;
        return Progress::Hold;
    }
    // Phase 1 sends point 0, phase 2 point 1, and so on, one per frame. A drag between two objects
    // takes 8 steps: the press, 6 moves and the release.
    std::size_t step = static_cast<std::size_t>(phase_ - 1);
    if (step < dragPoints_.size()) {
        ctx.input.push_back(Pointer(InputType::PointerMove, dragPoints_[step]));
        ++phase_;
        return Progress::Hold;
    }
    ctx.input.push_back(Pointer(InputType::PointerUp, dragPoints_.back()));
    return Progress::NextFrame;
}

ScriptRunner::Progress ScriptRunner::RunKey(const ScriptCommand& cmd, Context& ctx) {
    ctx.input.push_back(cmd.input);
    // Ends the step so that the UI handles the key before the next command checks its result.
    return Progress::NextFrame;
}

ScriptRunner::Progress ScriptRunner::RunType(const ScriptCommand& cmd, Context& ctx) {
    // Tested when the command runs, so a press meant to focus the field must have been handled in
    // an earlier frame.
    if (InputField::Focused() == nullptr) return Fail(cmd, "type: no text field has the focus");
    InputEvent e;
    e.type = InputType::Text;
    e.text = cmd.text;
    ctx.input.push_back(std::move(e));
    return Progress::NextFrame;
}

ScriptRunner::Progress ScriptRunner::RunExpectFocus(const ScriptCommand& cmd) {
    const GameObject* focused = KeyboardFocus::Get().Focused();
    // The word "none" stands for no focus, so a script can also expect that nothing is focused.
    const std::string actual = focused != nullptr ? focused->Path() : "none";
    if (actual == cmd.paths[0]) return Progress::Next;
    return Fail(cmd, "expect-focus: expected " + cmd.paths[0] + ", got " + actual);
}

ScriptRunner::Progress ScriptRunner::RunExpectText(const ScriptCommand& cmd, Context& ctx) {
    std::string text;
    if (!TextOf(cmd, cmd.paths[0], ctx, text)) return Progress::Fail;
    if (text == cmd.text) return Progress::Next;
    return Fail(cmd, "expect-text " + cmd.paths[0] + ": expected " + Quoted(cmd.text) + ", got " + Quoted(text));
}

ScriptRunner::Progress ScriptRunner::RunExpectActive(const ScriptCommand& cmd, Context& ctx) {
    GameObject* object = Resolve(cmd, cmd.paths[0], ctx);
    if (object == nullptr) return Progress::Fail;
    bool active = object->ActiveInHierarchy();
    if (active == cmd.flag) return Progress::Next;
    // The suffix tells an object switched off itself from one that is inactive through a parent.
    return Fail(cmd, "expect-active " + cmd.paths[0] + ": expected " + (cmd.flag ? "true" : "false") + ", got " +
                         (active ? "true" : "false") + (object->ActiveSelf() ? "" : " (its own flag is off)"));
}

ScriptRunner::Progress ScriptRunner::RunWaitText(const ScriptCommand& cmd, Context& ctx) {
    if (phase_++ == 0) deadlineMs_ = NowMs() + cmd.number;
    std::string text;
    // A missing object or Text fails at once; only differing text is waited for.
    if (!TextOf(cmd, cmd.paths[0], ctx, text)) return Progress::Fail;
    if (text == cmd.text) return Progress::Next;
    // The text is compared before the deadline, so a match seen on a late frame still passes, and
    // a timeout of 0 means a single check.
    if (NowMs() < deadlineMs_) return Progress::Hold;
    return Fail(cmd, "wait-text " + cmd.paths[0] + ": still " + Quoted(text) + " instead of " + Quoted(cmd.text) +
                         " after " + Concat(cmd.number) + " ms");
}

ScriptRunner::Progress ScriptRunner::RunScreenshot(const ScriptCommand& cmd, Context& ctx) {
    std::vector<std::uint8_t> rgba;
    int width = 0;
    int height = 0;
    if (!ctx.backend.ReadPixels(rgba, width, height)) return Fail(cmd, "screenshot: no frame could be read");
    if (!PngWriter::Write(cmd.text, rgba, width, height)) return Fail(cmd, "screenshot: cannot write " + cmd.text);
    return Progress::Next;
}

ScriptRunner::Progress ScriptRunner::RunDump(const ScriptCommand& cmd, Context& ctx) {
    if (!SceneDump::Write(ctx.scene, cmd.text)) return Fail(cmd, "dump: cannot write " + cmd.text);
    return Progress::Next;
}

ScriptRunner::Progress ScriptRunner::RunAdvanceClock(const ScriptCommand& cmd) {
    if (!Clock::Get().IsManual()) return Fail(cmd, "advance-clock needs a fixed-step clock (--fixed-step)");
    Clock::Get().Advance(cmd.number);
    // The following command runs in the same step, with no frame drawn in between.
    return Progress::Next;
}

ScriptRunner::Progress ScriptRunner::RunResize(const ScriptCommand& cmd, Context& ctx) {
    const Vector2 size = ctx.backend.DrawableSize();
    if (phase_ == 0) {
        // A window already at this size would never report a change, and the wait below would run
        // out.
        if (size == Vector2{static_cast<float>(cmd.width), static_cast<float>(cmd.height)}) return Progress::Next;
        if (!ctx.backend.ResizeWindow(cmd.width, cmd.height)) {
            return Fail(cmd, "resize: this backend cannot change its size");
        }
        sizeBefore_ = size;
        framesLeft_ = kResizeFrames;
        phase_ = 1;
        return Progress::Hold;
    }
    // A window manager may take a few frames. The frame that sees the new size lays the scene out with
    // it, so the next command runs a frame later.
    if (phase_ == 2) return Progress::Next;
    // Any change from the old size counts, not just the requested one, so a window manager that
    // settles on another size still lets the script go on.
    if (!(size == sizeBefore_)) {
        phase_ = 2;
        return Progress::Hold;
    }
    // Holds 299 times and fails on the 300th check that finds the old size.
    if (--framesLeft_ > 0) return Progress::Hold;
    return Fail(cmd, Concat("resize: the window kept its size of ", size.x, " x ", size.y, " for ", kResizeFrames,
                            " frames"));
}

ScriptRunner::Progress ScriptRunner::RunStats(const ScriptCommand& cmd) {
    std::vector<double> sorted = frameMs_;
    std::sort(sorted.begin(), sorted.end());
    std::string label = cmd.text.empty() ? std::string() : " " + cmd.text;
    long kib = ResidentKiB();
    // Rounds to two decimals: 16.6667 becomes 1666.67, then 1667, then 16.67.
    auto ms = [](double v) { return std::round(v * 100.0) / 100.0; };
    Log::Info(Concat("[Script] stats", label, ": ", sorted.size(), " frames, frame time median ", ms(Percentile(sorted, 50)),
                     " ms, 99th percentile ", ms(Percentile(sorted, 99)), " ms",
                     kib >= 0 ? Concat(", resident ", kib, " KiB") : std::string()));
    // Each stats command therefore covers only the frames since the previous one. lastStep_ is
    // kept, so the next interval is still measured.
    frameMs_.clear();
    return Progress::Next;
}

GameObject* ScriptRunner::Resolve(const ScriptCommand& cmd, const std::string& path, Context& ctx) {
    GameObject* object = ctx.scene.Find(path);
    // The failure is already recorded here, so on nullptr callers only need to stop and must not
    // call Fail again.
    if (object == nullptr) Fail(cmd, "no object at " + path);
    return object;
}

bool ScriptRunner::Target(const ScriptCommand& cmd, const std::string& path, Context& ctx, Vector2& point) {
    GameObject* object = Resolve(cmd, path, ctx);
    if (object == nullptr) return false;
    if (!object->ActiveInHierarchy()) {
        Fail(cmd, path + " is not active");
        return false;
    }
    RectTransform* rect = object->GetRectTransform();
    // Objects without a RectTransform are aimed at by their position.
    point = rect != nullptr ? rect->WorldRect().center() : object->transform()->Position().XY();
    Vector2 screen = ctx.backend.DrawableSize();
    // The far edges are exclusive: on a screen 800 wide, x = 799.5 passes and x = 800 fails.
    if (point.x < 0.0f || point.y < 0.0f || point.x >= screen.x || point.y >= screen.y) {
        Fail(cmd, Concat(path, " is off the screen (its centre is at ", point.x, ", ", point.y, ")"));
        return false;
    }
    return true;
}

bool ScriptRunner::TextOf(const ScriptCommand& cmd, const std::string& path, Context& ctx, std::string& text) {
    GameObject* object = Resolve(cmd, path, ctx);
    if (object == nullptr) return false;
    const Text* label = object->GetComponent<Text>();
    if (label == nullptr) {
        Fail(cmd, path + " has no Text");
        return false;
    }
    text = label->text();
    return true;
}

// Returns Progress::Fail so that handlers can report and leave in one statement; the helpers
// returning bool or a pointer ignore the value. index_ stays on the failed command, and later
// steps return Failed without running anything.
ScriptRunner::Progress ScriptRunner::Fail(const ScriptCommand& cmd, const std::string& message) {
    status_ = Status::Failed;
    error_ = script_.ErrorAt(cmd, message);
    return Progress::Fail;
}

}  // namespace Engine
