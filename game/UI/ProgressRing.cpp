#include "game/UI/ProgressRing.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/AccessibleLabel.h"
#include "game/UI/UIText.h"

namespace Tollgrove::WordGame {

namespace {
void TurnTo(Engine::RectTransform* half, float angle) {
    if (half == nullptr) return;
    // Turned wholly out of its clipped half it shows nothing, but a window's renderer still drew its
    // edge on the clip line: a 1 px stroke of progress at the top and bottom of a ring at 0 %.
    const bool shows = angle < 180.0f;
    if (half->gameObject()->ActiveSelf() != shows) half->gameObject()->SetActive(shows);
    // SDL's software renderer draws nothing for a quad turned exactly a quarter with its texture (the
    // ring at 25 %); a hundredth of a degree less is the same picture to the eye.
    if (angle == 90.0f) angle = 89.99f;
    const Engine::Vector3 euler = half->LocalEulerAngles();
    half->SetLocalEulerAngles({euler.x, euler.y, angle});
}
}  // namespace

void ProgressRing::SetProgress(float percent) {
    // A half goes to the even neighbour, as banker's rounding does.
    const double whole = std::nearbyint(static_cast<double>(percent) * 100.0);
    UIText::Set(percentText.Get(), std::to_string(static_cast<long long>(whole)) + "%");
    Engine::AccessibleLabel* label = &Engine::AccessibleLabel::On(*gameObject());
    label->SetRole(Engine::AccessibleLabel::Role::Text);
    label->SetName(std::to_string(static_cast<long long>(whole)) + " % completed");
    const float firstAngle = 180.0f * (1.0f - std::clamp(2.0f * percent, 0.0f, 1.0f));
    const float secondAngle = 180.0f * (1.0f - std::clamp(2.0f * (percent - 0.5f), 0.0f, 1.0f));
    TurnTo(firstHalf.Get(), firstAngle);
    TurnTo(secondHalf.Get(), secondAngle);
}

}  // namespace Tollgrove::WordGame
