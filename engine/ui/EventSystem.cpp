/*
 * Turns a batch of input events into calls on the handlers of scene objects. A raycast finds the
 * topmost graphic under the pointer, and the nearest object from there up through the parents with
 * a fitting handler receives the call. A press fixes its click and drag targets until the release,
 * which ends either in a click or in the end of a drag, not both. `PointerDown`, `PointerMove` and
 * `PointerUp` share `data_`, the same object that handlers are given, so it is filled in before
 * each call.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ComponentRoles.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"

namespace Engine {

namespace {

// Disabled handlers do not count, so the search in `FindHandler` passes over them to a parent.
template <class Handler>
bool HasHandler(const GameObject& object) {
    for (std::size_t i = 1; i < object.ComponentCount(); ++i) {
        Component* c = object.ComponentAt(i);
        if (c->IsActiveAndEnabled() && dynamic_cast<Handler*>(c) != nullptr) return true;
    }
    return false;
}

// The first object from `start` up through its parents with an active handler of that kind.
template <class Handler>
GameObject* FindHandler(GameObject* start) {
    for (GameObject* o = start; o != nullptr; o = o->Parent()) {
        if (HasHandler<Handler>(*o)) return o;
    }
    return nullptr;
}

// Calls every active handler of that kind on the object.
template <class Handler, class Call>
void Send(GameObject* target, Call call) {
    if (target == nullptr) return;
    for (std::size_t i = 1; i < target->ComponentCount(); ++i) {
        Component* c = target->ComponentAt(i);
        if (!c->IsActiveAndEnabled()) continue;
        if (auto* handler = dynamic_cast<Handler*>(c)) call(*handler);
    }
}

// The topmost hit is the last one drawn: children from the last, before the object itself. Component 0
// is always the transform, so the scans start at 1.
// The content of the nearest scroll view above, and that view on the screen.
struct ListView {
    // Stays null outside any scroll view, and then no object matches it and no row is skipped.
    const GameObject* content = nullptr;
    Rect view;
};

bool OutOfView(const GameObject& row, const Rect& view) {
    const RectTransform* rect = row.GetRectTransform();
    // An inactive row is not judged here; `RaycastIn` turns it away itself.
    if (rect == nullptr || !row.ActiveInHierarchy()) return false;
    const Rect r = rect->WorldRect();
    // The comparisons are strict, so a row that just touches the view's edge still counts as in
    // view.
    return r.yMax() < view.y || r.y > view.yMax() || r.xMax() < view.x || r.x > view.xMax();
}

// A list's rows wholly outside its view are not looked at: pointer input reaches only the rows a list
// shows, however long it is.
GameObject* RaycastIn(GameObject& object, Vector2 point, const ListView& list) {
    if (!object.ActiveInHierarchy()) return nullptr;
    const Graphic* graphic = nullptr;
    const ScrollRect* scroll = nullptr;
    bool clipped = false;
    for (std::size_t i = 1; i < object.ComponentCount(); ++i) {
        Component* c = object.ComponentAt(i);
        const unsigned roles = ComponentRoles::Of(*c);
        // The cached roles are tested first, which spares the other components the active check
        // and makes the casts below valid without `dynamic_cast`.
        if ((roles & (ComponentRoles::kGraphic | ComponentRoles::kRectMask | ComponentRoles::kScrollRect)) == 0 ||
            !c->IsActiveAndEnabled())
            continue;
        if ((roles & ComponentRoles::kGraphic) != 0) {
            auto* g = static_cast<Graphic*>(c);
            // Of several graphics on one object, the first that is active and a raycast target is
            // used.
            if (graphic == nullptr && g->RaycastTarget()) graphic = g;
        } else if ((roles & ComponentRoles::kRectMask) != 0) {
            // A mask cuts off the children only; the object's own graphic is still tested at the
            // end.
            clipped = !static_cast<RectMask*>(c)->ClipRect().Contains(point);
        } else {
            scroll = static_cast<ScrollRect*>(c);
        }
    }
    if (!clipped) {
        ListView inner = list;
        // The content may lie several levels below the scroll view, so the pair is handed down
        // until the object that is the content is reached. A nested scroll view replaces the outer
        // one for everything beneath it.
        if (scroll != nullptr && scroll->Content() != nullptr) inner = ListView{scroll->Content()->gameObject(), scroll->ViewWorldRect()};
        const bool rows = &object == list.content;
        for (std::size_t i = object.ChildCount(); i-- > 0;) {
            GameObject& child = *object.Child(i);
            if (rows && OutOfView(child, list.view)) continue;
            // A child's hit ends the search, so a child covers its parent and a later sibling
            // covers an earlier one.
            if (GameObject* hit = RaycastIn(child, point, inner)) return hit;
        }
    }
    return graphic != nullptr && graphic->ContainsScreenPoint(point) ? &object : nullptr;
}

void FindCanvases(GameObject& object, std::vector<Canvas*>& out) {
    if (!object.ActiveInHierarchy()) return;
    for (std::size_t i = 1; i < object.ComponentCount(); ++i) {
        Component* c = object.ComponentAt(i);
        if ((ComponentRoles::Of(*c) & ComponentRoles::kCanvas) != 0 && c->IsActiveAndEnabled()) {
            out.push_back(static_cast<Canvas*>(c));
            // Canvases nested in this one are not collected; the raycast reaches their objects
            // through the hierarchy of the outer canvas.
            return;
        }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) FindCanvases(*object.Child(i), out);
}

}  // namespace

EventSystem& EventSystem::Get() { return EngineContext::Part<EventSystem>(); }

void EventSystem::CollectCanvases(const Scene& scene, std::vector<Canvas*>& out) {
    out.clear();
    for (std::size_t i = 0; i < scene.RootCount(); ++i) FindCanvases(*scene.Root(i), out);
    // Insertion sort: stable, and it allocates nothing.
    for (std::size_t i = 1; i < out.size(); ++i) {
        Canvas* c = out[i];
        std::size_t j = i;
        // Only a strictly greater order moves up, which keeps equal orders in scene order: 2, 0, 0
        // becomes 0, 0, 2 with the two zeros as they were.
        while (j > 0 && out[j - 1]->SortOrder() > c->SortOrder()) {
            out[j] = out[j - 1];
            --j;
        }
        out[j] = c;
    }
}

GameObject* EventSystem::Raycast(const Scene& scene, Vector2 screenPoint) {
    // Static so that its storage is used again by later raycasts; `CollectCanvases` empties it
    // first.
    static std::vector<Canvas*> canvases;
    CollectCanvases(scene, canvases);
    // Collected in drawing order, so walking backwards asks the topmost canvas first.
    for (std::size_t i = canvases.size(); i-- > 0;) {
        if (GameObject* hit = RaycastIn(*canvases[i]->gameObject(), screenPoint, {})) return hit;
    }
    return nullptr;
}

void EventSystem::Reset() {
    pressed_ = false;
    data_ = PointerEventData{};
    pressHit_.Reset();
    clickTarget_.Reset();
    dragTarget_.Reset();
    KeyboardFocus::Get().Reset();
}

void EventSystem::Process(Scene& scene, const std::vector<InputEvent>& events) {
    // Holds for one batch only: a back press is seen until the next call.
    backReleased_ = false;
    for (const InputEvent& e : events) {
        switch (e.type) {
            case InputType::PointerDown: PointerDown(scene, e.position); break;
            case InputType::PointerMove: PointerMove(e.position); break;
            case InputType::PointerUp: PointerUp(scene, e.position); break;
            case InputType::Wheel: Scroll(scene, e.position, e.wheel); break;
            case InputType::BackKey: backReleased_ = true; break;
            case InputType::Text:
            case InputType::TextBackspace:
            case InputType::TextReplace:
            case InputType::TextSubmit: InputField::Deliver(e); break;
            // Keeps a back press from earlier in the same batch, which another key must not clear.
            case InputType::Key: backReleased_ = backReleased_ || e.key == Key::Backspace; break;
            case InputType::Quit:
            case InputType::Resize:
            case InputType::Letter: break;
        }
    }
}

// Press and release share one position, so no move is sent between them and no drag can start.
void EventSystem::Tap(const Scene& scene, Vector2 position) {
    PointerDown(scene, position);
    PointerUp(scene, position);
}

GameObject* EventSystem::ClickTargetAt(const Scene& scene, Vector2 screenPoint) {
    return FindHandler<IPointerClickHandler>(Raycast(scene, screenPoint));
}

GameObject* EventSystem::ClickTargetOf(GameObject* object) { return FindHandler<IPointerClickHandler>(object); }

void EventSystem::PointerDown(const Scene& scene, Vector2 position) {
    // The earlier press is finished at its last known position, so its handlers get their release
    // before the new press overwrites the shared data.
    if (pressed_) PointerUp(scene, data_.position);  // a lost release
    GameObject* hit = Raycast(scene, position);
    InputField::PointerPressed(hit);
    pressed_ = true;
    data_.position = position;
    data_.pressPosition = position;
    data_.delta = {};
    data_.scrollDelta = {};
    data_.dragging = false;
    data_.pointerCurrentRaycast = hit;
    pressHit_ = hit;
    // Click and drag targets are sought separately and may differ: a press on a button inside a
    // list can click the button or drag the list.
    clickTarget_ = FindHandler<IPointerClickHandler>(hit);
    dragTarget_ = FindHandler<IDragHandler>(hit);
    GameObject* downTarget = FindHandler<IPointerDownHandler>(hit);
    // Without a pointer-down handler, the object that would be clicked counts as the pressed one.
    data_.pointerPress = downTarget != nullptr ? downTarget : clickTarget_.Get();
    const Canvas* canvas = hit != nullptr ? Canvas::RootCanvasOf(hit) : nullptr;
    // The threshold is in canvas units, so at a scale factor of 0.5 half as many pixels start a
    // drag, and it looks the same on every screen size.
    thresholdPixels_ = kDragThreshold * (canvas != nullptr ? canvas->ScaleFactor() : 1.0f);

    Send<IPointerDownHandler>(downTarget, [this](IPointerDownHandler& h) { h.OnPointerDown(data_); });
    Send<IInitializePotentialDragHandler>(dragTarget_.Get(), [this](IInitializePotentialDragHandler& h) {
        h.OnInitializePotentialDrag(data_);
    });
}

void EventSystem::PointerMove(Vector2 position) {
    data_.delta = position - data_.position;
    data_.position = position;
    // The position is followed without a press too, so the next move's delta is measured from
    // here.
    if (!pressed_) return;
    GameObject* target = dragTarget_.Get();
    if (target == nullptr) return;
    // Measured from the press position, not from the last move, so many small moves add up to a
    // drag.
    if (!data_.dragging && (position - data_.pressPosition).Length() >= thresholdPixels_) {
        data_.dragging = true;
        Send<IBeginDragHandler>(target, [this](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
    }
    if (data_.dragging) {
        target = dragTarget_.Get();  // a handler may have destroyed it
        // The move that starts the drag is also sent as its first drag step.
        Send<IDragHandler>(target, [this](IDragHandler& h) { h.OnDrag(data_); });
    }
}

void EventSystem::PointerUp(const Scene& scene, Vector2 position) {
    if (!pressed_) return;
    // A release elsewhere first counts as a move, which may be the one that passes the threshold
    // and turns the press into a drag.
    if (!(position == data_.position)) PointerMove(position);
    data_.delta = {};
    GameObject* upTarget = FindHandler<IPointerUpHandler>(pressHit_.Get());
    Send<IPointerUpHandler>(upTarget, [this](IPointerUpHandler& h) { h.OnPointerUp(data_); });
    if (!data_.dragging) {
        GameObject* click = clickTarget_.Get();
        // A new raycast is needed because the scene may have changed since the press, or by the
        // release handlers just called.
        GameObject* hit = Raycast(scene, position);
        data_.pointerCurrentRaycast = hit;
        // The click targets are compared, not the graphics hit: pressing a button's label and
        // releasing on its background still clicks, while sliding off the button does not.
        if (click != nullptr && FindHandler<IPointerClickHandler>(hit) == click) {
            Send<IPointerClickHandler>(click, [this](IPointerClickHandler& h) { h.OnPointerClick(data_); });
        }
    } else {
        Send<IEndDragHandler>(dragTarget_.Get(), [this](IEndDragHandler& h) { h.OnEndDrag(data_); });
    }
    // Cleared only after the handlers have run, so they still see the pressed object and whether a
    // drag was under way.
    pressed_ = false;
    data_.dragging = false;
    pressHit_.Reset();
    clickTarget_.Reset();
    dragTarget_.Reset();
    data_.pointerPress.Reset();
}

void EventSystem::Scroll(const Scene& scene, Vector2 position, float wheel) {
    // The wheel goes to what lies under the pointer now, whatever is pressed.
    GameObject* target = FindHandler<IScrollHandler>(Raycast(scene, position));
    data_.scrollDelta = {0.0f, wheel};
    Send<IScrollHandler>(target, [this](IScrollHandler& h) { h.OnScroll(data_); });
    // `data_` outlives the call, so the wheel amount is cleared before later pointer events hand
    // it on.
    data_.scrollDelta = {};
}

}  // namespace Engine
