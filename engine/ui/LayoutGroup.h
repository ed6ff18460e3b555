#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/TextAnchor.h"

namespace Engine {

class RectTransform;

/// Padding inside a layout group's rectangle.
struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
};

/// Places its active children. The layout pass calls, per axis (widths first, then heights),
/// `CalculateLayout` children-first to gather sizes, then `SetLayout` parents-first to place.
/// Groups measure from their top-left corner, x to the right and y downwards; a placed child gets its
/// anchors at that corner and anchoredPosition (x + w * pivot.x, -y - h * (1 - pivot.y)).
class LayoutGroup : public Component, public ILayoutContent {
public:
    const RectOffset& Padding() const { return padding_; }
    void SetPadding(RectOffset padding);
    TextAnchor ChildAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor alignment);

    /// Gathers the children's sizes along an axis and works out this group's preferred size.
    virtual void CalculateLayout(int axis) = 0;
    /// Places the children along an axis.
    virtual void SetLayout(int axis) = 0;

    float PreferredLayoutSize(int axis) const override { return totalPreferred_[axis == 0 ? 0 : 1]; }

protected:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup& other);
    void OnEnable() override;
    void OnDisable() override;

    /// Refreshes `children_`: the children that take part, in sibling order.
    void CollectChildren();
    /// Where a block of that size (padding excluded) starts on an axis, aligned in the padded rectangle;
    /// a block that does not fit starts at the padding.
    float StartOffset(int axis, float requiredWithoutPadding) const;
    /// Places a child at a distance from the top-left corner along an axis, with that size.
    static void PlaceChild(RectTransform& child, int axis, float position, float size);
    /// The same, keeping the child's size.
    static void PlaceChild(RectTransform& child, int axis, float position);
    static void MarkChanged();
    float OwnSize(int axis) const;

    std::vector<RectTransform*> children_;  // valid during a layout pass only
    float totalPreferred_[2] = {0.0f, 0.0f};
    float totalFlexible_[2] = {0.0f, 0.0f};

private:
    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
};

}  // namespace Engine
