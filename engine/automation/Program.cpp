/*
 * Ties a scene and its runner to one backend, which stays current for as long as they live; the
 * backend that was current before is put back afterwards.
 */
#include "engine/automation/Program.h"

#include "engine/core/Scene.h"

namespace Engine {

Program::Program(const AppOptions& options, Backend& backend, const std::function<void()>& buildScene)
    : previousBackend_(Backend::Current()) {
    Backend::SetCurrent(&backend);
    scene_ = std::make_unique<Scene>();
    if (buildScene) buildScene();
    runner_ = std::make_unique<AppRunner>(options, backend, *scene_);
    runner_->SetClearColor(kClearColor);
}

Program::~Program() {
    // The runner holds a reference to the scene, so it goes first.
    runner_.reset();
    scene_.reset();
    Backend::SetCurrent(previousBackend_);
}

int RunProgram(const AppOptions& options, Backend& backend, const std::function<void()>& buildScene) {
    Program program(options, backend, buildScene);
    return program.Run();
}

}  // namespace Engine
