/*
 * Keeps each object's placement relative to its parent and works out every world value on demand
 * by walking up the parents, so no world value here can go stale. World setters run the other way:
 * they turn the given value into a local one using the parent's placement, then store it through
 * the local setter. Setters return early when the value is unchanged, and otherwise end in
 * `NotifyChanged`, which asks for a redraw. Rectangles store an anchored position instead of a
 * local x and y, so shared code reads the position through the virtual `LocalPosition()`.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace Engine {

namespace {
// A negative x*y means exactly one of the two axes is flipped over the whole chain. Two flips
// amount to a half turn, which keeps the direction of rotation, so (-1, -1) is not mirrored.
bool IsMirrored(const Transform* t) {
    Vector3 s = t->LossyScale();
    return s.x * s.y < 0.0f;
}
}  // namespace

Transform* Transform::Parent() const {
    GameObject* parent = gameObject()->Parent();
    return parent != nullptr ? parent->transform() : nullptr;
}

// Moves ownership of the object from one sibling list to another, where it becomes the last
// sibling. Passing the current parent does nothing, not even a reorder.
void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    GameObject* self = gameObject();
    GameObject* newParent = parent != nullptr ? parent->gameObject() : nullptr;
    GameObject* oldParent = self->parent_;
    if (newParent == oldParent) return;
    // The walk starts at the new parent itself, so it also refuses making an object its own
    // parent. A cycle would leave the objects owning each other, cut off from the scene's roots.
    for (GameObject* p = newParent; p != nullptr; p = p->parent_) {
        if (p == self) {
            Log::Error(Concat("[Transform] Cannot make ", self->Path(), " a child of its own descendant."));
            return;
        }
    }
    // World values must be read before the move, because they are computed through the old parent.
    Vector3 worldPosition = Position();
    Vector3 worldEuler = EulerAngles();
    Vector3 worldScale = LossyScale();

    Scene* scene = self->scene_;
    auto& from = scene->SiblingsOf(oldParent);
    auto it = std::find_if(from.begin(), from.end(), [self](const auto& p) { return p.get() == self; });
    std::unique_ptr<GameObject> owned = std::move(*it);
    from.erase(it);
    self->parent_ = newParent;
    scene->SiblingsOf(newParent).push_back(std::move(owned));

    if (worldPositionStays) {
        // The local scale is the old world scale divided by the new parent's: world 2 under a
        // parent of 4 gives 0.5. Where the parent's scale is practically zero, the world value is
        // taken as it is.
        Vector3 parentScale = parent != nullptr ? parent->LossyScale() : Vector3{1, 1, 1};
        auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : a; };
        localScale_ = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                       safeDiv(worldScale.z, parentScale.z)};
        SetEulerAngles(worldEuler);
        SetPosition(worldPosition);
    }
    // Needed even if the setters above returned early, since the scale was written directly and
    // the parent has changed in any case.
    NotifyChanged();

    // Activation comes last, so whatever it runs finds the object under its new parent with its
    // final placement. A root counts as having an active parent, and only a real flip of the state
    // runs anything.
    const bool wasActive = self->activeInHierarchy_;
    self->UpdateActiveInHierarchy(newParent == nullptr || newParent->activeInHierarchy_);
    if (self->activeInHierarchy_ != wasActive) {
        if (self->activeInHierarchy_) {
            self->RunActivation();
        } else {
            self->RunDeactivation();
        }
    }
}

int Transform::ChildCount() const { return static_cast<int>(gameObject()->ChildCount()); }

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return gameObject()->Child(static_cast<std::size_t>(index))->transform();
}

int Transform::GetSiblingIndex() const {
    GameObject* self = gameObject();
    const auto& siblings = self->scene_->SiblingsOf(self->parent_);
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == self) return static_cast<int>(i);
    }
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    GameObject* self = gameObject();
    auto& siblings = self->scene_->SiblingsOf(self->parent_);
    int current = GetSiblingIndex();
    // Indices out of range go to the nearest end. The target counts positions after the removal,
    // so it is also the final index: moving A to 2 in A, B, C, D leaves B, C, D, then gives B, C,
    // A, D.
    int target = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (current < 0 || current == target) return;
    std::unique_ptr<GameObject> owned = std::move(siblings[static_cast<std::size_t>(current)]);
    siblings.erase(siblings.begin() + current);
    siblings.insert(siblings.begin() + target, std::move(owned));
    NotifyChanged();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(ChildCountOfParentMinusOne()); }

void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

int Transform::ChildCountOfParentMinusOne() const {
    GameObject* self = gameObject();
    return static_cast<int>(self->scene_->SiblingsOf(self->parent_).size()) - 1;
}

void Transform::SetLocalPosition(Vector3 position) {
    if (localPosition_ == position) return;
    localPosition_ = position;
    NotifyChanged();
}

// x and y come from the full matrix, while z is a plain sum of local depths that scale and
// rotation do not touch.
Vector3 Transform::Position() const {
    Affine2D world = WorldMatrix();
    float z = LocalPosition().z;
    for (Transform* p = Parent(); p != nullptr; p = p->Parent()) z += p->LocalPosition().z;
    return {world.tx, world.ty, z};
}

void Transform::SetPosition(Vector3 position) {
    Transform* parent = Parent();
    if (parent == nullptr) {
        SetLocalPosition(position);
        return;
    }
    // The inverse of `Position`: x and y go back through the parent's matrix, and z loses the
    // parent's summed depth.
    Vector2 local = parent->WorldMatrix().Inverse().Apply(position.XY());
    SetLocalPosition({local.x, local.y, position.z - parent->Position().z});
}

void Transform::SetLocalScale(Vector3 scale) {
    if (localScale_ == scale) return;
    localScale_ = scale;
    NotifyChanged();
}

// Multiplies axis by axis and ignores rotation, so under an unevenly scaled parent a rotated
// child's result is only an approximation of its visible scale.
Vector3 Transform::LossyScale() const {
    Vector3 s = localScale_;
    for (Transform* p = Parent(); p != nullptr; p = p->Parent()) {
        s = {s.x * p->localScale_.x, s.y * p->localScale_.y, s.z * p->localScale_.z};
    }
    return s;
}

void Transform::SetLocalEulerAngles(Vector3 degrees) {
    if (localEuler_ == degrees) return;
    localEuler_ = degrees;
    NotifyChanged();
}

Vector3 Transform::EulerAngles() const {
    Transform* parent = Parent();
    if (parent == nullptr) return localEuler_;
    Vector3 p = parent->EulerAngles();
    // A mirrored parent reverses the sense of its child's turn: with the parent at 30 and a local
    // angle of 10, the world angle is 20 rather than 40. `SetEulerAngles` undoes this with 30 - 20
    // = 10.
    float z = IsMirrored(parent) ? p.z - localEuler_.z : p.z + localEuler_.z;
    return {localEuler_.x, localEuler_.y, z};
}

void Transform::SetEulerAngles(Vector3 degrees) {
    Transform* parent = Parent();
    if (parent == nullptr) {
        SetLocalEulerAngles(degrees);
        return;
    }
    float pz = parent->EulerAngles().z;
    float z = IsMirrored(parent) ? pz - degrees.z : degrees.z - pz;
    SetLocalEulerAngles({degrees.x, degrees.y, z});
}

// Only the sign of axis.z counts, so a tilted axis turns the object by the full angle about z. The
// position orbits the point and the object's own angle grows by the same amount: 90 degrees about
// the origin takes (1, 0) to (0, 1).
void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    if (std::fabs(axis.z) < 1e-6f) {
        Log::Warning("[Transform] RotateAround about an axis in the x-y plane is not supported in 2D; ignored.");
        return;
    }
    float angle = axis.z > 0 ? degrees : -degrees;
    Vector3 pos = Position();
    float r = angle * kDegToRad;
    float dx = pos.x - point.x;
    float dy = pos.y - point.y;
    Vector3 turned{point.x + dx * std::cos(r) - dy * std::sin(r), point.y + dx * std::sin(r) + dy * std::cos(r), pos.z};
    Vector3 euler = EulerAngles();
    SetEulerAngles({euler.x, euler.y, euler.z + angle});
    SetPosition(turned);
}

Affine2D Transform::LocalMatrix() const {
    Vector3 p = LocalPosition();
    return Affine2D::TRS(p.XY(), localEuler_.z, localScale_.XY());
}

// Local placement applies first, then each parent's outwards. Nothing is cached, so the cost grows
// with the depth of the object.
Affine2D Transform::WorldMatrix() const {
    Transform* parent = Parent();
    return parent != nullptr ? parent->WorldMatrix() * LocalMatrix() : LocalMatrix();
}

// RectTransform

void RectTransform::SetAnchorMin(Vector2 v) {
    if (anchorMin_ == v) return;
    anchorMin_ = v;
    NotifyChanged();
}
void RectTransform::SetAnchorMax(Vector2 v) {
    if (anchorMax_ == v) return;
    anchorMax_ = v;
    NotifyChanged();
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (anchorMin_ == min && anchorMax_ == max) return;
    anchorMin_ = min;
    anchorMax_ = max;
    NotifyChanged();
}
void RectTransform::SetPivot(Vector2 v) {
    if (pivot_ == v) return;
    pivot_ = v;
    NotifyChanged();
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
    if (anchoredPosition_ == v) return;
    anchoredPosition_ = v;
    NotifyChanged();
}
void RectTransform::SetSizeDelta(Vector2 v) {
    if (sizeDelta_ == v) return;
    sizeDelta_ = v;
    NotifyChanged();
}

Vector2 RectTransform::ParentSize() const {
    GameObject* parent = gameObject()->Parent();
    const RectTransform* rect = parent != nullptr ? parent->GetRectTransform() : nullptr;
    return rect != nullptr ? rect->Size() : Vector2{};
}

// Adds the share of the parent that the anchors span to `sizeDelta_`: anchors 0 to 1 in a parent
// 400 wide with a delta of -20 give 380. With both anchors equal, the size is just the delta. A
// stretched parent resolves its own size the same way, up the tree.
Vector2 RectTransform::Size() const {
    Vector2 p = ParentSize();
    return {sizeDelta_.x + (anchorMax_.x - anchorMin_.x) * p.x, sizeDelta_.y + (anchorMax_.y - anchorMin_.y) * p.y};
}

Rect RectTransform::GetRect() const {
    Vector2 size = Size();
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// Solves `Size` for the delta: a size of 300 with anchors spanning half of a 400 parent stores
// 100. Any axis other than 0 means y.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Vector2 p = ParentSize();
    const Vector2 before = sizeDelta_;
    if (axis == 0) {
        sizeDelta_.x = size - (anchorMax_.x - anchorMin_.x) * p.x;
    } else {
        sizeDelta_.y = size - (anchorMax_.y - anchorMin_.y) * p.y;
    }
    if (sizeDelta_ == before) return;
    NotifyChanged();
}

// The point from which `anchoredPosition_` is measured, relative to the parent's pivot. It lies at
// this pivot's fraction between the two anchors: both anchors at x = 0, in a parent 400 wide with
// its pivot at 0.5, give (0 - 0.5) * 400 = -200. Without a parent rectangle it is the origin.
Vector2 RectTransform::AnchorReference() const {
    GameObject* parent = gameObject()->Parent();
    const RectTransform* rect = parent != nullptr ? parent->GetRectTransform() : nullptr;
    if (rect == nullptr) return {};
    Vector2 p = rect->Size();
    Vector2 parentPivot = rect->Pivot();
    Vector2 anchor{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x, anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
    return {(anchor.x - parentPivot.x) * p.x, (anchor.y - parentPivot.y) * p.y};
}

Vector3 RectTransform::LocalPosition() const {
    Vector2 ref = AnchorReference();
    return {ref.x + anchoredPosition_.x, ref.y + anchoredPosition_.y, localPosition_.z};
}

// Stores x and y as an offset from the anchor reference; only z goes into `localPosition_`. A
// later change of anchors or parent size therefore moves the object while its anchored position
// stays the same.
void RectTransform::SetLocalPosition(Vector3 position) {
    Vector2 ref = AnchorReference();
    const Vector2 anchored{position.x - ref.x, position.y - ref.y};
    if (anchoredPosition_ == anchored && localPosition_.z == position.z) return;
    anchoredPosition_ = anchored;
    localPosition_.z = position.z;
    NotifyChanged();
}

void RectTransform::GetWorldCorners(Vector2 corners[4]) const {
    Rect r = GetRect();
    Affine2D m = WorldMatrix();
    corners[0] = m.Apply({r.x, r.y});
    corners[1] = m.Apply({r.x, r.yMax()});
    corners[2] = m.Apply({r.xMax(), r.yMax()});
    corners[3] = m.Apply({r.xMax(), r.y});
}

// Bounds all four corners because rotation or mirroring can make any of them the extreme one. A
// 100 by 100 square turned by 45 degrees yields sides of about 141.
Rect RectTransform::WorldRect() const {
    Vector2 c[4];
    GetWorldCorners(c);
    float minX = std::min({c[0].x, c[1].x, c[2].x, c[3].x});
    float maxX = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    float minY = std::min({c[0].y, c[1].y, c[2].y, c[3].y});
    float maxY = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    return {minX, minY, maxX - minX, maxY - minY};
}

// Marks this rectangle alone, although those below may derive their size and place from it; the
// global counter is what tells of a change anywhere.
void RectTransform::OnTransformChanged() {
    layoutDirty_ = true;
    BumpChangeCount();
}

}  // namespace Engine
