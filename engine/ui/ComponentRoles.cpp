/*
 * Answers which UI roles a component has, as a bit mask kept per class. `Of` looks the class up in
 * a list shared by all callers and falls back to `Compute`, which tries every role with
 * `dynamic_cast`, the first time it meets a class. Entries are never removed, since a class cannot
 * change its bases while the program runs.
 */
#include "engine/ui/ComponentRoles.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Focusable.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/core/Transform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

namespace Engine {

// A local static is built on first use, so the list is ready whenever the first lookup comes.
std::vector<std::pair<const std::type_info*, unsigned>>& ComponentRoles::Known() {
    static std::vector<std::pair<const std::type_info*, unsigned>> known;
    return known;
}

unsigned ComponentRoles::Of(const Component& component) {
    // Classes are few, so a linear search over type_info addresses is the fastest lookup; the same
    // class met through another address is only computed again, never misjudged.
    const std::type_info* type = &typeid(component);
    auto& known = Known();
    for (const auto& entry : known) {
        if (entry.first == type) return entry.second;
    }
    const unsigned roles = Compute(component);
    // A class with no role is stored too, as 0, so it is not computed again either.
    known.emplace_back(type, roles);
    return roles;
}

unsigned ComponentRoles::Compute(const Component& component) {
    // The tests are independent and their bits add up: a class that is both a `Graphic` and an
    // `ILayoutContent` gets 1 | 32 = 33. A new role needs its bit in the header and its test here.
    unsigned roles = 0;
    if (dynamic_cast<const Graphic*>(&component) != nullptr) roles |= kGraphic;
    if (dynamic_cast<const RectMask*>(&component) != nullptr) roles |= kRectMask;
    if (dynamic_cast<const LayoutGroup*>(&component) != nullptr) roles |= kLayoutGroup;
    if (dynamic_cast<const ContentSizeFitter*>(&component) != nullptr) roles |= kSizeFitter;
    if (dynamic_cast<const LayoutElement*>(&component) != nullptr) roles |= kLayoutElement;
    if (dynamic_cast<const ILayoutContent*>(&component) != nullptr) roles |= kLayoutContent;
    if (dynamic_cast<const Canvas*>(&component) != nullptr) roles |= kCanvas;
    if (dynamic_cast<const Selectable*>(&component) != nullptr) roles |= kSelectable;
    if (dynamic_cast<const IFocusable*>(&component) != nullptr) roles |= kFocusable;
    if (dynamic_cast<const IFocusGroup*>(&component) != nullptr) roles |= kFocusGroup;
    if (dynamic_cast<const ScrollRect*>(&component) != nullptr) roles |= kScrollRect;
    return roles;
}

}  // namespace Engine
