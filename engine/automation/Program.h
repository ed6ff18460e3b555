#pragma once

#include <functional>
#include <memory>

#include "engine/automation/AppOptions.h"
#include "engine/automation/AppRunner.h"
#include "engine/core/Backend.h"
#include "engine/core/Math.h"

namespace Engine {

class Scene;

/// A program's scene running on a backend, whatever the backend: it makes the backend current, builds
/// the scene inside a fresh `Scene` and drives it with an `AppRunner`. Destroying it tears the scene down
/// before it lets go of the backend (sprites give their textures back to the backend that made them).
///
/// A desktop program calls `RunProgram`, which loops on the calling thread. A host that owns the loop
/// (a browser's animation-frame callback) keeps a `Program` alive, calls `Step` once per frame while it
/// returns true, then `Finish` for the exit status:
///
///     auto program = std::make_unique<Program>(options, backend, [] { MyScene::Build(); });
///     // each animation frame:
///     if (!program->Step()) { int status = program->Finish(); program.reset(); /* stop the callback */ }
class Program {
public:
    /// The colour frames are cleared to before the UI draws.
    static constexpr Color kClearColor = Color::Hex(0x1F2A44);

    /// `backend` is owned by the caller and must outlive the program. `buildScene` runs once, here, with
    /// the new scene current; it creates the scene's objects.
    Program(const AppOptions& options, Backend& backend, const std::function<void()>& buildScene);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    /// One frame (see `AppRunner::Step`); false when the run should end.
    bool Step() { return runner_->Step(); }
    /// Ends the run and returns its exit status (see `AppRunner::Finish`).
    int Finish() { return runner_->Finish(); }
    /// The whole run on the calling thread, paced for a desktop window; returns the exit status.
    int Run() { return runner_->Run(); }

    AppRunner& Runner() { return *runner_; }
    Scene& GetScene() { return *scene_; }

private:
    Backend* previousBackend_ = nullptr;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<AppRunner> runner_;
};

/// Builds a program's scene on `backend` (owned by the caller, started already), runs it to its end on
/// the calling thread and tears the scene down. Returns the exit status: 0, or `AppRunner::kRunFailed`.
int RunProgram(const AppOptions& options, Backend& backend, const std::function<void()>& buildScene);

}  // namespace Engine
