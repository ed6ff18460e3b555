/*
 * Holds the setters that raise the change count shared by all labels, and only when a value really
 * differs, so repeating the same name, role or selection does not make a reader's view build
 * again.
 */
#include "engine/ui/AccessibleLabel.h"

#include <utility>

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"

namespace Engine {

AccessibleLabel& AccessibleLabel::On(GameObject& object) {
    // Repeated calls give the same component, so callers need not keep it.
    if (AccessibleLabel* label = object.GetComponent<AccessibleLabel>()) return *label;
    return *object.AddComponent<AccessibleLabel>();
}

void AccessibleLabel::SetName(std::string name) {
    if (name == name_) return;
    name_ = std::move(name);
    ++EngineContext::Get().labelChanges;
}

void AccessibleLabel::SetRole(Role role) {
    if (role == role_) return;
    role_ = role;
    ++EngineContext::Get().labelChanges;
}

void AccessibleLabel::SetSelected(bool selected) {
    if (selected == selected_) return;
    selected_ = selected;
    ++EngineContext::Get().labelChanges;
}

}  // namespace Engine
