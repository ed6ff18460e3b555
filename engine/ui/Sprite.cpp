#include "engine/ui/Sprite.h"

#include "engine/core/Log.h"

namespace Engine {

Sprite::Sprite(int width, int height, std::vector<std::uint8_t> rgba, SpriteBorder border, float pixelsPerUnit)
    : width_(width), height_(height), rgba_(std::move(rgba)), border_(border), pixelsPerUnit_(pixelsPerUnit) {
    const std::size_t expected = width > 0 && height > 0 ? static_cast<std::size_t>(width) * height * 4 : 0;
    if (expected == 0 || rgba_.size() != expected) {
        Log::Error(Concat("[Sprite] ", width, " x ", height, " needs ", expected, " bytes, got ", rgba_.size(),
                          "; using one white pixel."));
        width_ = 1;
        height_ = 1;
        rgba_.assign(4, 255);
        border_ = {};
    }
    if (!(pixelsPerUnit_ > 0.0f)) pixelsPerUnit_ = 1.0f;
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
        texture_ = backend->CreateTexture(width_, height_, rgba_.data());
        uploadedTo_ = backend;
    }
    return texture_;
}

}  // namespace Engine
