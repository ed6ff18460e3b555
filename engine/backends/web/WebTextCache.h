#pragma once

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Backend.h"
#include "engine/core/TextTextureCache.h"

namespace Engine {

/// White text textures drawn by the page's 2D canvas with the packaged web font, cached by (string,
/// size) in GL textures and dropped when unused for a while (`TextTextureCache`). A line is measured when
/// it is asked for but drawn into its texture only when it is first drawn on screen: the game keeps its
/// other screens laid out beside the visible one, and their text need not be made before they slide in.
class WebTextCache {
public:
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
    struct GlLine {
        unsigned texture = 0;  // 0 until the line is first drawn
        bool failed = false;
    };
    using Lines = TextTextureCache<GlLine>;
    struct LineMetrics {
        int height = 0;
        int ascent = 0;
    };

    Lines texts_;
    std::unordered_map<int, LineMetrics> lines_;
    // Widths asked for by layout every frame: measuring in the page costs a call out of the module.
    std::map<Lines::Key, int, Lines::KeyLess> widths_;
};

}  // namespace Engine
