#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Backend.h"

namespace Engine {

/// White text textures drawn by the page's 2D canvas with the packaged web font, cached by (string,
/// size) in GL textures. A line is measured when it is asked for but drawn into its texture only when it
/// is first drawn on screen: the game keeps its other screens laid out beside the visible one, and their
/// text need not be made before they slide in. Entries unused for `kKeepFrames` frames are dropped at
/// `BeginFrame`, so a steady frame finds everything cached and rasterises nothing.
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
    /// The id of the cached texture of a line and its size, or 0 for empty text.
    TextureId Text(std::string_view utf8, int pixelSize, int& width, int& height);
    /// The GL texture of a live text id, drawing the line into it first if that was not done yet; 0 for an
    /// unknown id or a line the page could not draw.
    unsigned Texture(TextureId id);
    /// Lets go of every texture without deleting it (the GL context that held them is gone); lines are
    /// drawn again when next drawn.
    void Forget();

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
        unsigned texture = 0;  // 0 until the line is first drawn
        bool failed = false;
        TextureId id = 0;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
    };
    struct LineMetrics {
        int height = 0;
        int ascent = 0;
    };
    using Entries = std::map<Key, Entry, KeyLess>;

    Entries texts_;
    std::unordered_map<TextureId, Entries::iterator> byId_;
    std::unordered_map<int, LineMetrics> lines_;
    // Widths asked for by layout every frame: measuring in the page costs a call out of the module.
    std::map<Key, int, KeyLess> widths_;
    TextureId nextId_ = 1;
    std::uint64_t frame_ = 0;
};

}  // namespace Engine
