/*
 * Stands in for a real window, renderer and audio device by keeping what it is asked to do in
 * memory for later inspection. Pixel and text textures share one map and one id counter that
 * starts at 1, which leaves 0 free to mean failure. `SetClip` sets the clip that later draws copy
 * into their records, and `BeginFrame` empties the draw and clip records but keeps textures,
 * sounds and links. Input waits in a queue until `PollEvents` hands it over.
 */
#include "engine/ui/NullBackend.h"

#include <cmath>


namespace Engine {

namespace {
// Code points in a UTF-8 string (bytes that do not start a sequence are not counted).
int CountCodePoints(std::string_view utf8) {
    int count = 0;
    for (char c : utf8) {
        // Continuation bytes have the form 10xxxxxx. For the bytes C3 A9 (one accented letter), C3
        // masks to C0 and counts, A9 masks to 80 and does not, giving 1.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    }
    return count;
}
}  // namespace

// The pointer leads into a map node, so adding other textures leaves it valid; destroying this one
// does not.
const NullBackend::Texture* NullBackend::FindTexture(TextureId id) const {
    auto it = textures_.find(id);
    return it != textures_.end() ? &it->second : nullptr;
}

TextureId NullBackend::CreateTexture(int width, int height, const std::uint8_t* rgba) {
    if (width <= 0 || height <= 0 || rgba == nullptr) return 0;
    Texture texture;
    texture.width = width;
    texture.height = height;
    // The caller must supply four bytes per pixel: 2 x 3 pixels read 24 bytes. Widening before the
    // multiplication keeps the product out of `int` range limits.
    texture.rgba.assign(rgba, rgba + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    TextureId id = nextTexture_++;
    textures_[id] = std::move(texture);
    return id;
}

void NullBackend::DestroyTexture(TextureId texture) { textures_.erase(texture); }

void NullBackend::BeginFrame(Color clear) {
    (void)clear;
    draws_.clear();
    clips_.clear();
    // A clip left set at the end of one frame does not reach into the next.
    clip_.reset();
}

void NullBackend::DrawTriangles(TextureId texture, const Vertex* vertices, int count) {
    if (vertices == nullptr || count <= 0) return;
    DrawCall call;
    call.texture = texture;
    // Vertices and clip are copied, so the caller may reuse its buffer and a later `SetClip` does
    // not alter this record.
    call.vertices.assign(vertices, vertices + count);
    call.clip = clip_;
    draws_.push_back(std::move(call));
}

void NullBackend::SetClip(const Rect* screenRect) {
    if (screenRect != nullptr) {
        clip_ = *screenRect;
    } else {
        clip_.reset();
    }
    clips_.push_back(clip_);
}

bool NullBackend::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    width = static_cast<int>(size_.x);
    height = static_cast<int>(size_.y);
    // Nothing is rasterised: the image has the drawable's size and all bytes zero.
    rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    return true;
}

TextMetrics NullBackend::MeasureText(std::string_view utf8, int pixelSize) {
    TextMetrics m;
    const float size = static_cast<float>(pixelSize);
    // Rounded once for the whole string, not per character: three characters at 11 px give 19.8,
    // so 20, where rounding each to 7 would give 21.
    m.width = static_cast<int>(std::lround(0.6f * size * static_cast<float>(CountCodePoints(utf8))));
    m.height = static_cast<int>(std::lround(1.2f * size));
    m.ascent = static_cast<int>(std::lround(0.9f * size));
    m.capHeight = static_cast<int>(std::lround(0.7f * size));
    return m;
}

TextureId NullBackend::TextTexture(std::string_view utf8, int pixelSize, int& width, int& height) {
    width = 0;
    height = 0;
    if (utf8.empty() || pixelSize <= 0) return 0;
    TextMetrics m = MeasureText(utf8, pixelSize);
    width = m.width;
    height = m.height;
    // The size is part of the key, so one string at two sizes gets two textures. Width and height
    // are already set here, so a cache hit reports them too.
    auto key = std::make_pair(std::string(utf8), pixelSize);
    auto it = textCache_.find(key);
    if (it != textCache_.end()) return it->second;
    Texture texture;
    texture.width = width;
    texture.height = height;
    texture.text = key.first;
    texture.pixelSize = pixelSize;
    TextureId id = nextTexture_++;
    textures_[id] = std::move(texture);
    textCache_[key] = id;
    return id;
}

bool NullBackend::ResizeWindow(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    // The size changes before the event is queued, so whoever polls the event already reads the
    // new `DrawableSize`.
    size_ = {static_cast<float>(width), static_cast<float>(height)};
    InputEvent resized;
    resized.type = InputType::Resize;
    queued_.push_back(resized);
    return true;
}

void NullBackend::PollEvents(std::vector<InputEvent>& out) {
    // Appends, keeping what `out` already holds; clearing the queue then delivers each event once.
    out.insert(out.end(), queued_.begin(), queued_.end());
    queued_.clear();
}

AudioClipId NullBackend::CreateClip(const std::int16_t* samples, std::size_t sampleCount, int sampleRate,
                                    int channels) {
    // Only mono and stereo are accepted. The samples are checked but not kept; a valid clip is
    // just a new id.
    if (samples == nullptr || sampleCount == 0 || sampleRate <= 0 || (channels != 1 && channels != 2)) return 0;
    return nextClip_++;
}

void NullBackend::PlayClip(AudioClipId clip, float volume) {
    (void)volume;
    // 0 is what `CreateClip` returns on failure, so playing a failed clip leaves no record.
    if (clip != 0) played_.push_back(clip);
}

bool NullBackend::OpenUrl(const std::string& url) {
    urls_.push_back(url);
    return true;
}

}  // namespace Engine
