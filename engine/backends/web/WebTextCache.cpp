/*
 * Turns lines of text into GL textures in two steps: Text measures a line and hands out an id with
 * its size, without touching GL, and Texture draws the line the first time that id's texture is
 * asked for. Line heights and run widths are kept in tables of their own, so that layout can call
 * Measure again and again at little cost. Deleting and drawing textures need the GL context to be
 * current.
 */
#include "engine/backends/web/WebTextCache.h"

#include <GLES2/gl2.h>

#include "engine/backends/web/WebGlue.h"

namespace Engine {

namespace {
// Layout measures many runs (word wrapping tries each prefix); past this many the widths start afresh.
constexpr std::size_t kMaxWidths = 4096;
}  // namespace

WebTextCache::~WebTextCache() {
    texts_.Clear([](GlLine& line) {
        if (line.texture != 0) glDeleteTextures(1, &line.texture);
    });
}

void WebTextCache::BeginFrame() {
    texts_.BeginFrame([](GlLine& line) {
        if (line.texture != 0) glDeleteTextures(1, &line.texture);
    });
    // Only the widths start afresh; lines already cached keep the size stored with them.
    if (widths_.size() > kMaxWidths) widths_.clear();
}

void WebTextCache::Forget() {
    // The old names are not deleted: once their context is gone they mean nothing, or could name
    // newer textures. Ids and sizes stay, and a fresh GlLine also clears `failed`, so a line that
    // could not be drawn is tried again.
    texts_.ForEach([](Lines::Line& line) { line.texture = GlLine{}; });
}

TextMetrics WebTextCache::Measure(std::string_view utf8, int pixelSize) {
    TextMetrics metrics;
    if (pixelSize <= 0) return metrics;
    auto line = lines_.find(pixelSize);
    if (line == lines_.end()) {
        LineMetrics m;
        tg_text_metrics(pixelSize, &m.height, &m.ascent);
        line = lines_.emplace(pixelSize, m).first;
    }
    metrics.height = line->second.height;
    metrics.ascent = line->second.ascent;
    // Empty text still gets the line's height and ascent, with width 0.
    if (!utf8.empty()) {
        auto known = widths_.find(Lines::KeyView{pixelSize, utf8});
        if (known == widths_.end()) {
            int w = tg_text_width(utf8.data(), static_cast<int>(utf8.size()), pixelSize);
            known = widths_.emplace(Lines::Key{pixelSize, std::string(utf8)}, w).first;
        }
        metrics.width = known->second;
    }
    return metrics;
}

TextureId WebTextCache::Text(std::string_view utf8, int pixelSize, int& width, int& height) {
    width = 0;
    height = 0;
    if (utf8.empty() || pixelSize <= 0) return 0;
    Lines::Line* line = texts_.Use(utf8, pixelSize);
    if (line == nullptr) {
        TextMetrics m = Measure(utf8, pixelSize);
        if (m.width <= 0 || m.height <= 0) return 0;
        line = &texts_.Add(utf8, pixelSize, GlLine{}, m.width, m.height);
    }
    width = line->width;
    height = line->height;
    return line->id;
}

unsigned WebTextCache::Texture(TextureId id) {
    Lines::Item* found = texts_.Find(id);
    if (found == nullptr) return 0;
    const Lines::Key& key = found->first;
    Lines::Line& line = found->second;
    GlLine& gl = line.texture;
    if (gl.texture != 0 || gl.failed) return gl.texture;
    unsigned texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The upload is given no texture name, so the new texture must be bound before it. Only this
    // first draw changes the binding; a caller binds the returned name itself.
    if (texture == 0 || tg_text_upload(key.text.data(), static_cast<int>(key.text.size()), key.size, line.width,
                                       line.height) == 0) {
        if (texture != 0) glDeleteTextures(1, &texture);
        gl.failed = true;  // asked once; the line then draws as nothing
        return 0;
    }
    // Linear filtering needs no mipmaps, which GL's default minifying filter would, and GLES2
    // samples sizes that are not powers of two only with clamped edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl.texture = texture;
    return texture;
}

}  // namespace Engine
