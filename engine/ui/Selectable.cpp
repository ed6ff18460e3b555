/*
 * Keeps a control's tint in step with its state: each change to the interactable flag, press,
 * colours or target ends in `ApplyTint`, which works the colour out afresh.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"

namespace Engine {

// The pressed flag is not copied, so a copy of a held control starts released.
Selectable::Selectable(const Selectable& other)
    : Component(other),
      IPointerDownHandler(other),
      IPointerUpHandler(other),
      targetGraphic_(other.targetGraphic_),
      interactable_(other.interactable_),
      normalColor_(other.normalColor_),
      pressedColor_(other.pressedColor_),
      disabledColor_(other.disabledColor_) {}

void Selectable::Awake() {
    // A target set before this is kept; only an empty one falls back to the object's own graphic.
    if (!targetGraphic_) targetGraphic_ = gameObject()->GetComponent<Graphic>();
    ApplyTint();
}

void Selectable::OnDisable() {
    // Handlers go only to enabled components, so the matching release might not arrive.
    pressed_ = false;
    ApplyTint();
}

void Selectable::SetInteractable(bool interactable) {
    interactable_ = interactable;
    if (!interactable) pressed_ = false;
    ApplyTint();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    // Resets the old graphic, which would otherwise keep this control's last colour.
    if (Graphic* old = targetGraphic_.Get()) old->SetTint({});
    targetGraphic_ = graphic;
    ApplyTint();
}

void Selectable::SetColors(Color normal, Color pressed, Color disabled) {
    normalColor_ = normal;
    pressedColor_ = pressed;
    disabledColor_ = disabled;
    ApplyTint();
}

void Selectable::OnPointerDown(const PointerEventData& eventData) {
    (void)eventData;
    if (!interactable_) return;
    pressed_ = true;
    ApplyTint();
}

void Selectable::OnPointerUp(const PointerEventData& eventData) {
    (void)eventData;
    pressed_ = false;
    ApplyTint();
}

void Selectable::ApplyTint() {
    Graphic* graphic = targetGraphic_.Get();
    if (graphic == nullptr) return;
    // Disabled takes precedence over pressed.
    graphic->SetTint(!interactable_ ? disabledColor_ : pressed_ ? pressedColor_ : normalColor_);
}

void Selectable::RemapReferences(ReferenceMap& map) { map.Remap(targetGraphic_); }

}  // namespace Engine
