/*
 * Measures children and then places them in a line, one axis per call. CalculateLayout stores a
 * preferred and a flexible size per child in sizes_, and SetLayout reads these back to turn them
 * into positions, so measuring an axis must come before placing it. The axis 0 measurement also
 * collects the children, which the vertical one reuses. Each axis is treated either as the main
 * one, where sizes add up, or as the one across, where the largest child counts.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/LayoutUtility.h"

namespace Engine {

void HorizontalOrVerticalLayoutGroup::SetSpacing(float spacing) {
    spacing_ = spacing;
    MarkChanged();
}
void HorizontalOrVerticalLayoutGroup::SetChildControlWidth(bool control) {
    control_[0] = control;
    MarkChanged();
}
void HorizontalOrVerticalLayoutGroup::SetChildControlHeight(bool control) {
    control_[1] = control;
    MarkChanged();
}
void HorizontalOrVerticalLayoutGroup::SetChildForceExpandWidth(bool expand) {
    expand_[0] = expand;
    MarkChanged();
}
void HorizontalOrVerticalLayoutGroup::SetChildForceExpandHeight(bool expand) {
    expand_[1] = expand;
    MarkChanged();
}

// An uncontrolled child reports its current size and no flexibility of its own. Force-expand
// applies in both cases and only raises the value to 1, so a child with a flexible size of 3 keeps
// it.
void HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform& child, int axis, float& preferred,
                                                 float& flexible) const {
    if (!control_[axis]) {
        preferred = AxisOf(child.Size(), axis);
        flexible = 0.0f;
    } else {
        LayoutUtility::Sizes(*child.gameObject(), axis, preferred, flexible);
    }
    if (expand_[axis]) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalculateLayout(int axis) {
    if (axis == 0) CollectChildren();
    const RectOffset& pad = Padding();
    const float padding = axis == 0 ? pad.Horizontal() : pad.Vertical();
    // True for a row's height (false != true) and a column's width (true != false), the two cases
    // in which children do not follow one another.
    const bool across = vertical_ != (axis == 1);
    float total = padding;
    float flexibleTotal = 0.0f;
    std::vector<ChildSize>& sizes = sizes_[axis];
    sizes.clear();
    for (RectTransform* child : children_) {
        float preferred = 0.0f;
        float flexible = 0.0f;
        ChildSizes(*child, axis, preferred, flexible);
        sizes.push_back({preferred, flexible});
        if (across) {
            total = std::max(total, preferred + padding);
            flexibleTotal = std::max(flexibleTotal, flexible);
        } else {
            total += preferred + spacing_;
            flexibleTotal += flexible;
        }
    }
    // The loop added a gap after each child; the one after the last is not part of the run.
    if (!across && !children_.empty()) total -= spacing_;
    totalPreferred_[axis] = total;
    totalFlexible_[axis] = flexibleTotal;
}

void HorizontalOrVerticalLayoutGroup::SetLayout(int axis) {
    if (vertical_ != (axis == 1)) {
        SetChildrenAcross(axis);
    } else {
        SetChildrenAlongMainAxis(axis);
    }
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongMainAxis(int axis) {
    const RectOffset& pad = Padding();
    const float padding = axis == 0 ? pad.Horizontal() : pad.Vertical();
    float position = axis == 0 ? pad.left : pad.top;
    float perFlexible = 0.0f;
    // The totals must be the ones measured for this axis, as the surplus is what they leave of the
    // group's own size. With a size of 500, a preferred total of 300 and flexible sizes 1 and 3,
    // each unit is worth 200 / 4 = 50, so the children grow by 50 and 150.
    const float surplus = OwnSize(axis) - totalPreferred_[axis];
    if (surplus > 0.0f) {
        if (totalFlexible_[axis] <= 0.0f) {
            // StartOffset gets the length of the run alone, so the padding contained in the total
            // is taken out first.
            position = StartOffset(axis, totalPreferred_[axis] - padding);
        } else {
            perFlexible = surplus / totalFlexible_[axis];
        }
    }
    const float alignment = axis == 0 ? AnchorFractionX(ChildAlignment()) : AnchorFractionFromTop(ChildAlignment());
    for (std::size_t i = 0; i < children_.size() && i < sizes_[axis].size(); ++i) {
        RectTransform* child = children_[i];
        const float preferred = sizes_[axis][i].preferred;
        const float flexible = sizes_[axis][i].flexible;
        const float size = preferred + flexible * perFlexible;
        if (control_[axis]) {
            PlaceChild(*child, axis, position, size);
        } else {
            // The child keeps its own size and is aligned inside its slot: a child of 100 in a
            // slot of 150 moves by 25 when the fraction is 0.5. The next child still starts after
            // the whole slot.
            const float own = AxisOf(child->Size(), axis);
            PlaceChild(*child, axis, position + (size - own) * alignment);
        }
        position += size + spacing_;
    }
}

// Each child gets its own start offset here, since none has to make room for another. Padding
// larger than the group makes the inner size negative, which is held at 0 for flexible children.
void HorizontalOrVerticalLayoutGroup::SetChildrenAcross(int axis) {
    const RectOffset& pad = Padding();
    const float inner = OwnSize(axis) - (axis == 0 ? pad.Horizontal() : pad.Vertical());
    const float alignment = axis == 0 ? AnchorFractionX(ChildAlignment()) : AnchorFractionFromTop(ChildAlignment());
    for (std::size_t i = 0; i < children_.size() && i < sizes_[axis].size(); ++i) {
        RectTransform* child = children_[i];
        const float preferred = sizes_[axis][i].preferred;
        const float flexible = sizes_[axis][i].flexible;
        // A flexible child fills the padded size; others keep their preferred size even when it is larger.
        const float size = flexible > 0.0f ? std::max(inner, 0.0f) : preferred;
        const float start = StartOffset(axis, size);
        if (control_[axis]) {
            PlaceChild(*child, axis, start, size);
        } else {
            const float own = AxisOf(child->Size(), axis);
            PlaceChild(*child, axis, start + (size - own) * alignment);
        }
    }
}

}  // namespace Engine
