#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "engine/core/Backend.h"

namespace Engine {

/// Text texture ids have this bit set, so they never collide with a backend's own texture ids.
inline constexpr TextureId kTextTextureIdBit = 0x80000000u;

/// The lines of text a backend keeps textures of, by (pixel size, string). Each line holds the backend's
/// `Texture` (its handle, or whatever it needs to make one later) and the line's size, under an id with
/// `kTextTextureIdBit` set. A line unused for `kKeepFrames` frames is dropped at `BeginFrame` (while more
/// than `kMaxEntries` are kept, any line unused since the last frame), so a steady frame finds every line
/// it draws and makes none.
template <class Texture>
class TextTextureCache {
public:
    static constexpr int kKeepFrames = 120;
    static constexpr std::size_t kMaxEntries = 512;

    struct Key {
        int size;
        std::string text;
    };
    struct KeyView {
        int size;
        std::string_view text;
    };
    /// Orders keys and views alike, so that a lookup copies no string.
    struct KeyLess {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            if (a.size != b.size) return a.size < b.size;
            return std::string_view(a.text) < std::string_view(b.text);
        }
    };
    struct Line {
        Texture texture{};
        TextureId id = 0;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
    };
    using Item = std::pair<const Key, Line>;

    /// The cached line of that string and size, marked as used this frame; nullptr when there is none.
    Line* Use(std::string_view text, int size) {
        auto it = lines_.find(KeyView{size, text});
        if (it == lines_.end()) return nullptr;
        it->second.lastUsed = frame_;
        return &it->second;
    }
    /// Caches a line that `Use` did not find, under a fresh id, as used this frame.
    Line& Add(std::string_view text, int size, Texture texture, int width, int height) {
        Line line{std::move(texture), kTextTextureIdBit | nextId_, width, height, frame_};
        nextId_ = (nextId_ + 1) & ~kTextTextureIdBit;
        if (nextId_ == 0) nextId_ = 1;
        auto it = lines_.emplace(Key{size, std::string(text)}, std::move(line)).first;
        byId_.emplace(it->second.id, it);
        return it->second;
    }
    /// The line of an id with its key; nullptr for an id that is not, or no longer, cached.
    Item* Find(TextureId id) {
        auto it = byId_.find(id);
        return it == byId_.end() ? nullptr : &*it->second;
    }
    const Item* Find(TextureId id) const { return const_cast<TextTextureCache*>(this)->Find(id); }

    /// Starts a frame: drops the lines unused for too long, handing each one's texture to `release`.
    template <class Release>
    void BeginFrame(Release release) {
        ++frame_;
        const bool full = lines_.size() > kMaxEntries;
        for (auto it = lines_.begin(); it != lines_.end();) {
            const std::uint64_t age = frame_ - it->second.lastUsed;
            if (age > kKeepFrames || (full && age > 1)) {
                release(it->second.texture);
                byId_.erase(it->second.id);
                it = lines_.erase(it);
            } else {
                ++it;
            }
        }
    }
    /// Drops every line, handing each one's texture to `release`.
    template <class Release>
    void Clear(Release release) {
        for (auto& [key, line] : lines_) release(line.texture);
        lines_.clear();
        byId_.clear();
    }
    /// Calls `visit(line)` for every cached line.
    template <class Visit>
    void ForEach(Visit visit) {
        for (auto& [key, line] : lines_) visit(line);
    }
    std::size_t Size() const { return lines_.size(); }

private:
    using Lines = std::map<Key, Line, KeyLess>;

    Lines lines_;
    std::unordered_map<TextureId, typename Lines::iterator> byId_;
    TextureId nextId_ = 1;
    std::uint64_t frame_ = 0;
};

}  // namespace Engine
