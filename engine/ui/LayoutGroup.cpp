/*
 * Supplies the steps that concrete layout groups share: gathering the children that take part,
 * finding where an aligned block starts, and writing a child's size and position into its
 * RectTransform. Changes to the settings or the enabled state bump the shared change count, while
 * placement writes a size or position only when it differs from the stored one. CollectChildren
 * stores raw pointers, so it has to run again once the children have changed.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/LayoutUtility.h"

namespace Engine {

// Copies the settings only: children_ starts empty, because the other group's pointers name its
// own children, and the totals start at zero.
LayoutGroup::LayoutGroup(const LayoutGroup& other)
    : Component(other), ILayoutContent(other), padding_(other.padding_), childAlignment_(other.childAlignment_) {}

void LayoutGroup::SetPadding(RectOffset padding) {
    padding_ = padding;
    MarkChanged();
}

void LayoutGroup::SetChildAlignment(TextAnchor alignment) {
    childAlignment_ = alignment;
    MarkChanged();
}

void LayoutGroup::OnEnable() { MarkChanged(); }
void LayoutGroup::OnDisable() { MarkChanged(); }
void LayoutGroup::MarkChanged() { RectTransform::BumpChangeCount(); }

void LayoutGroup::CollectChildren() {
    children_.clear();
    const GameObject* self = gameObject();
    for (std::size_t i = 0; i < self->ChildCount(); ++i) {
        GameObject* child = self->Child(i);
        if (LayoutUtility::TakesPart(*child)) children_.push_back(child->GetRectTransform());
    }
}

float LayoutGroup::OwnSize(int axis) const {
    const RectTransform* rect = gameObject()->GetRectTransform();
    return rect != nullptr ? AxisOf(rect->Size(), axis) : 0.0f;
}

float LayoutGroup::StartOffset(int axis, float requiredWithoutPadding) const {
    const float required = requiredWithoutPadding + (axis == 0 ? padding_.Horizontal() : padding_.Vertical());
    // With a width of 100, left and right padding of 10 and a block of 40, the surplus is 40; an
    // alignment fraction of 0.5 then starts the block at 10 + 20 = 30.
    const float surplus = std::max(0.0f, OwnSize(axis) - required);
    const float alignment = axis == 0 ? AnchorFractionX(childAlignment_) : AnchorFractionFromTop(childAlignment_);
    return (axis == 0 ? padding_.left : padding_.top) + surplus * alignment;
}

namespace {
// Gathers the anchors at the parent's top-left corner, keeping the child's size.
void AnchorToCorner(RectTransform& child) {
    const Vector2 corner{0.0f, 1.0f};
    if (child.AnchorMin() == corner && child.AnchorMax() == corner) return;
    // Read before the anchors move, since sizeDelta is relative to the anchors and would give
    // another size afterwards.
    const Vector2 size = child.Size();
    child.SetAnchors(corner, corner);
    child.SetSizeDelta(size);
}
}  // namespace

void LayoutGroup::PlaceChild(RectTransform& child, int axis, float position, float size) {
    AnchorToCorner(child);
    // With the anchors together, sizeDelta is the size.
    Vector2 sizeDelta = child.SizeDelta();
    if (AxisOf(sizeDelta, axis) != size) {
        SetAxis(sizeDelta, axis, size);
        child.SetSizeDelta(sizeDelta);
    }
    PlaceChild(child, axis, position);
}

void LayoutGroup::PlaceChild(RectTransform& child, int axis, float position) {
    AnchorToCorner(child);
    const float size = AxisOf(child.SizeDelta(), axis);
    const float pivot = AxisOf(child.Pivot(), axis);
    // Anchored y grows upwards, hence the negation: a child 20 high with pivot 0.5, placed 30 from
    // the top, gets -30 - 10 = -40.
    const float value = axis == 0 ? position + size * pivot : -position - size * (1.0f - pivot);
    Vector2 anchored = child.AnchoredPosition();
    if (AxisOf(anchored, axis) != value) {
        SetAxis(anchored, axis, value);
        child.SetAnchoredPosition(anchored);
    }
}

}  // namespace Engine
