/*
 * Keeps an on/off value and mirrors it in the enabled state of an optional graphic; clicks go
 * through SetIsOn, so they notify as calls from code do.
 */
#include "engine/ui/Toggle.h"

namespace Engine {

void Toggle::Awake() {
    Selectable::Awake();
    ShowGraphic();
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    // Done before the event, so listeners find value and graphic already in step.
    ShowGraphic();
    onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowGraphic();
}

void Toggle::SetCheckGraphic(Graphic* graphic) {
    graphic_ = graphic;
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic_.Get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(const PointerEventData& eventData) {
    (void)eventData;
    if (!Interactable() || !IsActiveAndEnabled()) return;
    SetIsOn(!isOn_);
}

void Toggle::RemapReferences(ReferenceMap& map) {
    Selectable::RemapReferences(map);
    map.Remap(graphic_);
}

}  // namespace Engine
