/*
 * Stores per-object layout overrides and bumps the change count in RectTransform when a stored
 * value really changes; enabling or disabling the component bumps it regardless.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/core/Transform.h"

namespace Engine {

void LayoutElement::Set(float& field, float value) {
    if (field == value) return;
    field = value;
    RectTransform::BumpChangeCount();
}

void LayoutElement::SetIgnoreLayout(bool ignore) {
    if (ignoreLayout_ == ignore) return;
    ignoreLayout_ = ignore;
    RectTransform::BumpChangeCount();
}

void LayoutElement::OnEnable() { RectTransform::BumpChangeCount(); }
void LayoutElement::OnDisable() { RectTransform::BumpChangeCount(); }

}  // namespace Engine
