/*
 * Turns lines of UTF-8 text into SDL textures and measurements, and keeps the opened fonts and the
 * finished textures for reuse. Measuring goes straight to `Font`, while `Text` looks in `texts_`
 * first and needs a font only on a miss. A finished texture holds its own pixels, so closing the
 * font size that made it does not affect it. `Find` turns an id that `Text` handed out back into
 * its texture.
 */
#include "engine/backends/sdl/SdlFontCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/core/Log.h"

namespace Engine {

SdlFontCache::SdlFontCache(SDL_Renderer* renderer, std::filesystem::path fontFile)
    : renderer_(renderer), fontFile_(std::move(fontFile)) {}

SdlFontCache::~SdlFontCache() {
    // Textures belong to the renderer, so the cache must be destroyed while `renderer_` still
    // exists; closing the fonts likewise needs SDL2_ttf still running.
    Clear();
    for (auto& [size, open] : fonts_) TTF_CloseFont(open.font);
}

void SdlFontCache::Clear() {
    texts_.Clear([](SDL_Texture* texture) { SDL_DestroyTexture(texture); });
}

SDL_Texture* SdlFontCache::Find(TextureId id) const {
    const auto* item = texts_.Find(id);
    return item == nullptr ? nullptr : item->second.texture;
}

void SdlFontCache::BeginFrame() {
    texts_.BeginFrame([](SDL_Texture* texture) { SDL_DestroyTexture(texture); });
}

// The cache keeps ownership: a later call for another size may close the returned font, so callers
// use it at once and do not store it.
TTF_Font* SdlFontCache::Font(int pixelSize) {
    if (pixelSize <= 0) return nullptr;
    auto it = fonts_.find(pixelSize);
    if (it != fonts_.end()) {
        it->second.lastUse = ++uses_;
        return it->second.font;
    }
    // With 12 sizes open, asking for a 13th first closes the one with the smallest `lastUse`.
    if (fonts_.size() >= kMaxOpenSizes) CloseLeastRecentlyUsed();
    TTF_Font* font = TTF_OpenFont(fontFile_.string().c_str(), pixelSize);
    if (font == nullptr) {
        // A failed size is not stored, so each call tries again; the flag keeps that from logging
        // every time.
        if (!reportedMissing_) {
            Log::Error(Concat("[SdlFontCache] Cannot open the font ", fontFile_.string(), ": ", TTF_GetError()));
            reportedMissing_ = true;
        }
        return nullptr;
    }
    fonts_.emplace(pixelSize, OpenSize{font, ++uses_});
    return font;
}

// Needs at least one open size, since `oldest` is dereferenced unchecked.
void SdlFontCache::CloseLeastRecentlyUsed() {
    auto oldest = fonts_.begin();
    for (auto it = fonts_.begin(); it != fonts_.end(); ++it) {
        if (it->second.lastUse < oldest->second.lastUse) oldest = it;
    }
    TTF_CloseFont(oldest->second.font);
    fonts_.erase(oldest);
}

// A view need not end in NUL, as SDL2_ttf requires; the pointer is good only until the next call
// overwrites `scratch_`.
const char* SdlFontCache::CString(std::string_view utf8) {
    scratch_.assign(utf8.data(), utf8.size());
    return scratch_.c_str();
}

TextMetrics SdlFontCache::Measure(std::string_view utf8, int pixelSize) {
    TextMetrics metrics;
    TTF_Font* font = Font(pixelSize);
    if (font == nullptr) return metrics;
    metrics.height = TTF_FontHeight(font);
    metrics.ascent = TTF_FontAscent(font);
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    // `maxY` is how far the top of 'H' rises above the baseline.
    if (TTF_GlyphMetrics(font, 'H', &minX, &maxX, &minY, &maxY, &advance) == 0) metrics.capHeight = maxY;
    if (!utf8.empty()) {
        int w = 0;
        int h = 0;
        if (TTF_SizeUTF8(font, CString(utf8), &w, &h) == 0) metrics.width = w;
    }
    return metrics;
}

TextureId SdlFontCache::Text(std::string_view utf8, int pixelSize, int& width, int& height) {
    width = 0;
    height = 0;
    if (utf8.empty()) return 0;
    auto* line = texts_.Use(utf8, pixelSize);
    if (line == nullptr) {
        TTF_Font* font = Font(pixelSize);
        if (font == nullptr) return 0;
        // Rendered white so that one texture can be tinted to any colour when drawn.
        SDL_Surface* surface = TTF_RenderUTF8_Blended(font, CString(utf8), SDL_Color{255, 255, 255, 255});
        if (surface == nullptr) {
            Log::Warning(Concat("[SdlFontCache] Cannot render text: ", TTF_GetError()));
            return 0;
        }
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
        // The size is read before the surface is freed.
        const int w = surface->w;
        const int h = surface->h;
        SDL_FreeSurface(surface);
        if (texture == nullptr) {
            Log::Warning(Concat("[SdlFontCache] Cannot upload text: ", SDL_GetError()));
            return 0;
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        // Letters land between pixels or are stretched a little (a window's renderer places them at
        // fractional positions): nearest sampling then doubles or drops a row or column of the glyphs.
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        line = &texts_.Add(utf8, pixelSize, texture, w, h);
    }
    width = line->width;
    height = line->height;
    return line->id;
}

}  // namespace Engine
