/*
 * Measures a grid and places its children in equal cells, one axis per call. CalculateLayout for
 * axis 0 collects the children that the vertical pass and SetLayout reuse, so it has to run first.
 * Both passes derive columns and rows from the child count and the column count.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/LayoutUtility.h"

namespace Engine {

void GridLayoutGroup::SetCellSize(Vector2 size) {
    cellSize_ = size;
    MarkChanged();
}

void GridLayoutGroup::SetSpacing(Vector2 spacing) {
    spacing_ = spacing;
    MarkChanged();
}

void GridLayoutGroup::SetConstraintCount(int columns) {
    // The column count is a divisor in both passes, so it must not reach 0.
    if (columns < 1) {
        Log::Warning(Concat("[GridLayoutGroup] Column count ", columns, " is below 1; using 1."));
        columns = 1;
    }
    constraintCount_ = columns;
    MarkChanged();
}

void GridLayoutGroup::CalculateLayout(int axis) {
    if (axis == 0) CollectChildren();
    const int count = static_cast<int>(children_.size());
    // The width reserves every column, even unfilled ones, while rows round up: 7 children in 3
    // columns need (7 + 2) / 3 = 3 rows.
    const int lines = axis == 0 ? constraintCount_ : (count + constraintCount_ - 1) / constraintCount_;
    const float cell = AxisOf(cellSize_, axis);
    const float gap = AxisOf(spacing_, axis);
    const float padding = axis == 0 ? Padding().Horizontal() : Padding().Vertical();
    // Each line brings a gap and the last one is taken back: 3 cells of 100 with gaps of 10 give
    // 320.
    totalPreferred_[axis] = padding + (lines > 0 ? static_cast<float>(lines) * (cell + gap) - gap : 0.0f);
    totalFlexible_[axis] = 0.0f;
}

void GridLayoutGroup::SetLayout(int axis) {
    const int count = static_cast<int>(children_.size());
    if (count == 0) return;
    // Alignment counts occupied columns only: 2 children in a 4-column grid are aligned as a block
    // 2 wide.
    const int columns = std::min(constraintCount_, count);
    const int rows = (count + constraintCount_ - 1) / constraintCount_;
    const int lines = axis == 0 ? columns : rows;
    const float cell = AxisOf(cellSize_, axis);
    const float gap = AxisOf(spacing_, axis);
    const float start = StartOffset(axis, static_cast<float>(lines) * (cell + gap) - gap);
    for (int i = 0; i < count; ++i) {
        const int index = axis == 0 ? i % constraintCount_ : i / constraintCount_;
        PlaceChild(*children_[static_cast<std::size_t>(i)], axis, start + static_cast<float>(index) * (cell + gap), cell);
    }
}

}  // namespace Engine
