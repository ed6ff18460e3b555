#include "engine/backends/web/WebTextCache.h"

#include <GLES2/gl2.h>

#include "engine/backends/web/WebGlue.h"

namespace Engine {

namespace {
// Layout measures many runs (word wrapping tries each prefix); past this many the widths start afresh.
constexpr std::size_t kMaxWidths = 4096;
}  // namespace

WebTextCache::~WebTextCache() {
    for (auto& [key, entry] : texts_) {
        if (entry.texture != 0) glDeleteTextures(1, &entry.texture);
    }
}

void WebTextCache::BeginFrame() {
    ++frame_;
    bool full = texts_.size() > kMaxEntries;
    for (auto it = texts_.begin(); it != texts_.end();) {
        std::uint64_t age = frame_ - it->second.lastUsed;
        if (age > kKeepFrames || (full && age > 1)) {
            if (it->second.texture != 0) glDeleteTextures(1, &it->second.texture);
            byId_.erase(it->second.id);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
    if (widths_.size() > kMaxWidths) widths_.clear();
}

void WebTextCache::Forget() {
    for (auto& [key, entry] : texts_) {
        entry.texture = 0;
        entry.failed = false;
    }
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
    if (!utf8.empty()) {
        auto known = widths_.find(KeyView{pixelSize, utf8});
        if (known == widths_.end()) {
            int w = tg_text_width(utf8.data(), static_cast<int>(utf8.size()), pixelSize);
            known = widths_.emplace(Key{pixelSize, std::string(utf8)}, w).first;
        }
        metrics.width = known->second;
    }
    return metrics;
}

TextureId WebTextCache::Text(std::string_view utf8, int pixelSize, int& width, int& height) {
    width = 0;
    height = 0;
    if (utf8.empty() || pixelSize <= 0) return 0;
    auto it = texts_.find(KeyView{pixelSize, utf8});
    if (it == texts_.end()) {
        TextMetrics m = Measure(utf8, pixelSize);
        if (m.width <= 0 || m.height <= 0) return 0;
        Entry entry;
        entry.id = kTextIdBit | nextId_++;
        entry.width = m.width;
        entry.height = m.height;
        it = texts_.emplace(Key{pixelSize, std::string(utf8)}, entry).first;
        byId_.emplace(entry.id, it);
    }
    it->second.lastUsed = frame_;
    width = it->second.width;
    height = it->second.height;
    return it->second.id;
}

unsigned WebTextCache::Texture(TextureId id) {
    auto found = byId_.find(id);
    if (found == byId_.end()) return 0;
    const Key& key = found->second->first;
    Entry& entry = found->second->second;
    if (entry.texture != 0 || entry.failed) return entry.texture;
    unsigned texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    if (texture == 0 || tg_text_upload(key.text.data(), static_cast<int>(key.text.size()), key.size, entry.width,
                                       entry.height) == 0) {
        if (texture != 0) glDeleteTextures(1, &texture);
        entry.failed = true;  // asked once; the line then draws as nothing
        return 0;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    entry.texture = texture;
    return texture;
}

}  // namespace Engine
