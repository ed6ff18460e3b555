#pragma once

#include <memory>
#include <string_view>

#include "engine/ui/Sprite.h"

namespace Tollgrove::WordGame {

/// The categories' icons, drawn by the game itself: a coloured disc with a small picture of the
/// category, one per catalogue "icon" name ("animals" a paw, "birds" a bird, ... "daily" a calendar page;
/// docs/design/look.md lists them all). Each is painted the first time it is asked for and shared
/// afterwards; an unknown name gets a plain disc.
class CategoryIcon {
public:
    /// Pixels on a side; the sprite measures 128 canvas units.
    static constexpr int kPixels = 192;

    static std::shared_ptr<Engine::Sprite> Get(std::string_view name);
    /// The same icon painted without skipping any part of it, every pixel read from every shape: what
    /// `Get` paints, the slow way. `Get` skips what one reading shows to lie wholly outside or inside a
    /// shape, which holds only while no shape overstates its distance; tests compare the two.
    static std::shared_ptr<Engine::Sprite> PaintEveryPixel(std::string_view name);
};

}  // namespace Tollgrove::WordGame
