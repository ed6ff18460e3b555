#pragma once

#include <memory>
#include <string_view>

#include "engine/ui/Sprite.h"

namespace Tollgrove::WordGame {

/// The categories' icons, drawn by the game itself: a coloured disc with a small picture of the
/// category ("animals" a paw, "food" an apple, "nature" a tree, "home" a house, "sports" a ball,
/// "ocean" a fish, "space" a star, "music" a note, "daily" a calendar page). Each is painted the first
/// time it is asked for and shared afterwards; an unknown name gets a plain disc.
class CategoryIcon {
public:
    /// Pixels on a side; the sprite measures 128 canvas units.
    static constexpr int kPixels = 192;

    static std::shared_ptr<Engine::Sprite> Get(std::string_view name);
};

}  // namespace Tollgrove::WordGame
