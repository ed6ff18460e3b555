#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/UI/UIScreen.h"

namespace Tollgrove::WordGame {

/// The backdrop of an overlay screen, on its own full-canvas object beneath it. The overlay slides in
/// and out as a whole; a dimmer inside it would travel with its card and leave a strip of the screen
/// underneath bright. This one stays put and darkens with the overlay's way in: clear while the card is
/// out of view, `alpha` once it stands in place. It follows the slide, so it keeps its timing, and it
/// takes no taps (the overlay itself does).
class OverlayDim : public Engine::Component {
public:
    TG_COMPONENT(OverlayDim)

    Engine::Ref<UIScreen> overlay;
    float alpha = 0.45f;

    /// How far in the overlay stands: 1 in place, 0 a whole width or more away (or switched off).
    static float Coverage(float offsetX, float width, bool overlayActive);

    void Update() override { Follow(); }
    /// Sets the backdrop's colour for where the overlay stands now; also called once when it is built.
    void Follow();

    void RemapReferences(Engine::ReferenceMap& map) override { map.Remap(overlay); }
};

}  // namespace Tollgrove::WordGame
