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
};

}  // namespace Tollgrove::WordGame
