#include "engine/ui/KeyboardFocus.h"

#include <algorithm>
#include <cmath>

#include "engine/core/EngineContext.h"
#include "engine/core/FrameRequest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ComponentRoles.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Focusable.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

namespace Engine {

namespace {

constexpr std::size_t kRemembered = 8;

bool WantsFocus(const GameObject& object) {
    for (std::size_t i = 1; i < object.ComponentCount(); ++i) {
        Component* c = object.ComponentAt(i);
        const unsigned roles = ComponentRoles::Of(*c);
        // A disabled control does not react; an `IFocusable` says for itself (a tile switches its own
        // updates off while it rests).
        if ((roles & ComponentRoles::kSelectable) != 0 && c->IsActiveAndEnabled() &&
            static_cast<Selectable*>(c)->Interactable()) {
            return true;
        }
        if ((roles & ComponentRoles::kFocusable) != 0 && dynamic_cast<IFocusable*>(c)->CanTakeFocus()) return true;
    }
    return false;
}

Vector2 CentreOf(const GameObject& object) {
    const RectTransform* rect = object.GetRectTransform();
    return rect != nullptr ? rect->WorldRect().center() : object.transform()->Position().XY();
}

bool OnScreen(Vector2 at, Vector2 screen) { return at.x >= 0.0f && at.y >= 0.0f && at.x < screen.x && at.y < screen.y; }

bool Under(const GameObject* object, const GameObject* ancestor) {
    for (const GameObject* o = object; o != nullptr; o = o->Parent()) {
        if (o == ancestor) return true;
    }
    return false;
}

// A row of a list scrolled out of its view counts while the view itself can be reached (on the screen,
// not under a panel): focusing it scrolls it in. The answer is kept per view for one collection.
struct ScrollViews {
    std::vector<std::pair<const ScrollRect*, bool>> known;

