#pragma once

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace Engine {

/// Lays its children out in a column, from the top (see `HorizontalOrVerticalLayoutGroup`).
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    TG_COMPONENT(VerticalLayoutGroup)
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
    VerticalLayoutGroup(const VerticalLayoutGroup&) = default;
};

}  // namespace Engine
