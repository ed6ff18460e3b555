#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "engine/automation/Script.h"
#include "engine/core/Backend.h"
#include "engine/core/Math.h"

namespace Engine {

class GameObject;
class Scene;

/// Plays an automation script, one step per frame: it turns commands into pointer and key input for the
/// frame, checks expectations against the scene as the previous frame left it, and writes screenshots and
/// dumps. A command that fails (bad path, failed expectation, unwritable file) ends the script.
class ScriptRunner {
public:
    enum class Status { Running, Finished, Failed };

    explicit ScriptRunner(Script script);

    /// Runs the script on to the next command that needs a frame to pass, appending that frame's input.
    /// Call once per frame, after the clock moved and the backend's input was polled, before the UI sees
    /// the input. `scene` and `backend` are borrowed for the call.
    Status Step(Scene& scene, Backend& backend, std::vector<InputEvent>& input);

    Status GetStatus() const { return status_; }
    /// "<file>:LINE: message" of the failure, or empty.
    const std::string& Error() const { return error_; }
    /// Wall-clock millisecond (`Clock::WallMilliseconds`) before which the script has nothing to do when
    /// nothing changes: the end of a `wait` or of a `wait-text`'s timeout. Negative while the command in
    /// progress needs every frame (input to send, frames to count, a command not started).
    double IdleUntilMs() const;
    /// Ends a script that is still running as failed, naming the command it had reached and `reason`.
    void Interrupt(const std::string& reason);

    /// Pointer moves sent between two consecutive objects of a `drag`.
    static constexpr int kMovesPerSegment = 6;
    /// Frames a `resize` waits for the backend to report the new size before it fails.
    static constexpr int kResizeFrames = 300;

private:
    enum class Progress { Next, Hold, NextFrame, Fail };
    struct Context {
        Scene& scene;
        Backend& backend;
        std::vector<InputEvent>& input;
    };

    Progress Run(const ScriptCommand& cmd, Context& ctx);
    Progress RunWait(const ScriptCommand& cmd);
    Progress RunFrames(const ScriptCommand& cmd);
    Progress RunPress(const ScriptCommand& cmd, Context& ctx);
    Progress RunDrag(const ScriptCommand& cmd, Context& ctx);
    Progress RunKey(const ScriptCommand& cmd, Context& ctx);
    Progress RunExpectFocus(const ScriptCommand& cmd);
    Progress RunExpectText(const ScriptCommand& cmd, Context& ctx);
    Progress RunExpectActive(const ScriptCommand& cmd, Context& ctx);
    Progress RunWaitText(const ScriptCommand& cmd, Context& ctx);
    Progress RunScreenshot(const ScriptCommand& cmd, Context& ctx);
    Progress RunDump(const ScriptCommand& cmd, Context& ctx);
    Progress RunAdvanceClock(const ScriptCommand& cmd);
    Progress RunStats(const ScriptCommand& cmd);
    Progress RunResize(const ScriptCommand& cmd, Context& ctx);
    Progress RunType(const ScriptCommand& cmd, Context& ctx);

    /// The object at `path`, or nullptr with the failure recorded.
    GameObject* Resolve(const ScriptCommand& cmd, const std::string& path, Context& ctx);
    /// The screen point a pointer command aims at: the centre of the object's world rectangle. False
    /// (failure recorded) when the object is missing, inactive or its centre is off the screen.
    bool Target(const ScriptCommand& cmd, const std::string& path, Context& ctx, Vector2& point);
    /// The text the object shows, or false (failure recorded) when it has no `Text`.
    bool TextOf(const ScriptCommand& cmd, const std::string& path, Context& ctx, std::string& text);
    Progress Fail(const ScriptCommand& cmd, const std::string& message);

    Script script_;
    std::size_t index_ = 0;
    Status status_ = Status::Running;
    std::string error_;
    // Progress of the current command; reset when it ends.
    int phase_ = 0;
    double deadlineMs_ = 0.0;
    int framesLeft_ = 0;
    std::vector<Vector2> dragPoints_;
    Vector2 sizeBefore_;
    // Real time between consecutive steps (one step a frame), for `stats`.
    std::chrono::steady_clock::time_point lastStep_{};
    std::vector<double> frameMs_;
};

}  // namespace Engine
