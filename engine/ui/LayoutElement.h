#pragma once

#include "engine/core/Component.h"

namespace Engine {

/// Overrides the sizes a layout group reads for this object. Negative values are unset.
class LayoutElement : public Component {
public:
    TG_COMPONENT(LayoutElement)

    float PreferredWidth() const { return preferred_[0]; }
    float PreferredHeight() const { return preferred_[1]; }
    void SetPreferredWidth(float width) { Set(preferred_[0], width); }
    void SetPreferredHeight(float height) { Set(preferred_[1], height); }
    /// Share of the spare room the group hands out (only where the group expands or the value is set).
    float FlexibleWidth() const { return flexible_[0]; }
    float FlexibleHeight() const { return flexible_[1]; }
    void SetFlexibleWidth(float width) { Set(flexible_[0], width); }
    void SetFlexibleHeight(float height) { Set(flexible_[1], height); }
    /// The object is left where it is and takes no part in its parent's layout.
    bool IgnoreLayout() const { return ignoreLayout_; }
    void SetIgnoreLayout(bool ignore);

    float Preferred(int axis) const { return preferred_[axis == 0 ? 0 : 1]; }
    float Flexible(int axis) const { return flexible_[axis == 0 ? 0 : 1]; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static void Set(float& field, float value);

    float preferred_[2] = {-1.0f, -1.0f};
    float flexible_[2] = {-1.0f, -1.0f};
    bool ignoreLayout_ = false;
};

}  // namespace Engine
