#pragma once

#include "engine/ui/LayoutGroup.h"

namespace Engine {

/// Lays the children out in one row or one column.
///
/// Along the main axis: total = padding + sum of the children's preferred sizes + spacing x (n - 1).
/// With room to spare and no flexible child, the run is aligned by the child alignment; with flexible
/// children (force-expand makes every child flexible) the spare room is shared out among them by their
/// flexible sizes. Without room the run starts at the padding and overflows: children keep their
/// preferred sizes. Across, each child is aligned on its own: as large as the padded rectangle when it
/// is flexible that way, otherwise its preferred size. A child whose size the group does not control
/// keeps its current size and is placed as if that were its preferred one.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return spacing_; }
    void SetSpacing(float spacing);
    bool ChildControlWidth() const { return control_[0]; }
    bool ChildControlHeight() const { return control_[1]; }
    void SetChildControlWidth(bool control);
    void SetChildControlHeight(bool control);
    bool ChildForceExpandWidth() const { return expand_[0]; }
    bool ChildForceExpandHeight() const { return expand_[1]; }
    void SetChildForceExpandWidth(bool expand);
    void SetChildForceExpandHeight(bool expand);

    void CalculateLayout(int axis) override;
    void SetLayout(int axis) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;

private:
    struct ChildSize {
        float preferred;
        float flexible;
    };
    void ChildSizes(RectTransform& child, int axis, float& preferred, float& flexible) const;
    void SetChildrenAlongMainAxis(int axis);
    void SetChildrenAcross(int axis);

    std::vector<ChildSize> sizes_[2];  // per child, gathered by CalculateLayout for SetLayout
    bool vertical_;
    float spacing_ = 0.0f;
    bool control_[2] = {true, true};
    bool expand_[2] = {false, false};
};

}  // namespace Engine
