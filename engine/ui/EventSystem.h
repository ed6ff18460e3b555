#pragma once

#include <vector>

#include "engine/core/Backend.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEventData.h"

namespace Engine {

class Canvas;
class GameObject;
class Scene;

/// Turns input into pointer events on the UI. Mouse and first touch are one pointer.
///
/// A press goes to the topmost active raycast-target graphic under it (canvases by sort order, then
/// draw order), and each kind of event from there up the parents to the first object with an active
/// handler of that kind. Moving the pressed pointer at least `kDragThreshold` reference pixels (times
/// the canvas scale factor) starts a drag on the first object with a drag handler: begin-drag, then a
/// drag with every move, then end-drag on release, all to that object. Release sends pointer-up to the
/// pressed object and, if no drag began and the release is over the same click handler, a click.
class EventSystem {
public:
    static constexpr float kDragThreshold = 10.0f;

    /// The run's one (a part of the `EngineContext`).
    static EventSystem& Get();

    void Process(Scene& scene, const std::vector<InputEvent>& events);
    /// True in the frame in which the back key went up (or Backspace went down).
    static bool BackKeyReleased() { return Get().backReleased_; }

    /// The object of the topmost raycast-target graphic at a screen point, or nullptr.
    static GameObject* Raycast(const Scene& scene, Vector2 screenPoint);
    /// The root canvases of the scene (active ones), by sort order.
    static void CollectCanvases(const Scene& scene, std::vector<Canvas*>& out);

    /// A press and release at one screen point within this frame: exactly what a quick tap there does.
    void Tap(const Scene& scene, Vector2 position);
    /// The object that a tap at the screen point would click (the first click handler from the topmost
    /// graphic there up its parents), or nullptr.
    static GameObject* ClickTargetAt(const Scene& scene, Vector2 screenPoint);
    /// The first object from `object` up its parents with an active click handler, or nullptr.
    static GameObject* ClickTargetOf(GameObject* object);

    bool IsPointerDown() const { return pressed_; }
    bool IsDragging() const { return data_.dragging; }
    Vector2 PointerPosition() const { return data_.position; }
    /// Forgets a press in progress (without sending anything) and the keyboard focus, for a new scene or a
    /// test.
    void Reset();

private:
    friend class EngineContext;  // one per run, a part of it
    EventSystem() = default;
    void PointerDown(const Scene& scene, Vector2 position);
    void PointerMove(Vector2 position);
    void PointerUp(const Scene& scene, Vector2 position);
    void Scroll(const Scene& scene, Vector2 position, float wheel);

    PointerEventData data_;
    bool pressed_ = false;
    bool backReleased_ = false;
    float thresholdPixels_ = kDragThreshold;
    Ref<GameObject> pressHit_;
    Ref<GameObject> clickTarget_;
    Ref<GameObject> dragTarget_;
};

}  // namespace Engine