    bool Reachable(const Scene& scene, const ScrollRect& scroll, Vector2 screen) {
        for (const auto& [view, reachable] : known) {
            if (view == &scroll) return reachable;
        }
        const Vector2 at = scroll.ViewWorldRect().center();
        const bool reachable = OnScreen(at, screen) && Under(EventSystem::Raycast(scene, at), scroll.gameObject());
        known.emplace_back(&scroll, reachable);
        return reachable;
    }
};

// On the screen, and a tap at its centre reaches its own click handler: not covered, not clipped away;
// or else a row its list's view scrolled away.
bool Reachable(const Scene& scene, GameObject& object, Vector2 screen, ScrollViews& views) {
    if (object.GetRectTransform() == nullptr) return false;
    GameObject* handler = EventSystem::ClickTargetOf(&object);
    if (handler == nullptr) return false;
    const Vector2 at = CentreOf(object);
    if (OnScreen(at, screen) && EventSystem::ClickTargetAt(scene, at) == handler) return true;
    const ScrollRect* scroll = ScrollRect::Holding(object);
    // A row in the view but covered stays unreachable; so does one whose click goes to the list itself.
    if (scroll == nullptr || scroll->ViewWorldRect().Contains(at) || !Under(handler, scroll->Content()->gameObject()))
        return false;
    return views.Reachable(scene, *scroll, screen);
}

// The object (itself or the first parent) with the `IFocusGroup` the target belongs to, or nullptr.
GameObject* GroupOf(const GameObject* object) {
    for (const GameObject* o = object; o != nullptr; o = o->Parent()) {
        for (std::size_t i = 1; i < o->ComponentCount(); ++i) {
            Component* c = o->ComponentAt(i);
            if ((ComponentRoles::Of(*c) & ComponentRoles::kFocusGroup) != 0 && c->IsActiveAndEnabled())
                return const_cast<GameObject*>(o);
        }
    }
    return nullptr;
}

IFocusGroup* FocusGroupOn(GameObject* object) {
    for (std::size_t i = 1; object != nullptr && i < object->ComponentCount(); ++i) {
        Component* c = object->ComponentAt(i);
        if ((ComponentRoles::Of(*c) & ComponentRoles::kFocusGroup) != 0 && c->IsActiveAndEnabled())
            return dynamic_cast<IFocusGroup*>(c);
    }
    return nullptr;
}

bool Contains(const std::vector<GameObject*>& targets, const GameObject* object) {
    return object != nullptr && std::find(targets.begin(), targets.end(), object) != targets.end();
}

Vector2 DirectionOf(Key key) {
    constexpr float d = 0.70710678f;
    switch (key) {
        case Key::Up: return {0.0f, 1.0f};
        case Key::Down: return {0.0f, -1.0f};
        case Key::Left: return {-1.0f, 0.0f};
        case Key::Right: return {1.0f, 0.0f};
        case Key::UpLeft: return {-d, d};
        case Key::UpRight: return {d, d};
        case Key::DownLeft: return {-d, -d};
        case Key::DownRight: return {d, -d};
        default: return {};
    }
}

// A filled frame between two rectangles, the inner one inside the outer.
void AddFrame(std::vector<Vertex>& out, Rect outer, Rect inner, Color color) {
    const Rect parts[4] = {
        {outer.x, inner.yMax(), outer.width, outer.yMax() - inner.yMax()},
        {outer.x, outer.y, outer.width, inner.y - outer.y},
        {outer.x, inner.y, inner.x - outer.x, inner.height},
        {inner.xMax(), inner.y, outer.xMax() - inner.xMax(), inner.height},
    };
    for (const Rect& r : parts) {
        const Vector2 a{r.x, r.y};
        const Vector2 b{r.xMax(), r.y};
        const Vector2 c{r.xMax(), r.yMax()};
        const Vector2 d{r.x, r.yMax()};
        for (Vector2 p : {a, b, c, a, c, d}) out.push_back(Vertex{p, {}, color});
    }
}

// A row partly or wholly outside its list's view comes into it, so that the ring shows round it and a
// press reaches it.
void BringIntoView(GameObject* target) {
    if (target == nullptr || target->GetRectTransform() == nullptr) return;
    if (ScrollRect* scroll = ScrollRect::Holding(*target)) scroll->ScrollIntoView(*target->GetRectTransform());
}

// Scrolled out of its list's view by the wheel: the ring would stand over whatever is beside the list.
bool OutOfItsView(const GameObject& target) {
    const ScrollRect* scroll = ScrollRect::Holding(target);
    return scroll != nullptr && !scroll->ViewWorldRect().Contains(CentreOf(target));
}

Rect Grown(Rect r, float by) { return {r.x - by, r.y - by, r.width + 2.0f * by, r.height + 2.0f * by}; }

}  // namespace

KeyboardFocus& KeyboardFocus::Get() { return EngineContext::Part<KeyboardFocus>(); }

void KeyboardFocus::CollectTargets(const Scene& scene, std::vector<GameObject*>& out) {
    out.clear();
    const Backend* backend = Backend::Current();
    if (backend == nullptr) return;
    const Vector2 screen = backend->DrawableSize();
    ScrollViews views;
    scene.ForEachObject([&](GameObject& object) {
        if (!object.ActiveInHierarchy() || !WantsFocus(object) || !Reachable(scene, object, screen, views)) return;
        // A control inside another (a row's toggle) is the outer one's part: one stop for both. Parents
        // come first in this walk.
        for (const GameObject* o = object.Parent(); o != nullptr; o = o->Parent()) {
            if (Contains(out, o)) return;
        }
        out.push_back(&object);
    });
    SortVisually(out);
}

// Rows from the top: a row is the first target left and every next one whose centre lies within the
// first one's height; each row runs from the left. A list's rows scrolled out of its view sort as if at
// the view's nearer edge, in their list's order, so the list stays one run between what is above and
// below it.
void KeyboardFocus::SortVisually(std::vector<GameObject*>& targets) {
    struct Placed {
        GameObject* object;
        Vector2 at;
        float bottom;
    };
    static std::vector<Placed> keys;
    keys.clear();
    for (GameObject* t : targets) {
        Vector2 at = CentreOf(*t);
        if (const ScrollRect* scroll = ScrollRect::Holding(*t)) {
            const Rect view = scroll->ViewWorldRect();
            at.y = std::clamp(at.y, view.y, view.yMax());
        }
        keys.push_back({t, at, at.y - t->GetRectTransform()->WorldRect().height / 2.0f});
    }
    std::stable_sort(keys.begin(), keys.end(), [](const Placed& a, const Placed& b) { return a.at.y > b.at.y; });
    for (std::size_t start = 0; start < keys.size();) {
        const float bottom = keys[start].bottom;
        std::size_t end = start + 1;
        while (end < keys.size() && keys[end].at.y >= bottom) ++end;
        std::stable_sort(keys.begin() + static_cast<std::ptrdiff_t>(start),
                         keys.begin() + static_cast<std::ptrdiff_t>(end),
                         [](const Placed& a, const Placed& b) { return a.at.x < b.at.x; });
        start = end;
    }
    for (std::size_t i = 0; i < keys.size(); ++i) targets[i] = keys[i].object;
}

void KeyboardFocus::Reset() {
    focused_.Reset();
    remembered_.clear();
    ringShown_ = false;
    provisional_ = false;
    focusGroup_.Reset();
}

void KeyboardFocus::Process(Scene& scene, const std::vector<InputEvent>& events) {
    bool keys = false;
    for (const InputEvent& e : events) {
        if (e.type == InputType::PointerDown && ringShown_) {
            ringShown_ = false;
            FrameRequest::Redraw();
        }
        keys = keys || e.type == InputType::Letter || (e.type == InputType::Key && e.key != Key::Backspace);
    }
    if (!keys && !focused_ && remembered_.empty()) return;  // a pointer-only player pays nothing here
    std::vector<GameObject*> targets;
    CollectTargets(scene, targets);
    KeepOnTarget(targets);
    for (const InputEvent& e : events) {
        if (e.type == InputType::Letter) {
            TypeLetter(targets, e.letter);
            continue;
        }
        if (e.type != InputType::Key) continue;
        switch (e.key) {
            case Key::Tab: Step(targets, e.shift ? -1 : 1); break;
            case Key::Enter:
            case Key::Space:
                Press(scene);
                CollectTargets(scene, targets);  // the tap may have changed what can be reached
                break;
            case Key::None:
            case Key::Backspace: break;
            default: Move(targets, e.key); break;
        }
    }
}

void KeyboardFocus::KeepOnTarget(const std::vector<GameObject*>& targets) {
    GameObject* current = focused_.Get();
    const bool onTarget = Contains(targets, current);
    if (onTarget) {
        // Kept for the moment it leaves: a tile of a found word flies out of its board.
        focusGroup_ = GroupOf(current);
        focusCentre_ = CentreOf(*current);
        if (!provisional_) return;
    }
    std::erase_if(remembered_, [](const Ref<GameObject>& r) { return !r; });
    if (current != nullptr && !onTarget && !provisional_) {
        if (std::find(remembered_.begin(), remembered_.end(), focused_) == remembered_.end()) remembered_.push_back(focused_);
        if (remembered_.size() > kRemembered) remembered_.erase(remembered_.begin());
    }
    for (std::size_t i = remembered_.size(); i-- > 0;) {
        GameObject* back = remembered_[i].Get();
        if (!Contains(targets, back)) continue;
        remembered_.erase(remembered_.begin() + static_cast<std::ptrdiff_t>(i));
        Place(back, false);
        return;
    }
    if (!ringShown_) {
        if (!onTarget) Place(nullptr, false);
        return;
    }
    // A member that left its group in place (a tile of a found word) hands the focus to its nearest
    // neighbour there. Anything else (a panel over it, its screen gone) hands it to the first target, for
    // as long as the player presses nothing: a screen sliding in may show its first target last.
    if (current != nullptr && !onTarget && !provisional_) {
        if (GameObject* next = NearestInGroup(targets)) {
            Place(next, false);
            return;
        }
    }
    Place(targets.empty() ? nullptr : targets.front(), true);
}

GameObject* KeyboardFocus::NearestInGroup(const std::vector<GameObject*>& targets) const {
    const GameObject* group = focusGroup_.Get();
    if (group == nullptr) return nullptr;
    GameObject* next = nullptr;
    float best = 0.0f;
    for (GameObject* t : targets) {
        const float d = (CentreOf(*t) - focusCentre_).Length();
        if (GroupOf(t) == group && (next == nullptr || d < best)) {
            next = t;
            best = d;
        }
    }
    return next;
}

void KeyboardFocus::Place(GameObject* target, bool provisional) {
    provisional_ = provisional;
    if (target == focused_.Get()) return;
    BringIntoView(target);
    focused_ = target;
    FrameRequest::Redraw();
}

void KeyboardFocus::Step(const std::vector<GameObject*>& targets, int direction) {
    // A group is one stop (its arrows move inside it): the focused member, or else its first one.
    GameObject* current = focused_.Get();
    const GameObject* currentGroup = GroupOf(current);
    std::vector<GameObject*> stops;
    std::vector<const GameObject*> groups;
    for (GameObject* t : targets) {
        const GameObject* group = GroupOf(t);
        if (group == nullptr) {
            stops.push_back(t);
        } else if (group == currentGroup) {
            if (t == current) stops.push_back(t);
        } else if (std::find(groups.begin(), groups.end(), group) == groups.end()) {
            groups.push_back(group);
            stops.push_back(t);
        }
    }
    if (stops.empty()) return;
    const auto at = std::find(stops.begin(), stops.end(), current);
    const auto n = static_cast<std::ptrdiff_t>(stops.size());
    std::ptrdiff_t index = at == stops.end() ? (direction > 0 ? 0 : n - 1) : ((at - stops.begin()) + direction + n) % n;
    Focus(stops[static_cast<std::size_t>(index)]);
}

void KeyboardFocus::Move(const std::vector<GameObject*>& targets, Key key) {
    GameObject* from = focused_.Get();
    if (from == nullptr) {
        if (!targets.empty()) Focus(targets.front());
        return;
    }
    const GameObject* group = GroupOf(from);
    const Vector2 direction = DirectionOf(key);
    const Vector2 origin = CentreOf(*from);
    GameObject* best = nullptr;
    float bestScore = 0.0f;
    for (GameObject* t : targets) {
        if (t == from || (group != nullptr && GroupOf(t) != group)) continue;
        const Vector2 v = CentreOf(*t) - origin;
        const float along = v.x * direction.x + v.y * direction.y;
        const float across = std::fabs(v.x * direction.y - v.y * direction.x);
        // Within 45 degrees of the direction, the nearest ahead, keeping to the line.
        if (along <= 0.0f || across >= along) continue;
        const float score = along + 2.0f * across;
        if (best == nullptr || score < bestScore) {
            best = t;
            bestScore = score;
        }
    }
    if (best != nullptr) Focus(best);
    else Focus(from);  // shows the ring where it is
}

void KeyboardFocus::TypeLetter(const std::vector<GameObject*>& targets, char32_t letter) {
    IFocusGroup* group = FocusGroupOn(GroupOf(focused_.Get()));
    for (std::size_t i = 0; group == nullptr && i < targets.size(); ++i) group = FocusGroupOn(GroupOf(targets[i]));
    if (group == nullptr) return;
    GameObject* next = group->FocusForLetter(letter, focused_.Get());
    if (Contains(targets, next)) Focus(next);
}

void KeyboardFocus::Press(Scene& scene) {
    GameObject* target = focused_.Get();
    if (target == nullptr) return;
    ringShown_ = true;
    provisional_ = false;
    BringIntoView(target);
    EventSystem::Get().Tap(scene, CentreOf(*target));
}

void KeyboardFocus::Focus(GameObject* target) {
    provisional_ = false;
    BringIntoView(target);
    if (target == focused_.Get() && ringShown_) return;
    focused_ = target;
    ringShown_ = true;
    FrameRequest::Redraw();
}

void KeyboardFocus::SetFocus(GameObject* target) {
    if (target == nullptr) {
        focused_.Reset();
        FrameRequest::Redraw();
        return;
    }
    Focus(target);
}

void KeyboardFocus::DrawRing(Backend& backend) const {
    const GameObject* target = focused_.Get();
    if (!ringShown_ || target == nullptr || !target->ActiveInHierarchy() || OutOfItsView(*target)) return;
    const RectTransform* rect = target->GetRectTransform();
    if (rect == nullptr) return;
    const Canvas* canvas = Canvas::RootCanvasOf(target);
    const float scale = canvas != nullptr && canvas->ScaleFactor() > 0.0f ? canvas->ScaleFactor() : 1.0f;
    const float band = std::max(1.0f, std::round(kRingBand * scale));
    // Around the target, but kept on the screen: a target as large as the screen gets it inside.
    const Vector2 screen = backend.DrawableSize();
    Rect outer = Grown(rect->WorldRect(), 2.0f * band);
    const float x0 = std::max(outer.x, 0.0f);
    const float y0 = std::max(outer.y, 0.0f);
    outer = {x0, y0, std::min(outer.xMax(), screen.x) - x0, std::min(outer.yMax(), screen.y) - y0};
    if (outer.width <= 4.0f * band || outer.height <= 4.0f * band) return;
    static std::vector<Vertex> vertices;
    vertices.clear();
    AddFrame(vertices, outer, Grown(outer, -band), Color{0.07f, 0.07f, 0.09f, 1.0f});
    AddFrame(vertices, Grown(outer, -band), Grown(outer, -2.0f * band), Color{1.0f, 1.0f, 1.0f, 1.0f});
    backend.SetClip(nullptr);
    backend.DrawTriangles(0, vertices.data(), static_cast<int>(vertices.size()));
}

}  // namespace Engine
