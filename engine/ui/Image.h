#pragma once

#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace Engine {

/// A rectangle filled with a colour, or with a sprite tinted by the colour: stretched (`Simple`) or
/// nine-sliced (`Sliced`: the sprite's borders keep their size, the middle stretches). The sprite is
/// stretched to the rectangle; its aspect is not preserved.
class Image : public Graphic {
public:
    TG_COMPONENT(Image)
    enum class Type { Simple, Sliced };

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) {
        if (sprite == sprite_) return;
        sprite_ = std::move(sprite);
        FrameRequest::Redraw();
    }
    Type type() const { return type_; }
    void SetType(Type type) {
        if (type == type_) return;
        type_ = type;
        FrameRequest::Redraw();
    }

    using Graphic::Draw;
    void Draw(Backend& backend, const Affine2D& toScreen) override;

private:
    void AddSliced(Quads& out, const Affine2D& toScreen, Rect rect, Color color) const;

    std::shared_ptr<Sprite> sprite_;
    Type type_ = Type::Simple;
};

}  // namespace Engine
