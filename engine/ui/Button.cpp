/*
 * Passes a click on to `onClick` while the button is active and interactable.
 */
#include "engine/ui/Button.h"

namespace Engine {

void Button::OnPointerClick(const PointerEventData& eventData) {
    (void)eventData;
    if (!Interactable() || !IsActiveAndEnabled()) return;
    onClick.Invoke();
}

}  // namespace Engine
