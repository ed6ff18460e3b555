/*
 * Answers what an object asks of its parent's layout: a preferred and a flexible size per axis,
 * and whether it takes part at all. PreferredSize and FlexibleSize each run the full component
 * scan in Sizes and drop the other result, so a caller that needs both does less work by calling
 * Sizes once.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/ui/ComponentRoles.h"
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

void LayoutUtility::Sizes(const GameObject& object, int axis, float& preferred, float& flexible) {
    // Component 0 is always the transform.
    float reported = -1.0f;
    const LayoutElement* element = nullptr;
    for (std::size_t i = 1; i < object.ComponentCount(); ++i) {
        Component* c = object.ComponentAt(i);
        const unsigned roles = ComponentRoles::Of(*c);
        if ((roles & (ComponentRoles::kLayoutElement | ComponentRoles::kLayoutContent)) == 0 || !c->IsActiveAndEnabled()) {
            continue;
        }
        if ((roles & ComponentRoles::kLayoutElement) != 0) {
            // The first enabled element wins, even where its values are unset; later ones are
            // ignored.
            if (element == nullptr) element = static_cast<LayoutElement*>(c);
        } else if (auto* content = dynamic_cast<ILayoutContent*>(c)) {
            // Starting from -1, the largest answer is kept, so a negative one never displaces a
            // real size.
            reported = std::max(reported, content->PreferredLayoutSize(axis));
        }
    }
    // An override of 0 counts as set. Contents reporting 30 and 50 give 50, an override of 20
    // gives 20 instead, and with neither the result is 0.
    preferred = element != nullptr && element->Preferred(axis) >= 0.0f ? element->Preferred(axis) : std::max(reported, 0.0f);
    flexible = element != nullptr && element->Flexible(axis) >= 0.0f ? element->Flexible(axis) : 0.0f;
}

float LayoutUtility::PreferredSize(const GameObject& object, int axis) {
    float preferred = 0.0f;
    float flexible = 0.0f;
    Sizes(object, axis, preferred, flexible);
    return preferred;
}

float LayoutUtility::FlexibleSize(const GameObject& object, int axis) {
    float preferred = 0.0f;
    float flexible = 0.0f;
    Sizes(object, axis, preferred, flexible);
    return flexible;
}

bool LayoutUtility::TakesPart(const GameObject& object) {
    if (!object.ActiveInHierarchy() || object.IsDestroyPending() || object.GetRectTransform() == nullptr) return false;
    for (std::size_t i = 1; i < object.ComponentCount(); ++i) {
        Component* c = object.ComponentAt(i);
        if ((ComponentRoles::Of(*c) & ComponentRoles::kLayoutElement) == 0 || !c->IsActiveAndEnabled()) continue;
        // The first enabled element decides alone; a disabled one is skipped above, so its ignore
        // flag has no effect.
        return !static_cast<LayoutElement*>(c)->IgnoreLayout();
    }
    return true;
}

}  // namespace Engine
