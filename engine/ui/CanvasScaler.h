#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

/// Scales a canvas with the screen: scaleFactor = (screenW / refW)^(1 - m) x (screenH / refH)^m, with m
/// the match value (0 = match the width, 1 = the height), or by a rule of the caller's for screens whose
/// shape decides how they scale.
class CanvasScaler : public Component {
public:
    TG_COMPONENT(CanvasScaler)

    Vector2 ReferenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vector2 resolution);
    float MatchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match);

    /// The factor for a screen size, in place of the reference and match (none: those). It is asked
    /// whenever the canvas is fitted, so the first layout at a new size already uses it.
    using ScaleRule = std::function<float(Vector2 screenSize)>;
    void SetScaleRule(ScaleRule rule);

    /// The factor for a screen of that size (1 for a degenerate screen or a rule's non-positive answer).
    float ComputeScaleFactor(Vector2 screenSize) const;

private:
    ScaleRule rule_;
    Vector2 referenceResolution_{1080.0f, 1920.0f};
    float match_ = 0.5f;
};

}  // namespace Engine
