#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Backend.h"
#include "engine/core/TextTextureCache.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace Engine {

/// One font file opened at the pixel sizes asked for, and the white text textures made with it, cached
/// by (string, size) and dropped when unused for a while (`TextTextureCache`). At most `kMaxOpenSizes`
/// sizes stay open: texts shrunk to fit ask for many sizes over a long session, and each open size holds
/// its own face and glyph cache, so the least recently used one is closed first.
class SdlFontCache {
public:
    SdlFontCache(SDL_Renderer* renderer, std::filesystem::path fontFile);
    ~SdlFontCache();
    SdlFontCache(const SdlFontCache&) = delete;
    SdlFontCache& operator=(const SdlFontCache&) = delete;

    /// Starts a frame: evicts text textures unused for too long.
    void BeginFrame();
    TextMetrics Measure(std::string_view utf8, int pixelSize);

    /// The id of the cached texture of a line (white, straight alpha), or 0 for empty text or a failure.
    TextureId Text(std::string_view utf8, int pixelSize, int& width, int& height);
    /// The texture of a live text id, or nullptr.
    SDL_Texture* Find(TextureId id) const;
    /// Drops every texture (the renderer is about to go).
    void Clear();
    std::size_t CachedTextCount() const { return texts_.Size(); }
    std::size_t OpenSizeCount() const { return fonts_.size(); }

    static constexpr std::size_t kMaxOpenSizes = 12;

private:
    TTF_Font* Font(int pixelSize);
    const char* CString(std::string_view utf8);

    SDL_Renderer* renderer_;
    std::filesystem::path fontFile_;
    bool reportedMissing_ = false;
    struct OpenSize {
        TTF_Font* font = nullptr;
        std::uint64_t lastUse = 0;
    };
    void CloseLeastRecentlyUsed();

    std::map<int, OpenSize> fonts_;
    std::uint64_t uses_ = 0;
    TextTextureCache<SDL_Texture*> texts_;
    std::string scratch_;  // NUL-terminated copy for the C API; keeps its capacity
};

}  // namespace Engine
