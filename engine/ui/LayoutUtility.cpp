#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/LayoutElement.h"

namespace Engine {

float AxisOf(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

void SetAxis(Vector2& v, int axis, float value) {
    if (axis == 0) {
        v.x = value;
    } else {
        v.y = value;
    }
}

float LayoutUtility::PreferredSize(const GameObject& object, int axis) {
    float reported = -1.0f;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* c = object.ComponentAt(i);
        if (!c->IsActiveAndEnabled()) continue;
        if (auto* element = dynamic_cast<LayoutElement*>(c)) {
            if (element->Preferred(axis) >= 0.0f) return element->Preferred(axis);
        } else if (auto* content = dynamic_cast<ILayoutContent*>(c)) {
            reported = std::max(reported, content->PreferredLayoutSize(axis));
        }
    }
    return std::max(reported, 0.0f);
}

float LayoutUtility::FlexibleSize(const GameObject& object, int axis) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* c = object.ComponentAt(i);
        if (!c->IsActiveAndEnabled()) continue;
        if (auto* element = dynamic_cast<LayoutElement*>(c)) {
            if (element->Flexible(axis) >= 0.0f) return element->Flexible(axis);
        }
    }
    return 0.0f;
}

bool LayoutUtility::TakesPart(const GameObject& object) {
    if (!object.ActiveInHierarchy() || object.IsDestroyPending() || object.GetRectTransform() == nullptr) return false;
    const auto* element = object.GetComponent<LayoutElement>();
    return element == nullptr || !element->IsActiveAndEnabled() || !element->IgnoreLayout();
}

}  // namespace Engine
