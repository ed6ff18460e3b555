#pragma once

#include <memory>
#include <string_view>

#include "engine/ui/Sprite.h"

namespace Tollgrove::WordGame {

/// The categories' icons, drawn by the game itself: a coloured disc with a small picture of the
/// category, one per catalogue "icon" name ("animals" a paw, "birds" a bird, ... "daily" a calendar page;
/// docs/design/look.md lists them all). Each is painted the first time it is asked for and shared while
/// anything holds it; an unknown name gets a plain disc.
class CategoryIcon {
public:
    /// Pixels on a side; the sprite measures 128 canvas units.
    static constexpr int kPixels = 192;
    /// The painter skips a square of pixels that one reading at its centre shows to lie wholly outside
    /// or inside a shape, first `kSquare` on a side, then halves; that holds while no shape overstates
    /// its distance.
    static constexpr int kSquare = 32;

    /// The icon at `kPixels`, painted when asked for and shared with whatever holds it already. One that
    /// nothing holds any more is gone (its texture too), and painted again if asked for again: so a
    /// player going through the categories one by one keeps only the icons still shown.
    static std::shared_ptr<Engine::Sprite> Get(std::string_view name);
    /// A new painting of the icon, `pixels` on a side; with `everyPixel` nothing is skipped, every pixel
    /// read from every shape: what the painter paints, the slow way (tests compare the two).
    static std::shared_ptr<Engine::Sprite> Paint(std::string_view name, int pixels, bool everyPixel);
};

}  // namespace Tollgrove::WordGame
