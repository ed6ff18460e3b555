#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ComponentRoles.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"

namespace Engine {

namespace {

struct LayoutNode {
    LayoutGroup* group;
    ContentSizeFitter* fitter;
};

// Buffers kept between frames so that steady frames do not allocate.
std::vector<Canvas*> g_canvases;
std::vector<LayoutNode> g_nodes;

// Objects with a layout group or a size fitter, parents before children. Component 0 is always the
// transform, so the scans start at 1.
void CollectLayoutNodes(GameObject& object) {
    if (!object.ActiveInHierarchy()) return;
    LayoutNode node{nullptr, nullptr};
    for (std::size_t i = 1; i < object.ComponentCount(); ++i) {
        Component* c = object.ComponentAt(i);
        const unsigned roles = ComponentRoles::Of(*c);
        if ((roles & (ComponentRoles::kLayoutGroup | ComponentRoles::kSizeFitter)) == 0 || !c->IsActiveAndEnabled()) {
            continue;
        }
        if ((roles & ComponentRoles::kLayoutGroup) != 0 && node.group == nullptr) {
            node.group = static_cast<LayoutGroup*>(c);
        } else if ((roles & ComponentRoles::kSizeFitter) != 0 && node.fitter == nullptr) {
            node.fitter = static_cast<ContentSizeFitter*>(c);
        }
    }
    if (node.group != nullptr || node.fitter != nullptr) g_nodes.push_back(node);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) CollectLayoutNodes(*object.Child(i));
}

void RunLayout(Scene& scene) {
    g_nodes.clear();
    for (std::size_t i = 0; i < scene.RootCount(); ++i) CollectLayoutNodes(*scene.Root(i));
    for (int axis = 0; axis < 2; ++axis) {
        // Sizes from the children up, then placement from the parents down.
        for (std::size_t i = g_nodes.size(); i-- > 0;) {
            if (g_nodes[i].group != nullptr) g_nodes[i].group->CalculateLayout(axis);
        }
        for (const LayoutNode& node : g_nodes) {
            if (node.fitter != nullptr) node.fitter->SetLayout(axis);
            if (node.group != nullptr) node.group->SetLayout(axis);
        }
    }
}

struct ClipState {
    bool active = false;
    Rect rect;
};

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.xMax(), b.xMax());
    const float y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Whether a graphic on this transform lies so far outside the clip that none of it could show: its
// rectangle's screen bounds, grown by its own size (text may run past its rectangle), miss the clip.
// Rows scrolled out of a long list are skipped this way instead of being drawn and clipped away.
bool OutsideClip(const GameObject& object, const Affine2D& world, const Rect& clip) {
    const RectTransform* rect = object.GetRectTransform();
    if (rect == nullptr) return false;
    const Rect local = rect->GetRect();
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
    for (int k = 0; k < 4; ++k) {
        const Vector2 p = world.Apply({k % 2 == 0 ? local.x : local.xMax(), k < 2 ? local.y : local.yMax()});
        x0 = k == 0 ? p.x : std::min(x0, p.x);
        y0 = k == 0 ? p.y : std::min(y0, p.y);
        x1 = k == 0 ? p.x : std::max(x1, p.x);
        y1 = k == 0 ? p.y : std::max(y1, p.y);
    }
    const float grow = std::max(x1 - x0, y1 - y0);
    return x1 + grow < clip.x || x0 - grow > clip.xMax() || y1 + grow < clip.y || y0 - grow > clip.yMax();
}

void DrawObject(GameObject& object, Backend& backend, ClipState clip, const Affine2D& parentWorld) {
    if (!object.ActiveInHierarchy()) return;
    const Affine2D world = parentWorld * object.transform()->LocalMatrix();
    const RectMask* mask = nullptr;
    for (std::size_t i = 1; i < object.ComponentCount(); ++i) {
        Component* c = object.ComponentAt(i);
        const unsigned roles = ComponentRoles::Of(*c);
        if ((roles & (ComponentRoles::kGraphic | ComponentRoles::kRectMask)) == 0 || !c->IsActiveAndEnabled()) continue;
        if ((roles & ComponentRoles::kGraphic) != 0) {
            if (!clip.active || !OutsideClip(object, world, clip.rect)) {
                static_cast<Graphic*>(c)->Draw(backend, world);
            }
        } else {
            mask = static_cast<RectMask*>(c);
        }
    }
    if (object.ChildCount() == 0) return;
    ClipState inner = clip;
    if (mask != nullptr) {
        const Rect own = mask->ClipRect();
        inner.rect = clip.active ? Intersect(clip.rect, own) : own;
        inner.active = true;
        // Nothing inside an empty clip can show.
        if (inner.rect.width <= 0.0f || inner.rect.height <= 0.0f) return;
        backend.SetClip(&inner.rect);
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) DrawObject(*object.Child(i), backend, inner, world);
    if (mask != nullptr) backend.SetClip(clip.active ? &clip.rect : nullptr);
}

}  // namespace

void UiSystem::ProcessInput(Scene& scene, const std::vector<InputEvent>& events) {
    EventSystem::Get().Process(scene, events);
    KeyboardFocus::Get().Process(scene, events);
}

void UiSystem::Layout(Scene& scene) {
    Backend* backend = Backend::Current();
    EventSystem::CollectCanvases(scene, g_canvases);
    if (backend != nullptr) {
        const Vector2 screen = backend->DrawableSize();
        for (Canvas* canvas : g_canvases) canvas->FitToScreen(screen);
    }
    if (RectTransform::ChangeCount() == EngineContext::Get().laidOutAt) return;
    RunLayout(scene);
    EngineContext::Get().laidOutAt = RectTransform::ChangeCount();
}

void UiSystem::Draw(Scene& scene, Backend& backend) {
    EventSystem::CollectCanvases(scene, g_canvases);
    for (Canvas* canvas : g_canvases) {
        // A canvas may sit under plain transforms; its own parents give the starting matrix.
        const Transform* parent = canvas->transform()->Parent();
        DrawObject(*canvas->gameObject(), backend, {}, parent != nullptr ? parent->WorldMatrix() : Affine2D{});
    }
    backend.SetClip(nullptr);
    KeyboardFocus::Get().DrawRing(backend);
}

bool UiSystem::BackKeyReleased() { return EventSystem::BackKeyReleased(); }

}  // namespace Engine
