#pragma once

namespace Engine {

/// Implemented by components whose content has a natural size for layout (text, layout groups).
class ILayoutContent {
public:
    virtual ~ILayoutContent() = default;
    /// Preferred size along an axis (0 = width, 1 = height) in the object's own units; negative when
    /// the component has no opinion.
    virtual float PreferredLayoutSize(int axis) const = 0;
};

}  // namespace Engine
