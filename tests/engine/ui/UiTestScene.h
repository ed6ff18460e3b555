#pragma once

#include <optional>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/NullBackend.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/FreshRun.h"

namespace Engine::Testing {

/// A scene with a recording backend made current and a deterministic clock (16 ms a frame), in a run of
/// its own: the engine's per-run state starts afresh before it and again once it is gone. `SameRun` builds
/// a new scene within the run (a simulated restart that keeps the test's clock and advertising
/// provider): it only forgets a press in progress and the focus.
class UiTestScene {
public:
    struct SameRun {};

    explicit UiTestScene(Vector2 screen = {1080.0f, 1920.0f}) : fresh_(std::in_place), backend(screen) { Start(); }
    explicit UiTestScene(SameRun, Vector2 screen = {1080.0f, 1920.0f}) : backend(screen) {
        EventSystem::Get().Reset();
        Start();
    }
    ~UiTestScene() {
        if (!fresh_) EventSystem::Get().Reset();
        Backend::SetCurrent(nullptr);
    }
    UiTestScene(const UiTestScene&) = delete;
    UiTestScene& operator=(const UiTestScene&) = delete;

    /// A canvas scaled by a scaler with that reference resolution (match 0.5).
    Canvas* MakeCanvas(Vector2 reference, const std::string& name = "Canvas") {
        GameObject* object = GameObject::CreateUI(name);
        Canvas* canvas = object->AddComponent<Canvas>();
        CanvasScaler* scaler = object->AddComponent<CanvasScaler>();
        scaler->SetReferenceResolution(reference);
        scaler->SetMatchWidthOrHeight(0.5f);
        return canvas;
    }
    /// A canvas whose units are screen pixels.
    Canvas* MakePixelCanvas(const std::string& name = "Canvas") {
        GameObject* object = GameObject::CreateUI(name);
        return object->AddComponent<Canvas>();
    }
    /// One frame of the loop, without drawing.
    void Frame(const std::vector<InputEvent>& input = {}) {
        Clock::Get().BeginFrame();
        UiSystem::ProcessInput(scene, input);
        scene.Tick();
        UiSystem::Layout(scene);
    }
    void DrawFrame() {
        backend.BeginFrame({});
        UiSystem::Draw(scene, backend);
        backend.Present();
    }

private:
    void Start() {
        Backend::SetCurrent(&backend);
        Clock::Get().SetManual(16.0);
    }
    std::optional<FreshRun> fresh_;  // first: made before the scene and gone after it

public:
    NullBackend backend;
    Scene scene;
};

inline RectTransform* MakeRect(const std::string& name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                               Vector2 pivot, Vector2 position, Vector2 sizeDelta) {
    RectTransform* rect = GameObject::CreateUI(name, parent)->GetRectTransform();
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetPivot(pivot);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(sizeDelta);
    return rect;
}

inline InputEvent Down(float x, float y) { return {InputType::PointerDown, {x, y}, 0.0f}; }
inline InputEvent Move(float x, float y) { return {InputType::PointerMove, {x, y}, 0.0f}; }
inline InputEvent Up(float x, float y) { return {InputType::PointerUp, {x, y}, 0.0f}; }
inline InputEvent Wheel(float x, float y, float wheel) { return {InputType::Wheel, {x, y}, wheel}; }

}  // namespace Engine::Testing
