#include "engine/ui/Sprite.h"

#include "engine/core/Log.h"

namespace Engine {

Sprite::Sprite(int width, int height, std::vector<std::uint8_t> rgba, SpriteBorder border, float pixelsPerUnit)
    : width_(width), height_(height), rgba_(std::move(rgba)), border_(border), pixelsPerUnit_(pixelsPerUnit) {
    Validate();
}

Sprite::Sprite(int width, int height, Painter paint, SpriteBorder border, float pixelsPerUnit)
    : width_(width), height_(height), paint_(std::move(paint)), border_(border), pixelsPerUnit_(pixelsPerUnit) {
    if (paint_) rgba_ = paint_();
    Validate();
}

void Sprite::Validate() {
    const std::size_t expected = width_ > 0 && height_ > 0 ? static_cast<std::size_t>(width_) * height_ * 4 : 0;
    if (expected == 0 || rgba_.size() != expected) {
        Log::Error(Concat("[Sprite] ", width_, " x ", height_, " needs ", expected, " bytes, got ", rgba_.size(),
                          "; using one white pixel."));
        width_ = 1;
        height_ = 1;
        rgba_.assign(4, 255);
        border_ = {};
        paint_ = nullptr;
    }
    if (!(pixelsPerUnit_ > 0.0f)) pixelsPerUnit_ = 1.0f;
}

const std::vector<std::uint8_t>& Sprite::Pixels() const {
    if (rgba_.empty() && paint_) rgba_ = paint_();
    return rgba_;
}

Sprite::~Sprite() {
    // Only a backend that is still current is known to be alive.
    if (texture_ != 0 && uploadedTo_ != nullptr && uploadedTo_ == Backend::Current()) {
        uploadedTo_->DestroyTexture(texture_);
    }
}

TextureId Sprite::Texture() const {
    Backend* backend = Backend::Current();
    if (backend == nullptr) return 0;
    if (backend != uploadedTo_ || texture_ == 0) {
        texture_ = backend->CreateTexture(width_, height_, Pixels().data());
        uploadedTo_ = backend;
        // The texture holds the picture now; the painter can make it again. (Swapped, so that the
        // memory goes too, not only the size.)
        if (texture_ != 0 && paint_) std::vector<std::uint8_t>().swap(rgba_);
    }
    return texture_;
}

}  // namespace Engine
