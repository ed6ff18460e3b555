/*
 * Works out how many screen pixels one canvas unit takes, from a caller's rule if one is set,
 * otherwise from the reference resolution and the match value. Each setter that stores a value
 * bumps the rectangles' change count, because the factor affects the layout.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace Engine {

void CanvasScaler::SetReferenceResolution(Vector2 resolution) {
    if (!(resolution.x > 0.0f) || !(resolution.y > 0.0f)) {
        Log::Warning(Concat("[CanvasScaler] Reference resolution ", resolution.x, " x ", resolution.y,
                            " is not positive; ignored."));
        return;
    }
    referenceResolution_ = resolution;
    RectTransform::BumpChangeCount();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    match_ = std::clamp(match, 0.0f, 1.0f);
    RectTransform::BumpChangeCount();
}

void CanvasScaler::SetScaleRule(ScaleRule rule) {
    rule_ = std::move(rule);
    RectTransform::BumpChangeCount();
}

float CanvasScaler::ComputeScaleFactor(Vector2 screenSize) const {
    if (!(screenSize.x > 0.0f) || !(screenSize.y > 0.0f)) return 1.0f;
    if (rule_) {
        const float factor = rule_(screenSize);
        // A rule that answers zero, a negative number, NaN or infinity counts as 1.
        return factor > 0.0f && std::isfinite(factor) ? factor : 1.0f;
    }
    // Blending in log space gives the geometric mean for m = 0.5.
    const double logW = std::log2(static_cast<double>(screenSize.x) / referenceResolution_.x);
    const double logH = std::log2(static_cast<double>(screenSize.y) / referenceResolution_.y);
    const double m = match_;
    // With a 1080 x 1920 reference, a 540 x 1920 screen and a match of 0.5, the logs are -1 and 0,
    // and the factor is 2^-0.5, about 0.71.
    return static_cast<float>(std::exp2(logW * (1.0 - m) + logH * m));
}

}  // namespace Engine
