#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace Engine {

/// Raises `onClick` when pressed and released on it without a drag, while interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    TG_COMPONENT(Button)
    Button() = default;
    Button(const Button&) = default;

    Event<> onClick;

    void OnPointerClick(const PointerEventData& eventData) override;
};

}  // namespace Engine
