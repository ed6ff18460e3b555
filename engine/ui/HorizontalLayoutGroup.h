#pragma once

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace Engine {

/// Lays its children out in a row, from the left (see `HorizontalOrVerticalLayoutGroup`).
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    TG_COMPONENT(HorizontalLayoutGroup)
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
    HorizontalLayoutGroup(const HorizontalLayoutGroup&) = default;
};

}  // namespace Engine
