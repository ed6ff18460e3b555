#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Backend.h"
#include "engine/core/Math.h"

namespace Engine {

/// Nine-slice borders in texture pixels.
struct SpriteBorder {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
};

/// A straight-alpha RGBA picture made by engine code, uploaded to the current backend the first time it
/// is drawn (and again if the backend changes). Shared between images by `std::shared_ptr`.
///
/// A sprite made from a painter keeps no pixels once its texture exists: the texture holds them, and the
/// painter makes them again when they are needed (another backend, `Pixels()`). A sprite made from bytes
/// keeps them, since nothing could make them again.
class Sprite {
public:
    /// Makes the width x height x 4 bytes of the picture, rows from the top; the same every time.
    using Painter = std::function<std::vector<std::uint8_t>()>;

    /// `rgba` holds width x height x 4 bytes, rows from the top. `pixelsPerUnit` texture pixels make one
    /// canvas unit (sizes and borders are divided by it).
    Sprite(int width, int height, std::vector<std::uint8_t> rgba, SpriteBorder border = {}, float pixelsPerUnit = 1.0f);
    /// Paints the picture now (so a fault in it shows here, not at a draw) and again whenever the pixels
    /// are needed after the upload let them go.
    Sprite(int width, int height, Painter paint, SpriteBorder border = {}, float pixelsPerUnit = 1.0f);
    ~Sprite();
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    const SpriteBorder& Border() const { return border_; }
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    /// Size in canvas units.
    Vector2 Size() const { return {static_cast<float>(width_) / pixelsPerUnit_, static_cast<float>(height_) / pixelsPerUnit_}; }
    /// The picture's bytes, painted again (and kept until the next upload) if the upload let them go.
    const std::vector<std::uint8_t>& Pixels() const;
    /// The RGBA bytes of one pixel (x from the left, y from the top).
    const std::uint8_t* PixelAt(int x, int y) const { return &Pixels()[(static_cast<std::size_t>(y) * width_ + x) * 4]; }
    /// Whether the sprite holds its pixels now (a painted one lets them go once uploaded).
    bool HoldsPixels() const { return !rgba_.empty(); }

    /// The texture on the current backend (uploading it if needed); 0 when there is no backend.
    TextureId Texture() const;

private:
    /// Checks the bytes against the size; a wrong picture becomes one white pixel (and loses its painter).
    void Validate();

    int width_;
    int height_;
    mutable std::vector<std::uint8_t> rgba_;
    Painter paint_;
    SpriteBorder border_;
    float pixelsPerUnit_;
    mutable TextureId texture_ = 0;
    mutable Backend* uploadedTo_ = nullptr;
};

}  // namespace Engine
