#include "engine/ui/UiSystem.h"

#include "engine/core/Scene.h"

namespace Engine {

namespace {
bool g_backReleased = false;
}

void UiSystem::ProcessInput(Scene& scene, const std::vector<InputEvent>& events) {
    (void)scene;
    g_backReleased = false;
    for (const InputEvent& e : events) {
        if (e.type == InputType::BackKey) g_backReleased = true;
    }
}

void UiSystem::Layout(Scene& scene) { (void)scene; }

void UiSystem::Draw(Scene& scene, Backend& backend) {
    (void)scene;
    (void)backend;
}

bool UiSystem::BackKeyReleased() { return g_backReleased; }

}  // namespace Engine
