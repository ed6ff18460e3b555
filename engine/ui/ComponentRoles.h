#pragma once

#include <typeinfo>
#include <utility>
#include <vector>

namespace Engine {

class Component;

/// What a component is to the UI, worked out once per class: the layout, hit-test and draw passes visit
/// every object each time they run, and asking `dynamic_cast` for each role of each component there
/// costs more than the passes' own work.
class ComponentRoles {
public:
    enum : unsigned {
        kGraphic = 1u << 0,
        kRectMask = 1u << 1,
        kLayoutGroup = 1u << 2,
        kSizeFitter = 1u << 3,
        kLayoutElement = 1u << 4,
        kLayoutContent = 1u << 5,
        kCanvas = 1u << 6,
        kSelectable = 1u << 7,
        kFocusable = 1u << 8,
        kFocusGroup = 1u << 9,
        kScrollRect = 1u << 10,
    };

    /// The roles of the component's class (a class derived from a role's class has that role).
    static unsigned Of(const Component& component);

private:
    static unsigned Compute(const Component& component);
    static std::vector<std::pair<const std::type_info*, unsigned>>& Known();
};

}  // namespace Engine
