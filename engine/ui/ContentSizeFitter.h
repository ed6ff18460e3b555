#pragma once

#include "engine/core/Component.h"

namespace Engine {

/// Sets its object's size, per axis, to the preferred size of its content (its layout group's totals or
/// its text). Runs before the object's own layout group places the children.
class ContentSizeFitter : public Component {
public:
    TG_COMPONENT(ContentSizeFitter)
    enum class FitMode { Unconstrained, PreferredSize };

    FitMode HorizontalFit() const { return fit_[0]; }
    FitMode VerticalFit() const { return fit_[1]; }
    void SetHorizontalFit(FitMode mode);
    void SetVerticalFit(FitMode mode);

    /// Called by the layout pass.
    void SetLayout(int axis);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace Engine
