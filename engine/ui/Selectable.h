/*
 * Declares the base for pressable controls, whose tint follows from two flags and three colours.
 * It can only be built through a derived class, since its constructors are protected. A derived
 * class that overrides the pointer handlers, `Awake`, `OnEnable` or `OnDisable` must call the
 * versions here, or the pressed flag and tint fall behind.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"

namespace Engine {

/// A control that can be pressed: tints its target graphic (by default the graphic on its own object)
/// while pressed or when not interactable.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    Graphic* TargetGraphic() const { return targetGraphic_.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    bool IsPressed() const { return pressed_; }

    Color NormalColor() const { return normalColor_; }
    Color PressedColor() const { return pressedColor_; }
    Color DisabledColor() const { return disabledColor_; }
    void SetColors(Color normal, Color pressed, Color disabled);

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
    void RemapReferences(ReferenceMap& map) override;

protected:
    Selectable() = default;
    Selectable(const Selectable& other);
    void Awake() override;
    void OnEnable() override { ApplyTint(); }
    void OnDisable() override;
    void ApplyTint();

private:
    // May be empty, in which case state still changes but nothing is tinted.
    Ref<Graphic> targetGraphic_;
    bool interactable_ = true;
    bool pressed_ = false;
    Color normalColor_{1.0f, 1.0f, 1.0f, 1.0f};
    Color pressedColor_{0.78f, 0.78f, 0.78f, 1.0f};
    // The same grey as pressed, told apart by its alpha of 0.5.
    Color disabledColor_{0.78f, 0.78f, 0.78f, 0.5f};
};

}  // namespace Engine
