#pragma once

#include "engine/core/Component.h"

namespace Tollgrove::WordGame {

/// Keeps the whole 1080 x 1920 reference column on screen: on a screen narrower than the column's
/// proportions the canvas matches the width (and gains height), on a wider one it matches the height
/// (and gains width, where the background shows beside the centred column). Sits on the root canvas,
/// beside its scaler, and sets the scaler's match before each layout.
class CanvasFit : public Engine::Component {
public:
    TG_COMPONENT(CanvasFit)

protected:
    void Awake() override { Fit(); }
    void Update() override { Fit(); }

private:
    void Fit();
};

}  // namespace Tollgrove::WordGame
