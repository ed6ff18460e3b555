#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Backend.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace Engine {

/// One font file opened at every pixel size asked for, and the white text textures made with it, cached
/// by (string, size). Entries not used for `kKeepFrames` frames are dropped at `BeginFrame`, so a steady
/// frame finds everything cached and allocates nothing.
class SdlFontCache {
public:
    static constexpr int kKeepFrames = 120;
    static constexpr std::size_t kMaxEntries = 512;

    SdlFontCache(SDL_Renderer* renderer, std::filesystem::path fontFile);
    ~SdlFontCache();
    SdlFontCache(const SdlFontCache&) = delete;
    SdlFontCache& operator=(const SdlFontCache&) = delete;

    /// Starts a frame: evicts text textures unused for too long.
    void BeginFrame();
    TextMetrics Measure(std::string_view utf8, int pixelSize);
    /// Text texture ids have this bit set, so they never collide with the backend's own textures.
    static constexpr TextureId kTextIdBit = 0x80000000u;

    /// The id of the cached texture of a line (white, straight alpha), or 0 for empty text or a failure.
    TextureId Text(std::string_view utf8, int pixelSize, int& width, int& height);
    /// The texture of a live text id, or nullptr.
    SDL_Texture* Find(TextureId id) const;
    /// Drops every texture (the renderer is about to go).
    void Clear();
    std::size_t CachedTextCount() const { return texts_.size(); }

private:
    struct Key {
        int size;
        std::string text;
    };
    struct KeyView {
        int size;
        std::string_view text;
    };
    struct KeyLess {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            if (a.size != b.size) return a.size < b.size;
            return std::string_view(a.text) < std::string_view(b.text);
        }
    };
    struct Entry {
        SDL_Texture* texture = nullptr;
        TextureId id = 0;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
    };

    TTF_Font* Font(int pixelSize);
    const char* CString(std::string_view utf8);

    SDL_Renderer* renderer_;
    std::filesystem::path fontFile_;
    bool reportedMissing_ = false;
    std::map<int, TTF_Font*> fonts_;
    std::map<Key, Entry, KeyLess> texts_;
    std::unordered_map<TextureId, SDL_Texture*> byId_;
    TextureId nextId_ = 1;
    std::string scratch_;  // NUL-terminated copy for the C API; keeps its capacity
    std::uint64_t frame_ = 0;
};

}  // namespace Engine
