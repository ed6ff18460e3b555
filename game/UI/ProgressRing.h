#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

namespace Tollgrove::WordGame {

/// The main screen's overall progress: a ring drawn as two half rings, each turned out of its clipped
/// half of the ring's area to reveal the progress clockwise from the top, and the percentage.
class ProgressRing : public Engine::Component {
public:
    TG_COMPONENT(ProgressRing)

    /// Half ring for the first 50 %: hidden at 180 degrees, fully shown at 0.
    Engine::Ref<Engine::RectTransform> firstHalf;
    /// Half ring for the second 50 %.
    Engine::Ref<Engine::RectTransform> secondHalf;
    Engine::Ref<Engine::Text> percentText;

    /// `percent` is a fraction from 0 to 1.
    void SetProgress(float percent);

protected:
    void Awake() override { SetProgress(0.0f); }
};

}  // namespace Tollgrove::WordGame
