#pragma once

#include "engine/core/Math.h"
#include "engine/ui/LayoutGroup.h"

namespace Engine {

/// A grid with a fixed number of columns C, filled row by row from the upper-left corner: child i goes
/// to column i mod C and row i div C, and every child gets exactly the cell size. The occupied block
/// (min(C, N) columns, ceil(N / C) rows, with spacing) is aligned inside the padded rectangle as a whole.
class GridLayoutGroup : public LayoutGroup {
public:
    TG_COMPONENT(GridLayoutGroup)

    Vector2 CellSize() const { return cellSize_; }
    void SetCellSize(Vector2 size);
    Vector2 Spacing() const { return spacing_; }
    void SetSpacing(Vector2 spacing);
    /// The number of columns (at least 1).
    int ConstraintCount() const { return constraintCount_; }
    void SetConstraintCount(int columns);

    void CalculateLayout(int axis) override;
    void SetLayout(int axis) override;

private:
    Vector2 cellSize_{100.0f, 100.0f};
    Vector2 spacing_{};
    int constraintCount_ = 2;
};

}  // namespace Engine
