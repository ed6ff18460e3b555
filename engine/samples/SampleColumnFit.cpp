/*
 * Works out the column's scale anew at the start and on each update, so that it follows a parent
 * that changes size.
 */
#include "engine/samples/SampleColumnFit.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace Engine {

void SampleColumnFit::Fit() {
    auto* rect = dynamic_cast<RectTransform*>(transform());
    if (rect == nullptr || columnSize_.x <= 0.0f || columnSize_.y <= 0.0f) return;
    Vector2 parent = rect->ParentSize();
    if (parent.x <= 0.0f || parent.y <= 0.0f) return;
    // The smaller ratio keeps both sides inside: a 1080 by 1920 column in a 1920 by 1080 parent
    // gets min(1.78, 0.5625) = 0.5625.
    float scale = std::min(parent.x / columnSize_.x, parent.y / columnSize_.y);
    if (rect->SizeDelta() != columnSize_) rect->SetSizeDelta(columnSize_);
    if (rect->LocalScale().x != scale) rect->SetLocalScale({scale, scale, 1.0f});
}

}  // namespace Engine
