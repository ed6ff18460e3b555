#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Backend.h"

namespace Engine {

/// White text textures drawn by the page's 2D canvas with the packaged web font, cached by (string,
/// size) in GL textures. Entries unused for `kKeepFrames` frames are dropped at `BeginFrame`, so a steady
/// frame finds everything cached and rasterises nothing.
class WebTextCache {
public:
    static constexpr int kKeepFrames = 120;
    static constexpr std::size_t kMaxEntries = 512;
    /// Text texture ids have this bit set, so they never collide with the backend's own textures.
    static constexpr TextureId kTextIdBit = 0x80000000u;

    WebTextCache() = default;
    ~WebTextCache();
    WebTextCache(const WebTextCache&) = delete;
    WebTextCache& operator=(const WebTextCache&) = delete;

    void BeginFrame();
    TextMetrics Measure(std::string_view utf8, int pixelSize);
    /// The id of the cached texture of a line, or 0 for empty text or a failure.
    TextureId Text(std::string_view utf8, int pixelSize, int& width, int& height);
    /// The GL texture of a live text id, or 0.
    unsigned Find(TextureId id) const;

private:
    struct Key {
        int size;
        std::string text;
    };
    struct KeyLess {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            if (a.size != b.size) return a.size < b.size;
            return std::string_view(a.text) < std::string_view(b.text);
        }
    };
    struct KeyView {
        int size;
        std::string_view text;
    };
    struct Entry {
        unsigned texture = 0;
        TextureId id = 0;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
    };
    struct LineMetrics {
        int height = 0;
        int ascent = 0;
    };

    std::map<Key, Entry, KeyLess> texts_;
    std::unordered_map<TextureId, unsigned> byId_;
    std::unordered_map<int, LineMetrics> lines_;
    // Widths asked for by layout every frame: measuring in the page costs a call out of the module.
    std::map<Key, int, KeyLess> widths_;
    TextureId nextId_ = 1;
    std::uint64_t frame_ = 0;
};

}  // namespace Engine
