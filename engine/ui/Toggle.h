#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace Engine {

/// An on/off switch: a click flips `IsOn`; every change raises `onValueChanged` with the new value. The
/// optional `graphic` (a check mark) is shown while on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    TG_COMPONENT(Toggle)
    Toggle() = default;
    Toggle(const Toggle&) = default;

    Event<bool> onValueChanged;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on);
    /// Changes the value without raising `onValueChanged`.
    void SetIsOnWithoutNotify(bool on);
    Graphic* CheckGraphic() const { return graphic_.Get(); }
    void SetCheckGraphic(Graphic* graphic);

    void OnPointerClick(const PointerEventData& eventData) override;
    void RemapReferences(ReferenceMap& map) override;

protected:
    void Awake() override;

private:
    void ShowGraphic();

    bool isOn_ = false;
    Ref<Graphic> graphic_;
};

}  // namespace Engine
