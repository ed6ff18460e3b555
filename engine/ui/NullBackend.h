#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Backend.h"

namespace Engine {

/// A backend without a window, for tests: records draw calls, clips, textures, sounds and links, and
/// measures text deterministically (each code point advances 0.6 x the pixel size; a line is 1.2 x high
/// with its baseline 0.9 x below the top, capitals 0.7 x high). Input is whatever the test queues.
class NullBackend : public Backend {
public:
    struct DrawCall {
        TextureId texture = 0;
        std::vector<Vertex> vertices;
        std::optional<Rect> clip;  ///< the clip in force when it was drawn
    };
    struct Texture {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> rgba;  ///< empty for text textures
        std::string text;                ///< the string of a text texture
        int pixelSize = 0;               ///< the pixel size of a text texture
    };

    explicit NullBackend(Vector2 drawableSize = {1080.0f, 1920.0f}) : size_(drawableSize) {}

    void SetDrawableSize(Vector2 size) { size_ = size; }
    void QueueInput(const InputEvent& event) { queued_.push_back(event); }

    /// What was drawn since the last `BeginFrame`.
    const std::vector<DrawCall>& DrawCalls() const { return draws_; }
    /// Every `SetClip` since the last `BeginFrame` (none = limit removed).
    const std::vector<std::optional<Rect>>& ClipCalls() const { return clips_; }
    /// A live texture, or nullptr.
    const Texture* FindTexture(TextureId id) const;
    std::size_t LiveTextureCount() const { return textures_.size(); }
    int FrameCount() const { return frames_; }
    const std::vector<std::string>& OpenedUrls() const { return urls_; }
    const std::vector<AudioClipId>& PlayedClips() const { return played_; }
    /// The timeout of every `WaitForInput`, which returns at once (tests do not sleep).
    const std::vector<double>& Waits() const { return waits_; }

    Vector2 DrawableSize() const override { return size_; }
    TextureId CreateTexture(int width, int height, const std::uint8_t* rgba) override;
    void DestroyTexture(TextureId texture) override;
    void BeginFrame(Color clear) override;
    void DrawTriangles(TextureId texture, const Vertex* vertices, int count) override;
    void SetClip(const Rect* screenRect) override;
    void Present() override { ++frames_; }
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;
    TextMetrics MeasureText(std::string_view utf8, int pixelSize) override;
    TextureId TextTexture(std::string_view utf8, int pixelSize, int& width, int& height) override;
    void PollEvents(std::vector<InputEvent>& out) override;
    void WaitForInput(double timeoutMs) override { waits_.push_back(timeoutMs); }
    /// Takes the size at once and queues a Resize event, as a window would report it.
    bool ResizeWindow(int width, int height) override;
    AudioClipId CreateClip(const std::int16_t* samples, std::size_t sampleCount, int sampleRate,
                           int channels) override;
    void PlayClip(AudioClipId clip, float volume) override;
    bool OpenUrl(const std::string& url) override;
    /// What `SetPrefersReducedMotion` last said (false at first).
    bool PrefersReducedMotion() const override { return reducedMotion_; }
    void SetPrefersReducedMotion(bool on) { reducedMotion_ = on; }

    /// The platform text entry as the last Begin/EndTextInput left it.
    struct TextEntry {
        bool on = false;
        Rect rect;
        std::string text;
        std::size_t maxCharacters = 0;
    };
    void BeginTextInput(const Rect& screenRect, std::string_view text, std::size_t maxCharacters) override {
        textEntry_ = {true, screenRect, std::string(text), maxCharacters};
    }
    void EndTextInput() override { textEntry_.on = false; }
    const TextEntry& TextEntryState() const { return textEntry_; }
    /// Every text shared, in order; shares are taken unless `SetShareTaken(false)`.
    bool ShareText(const std::string& text) override {
        shared_.push_back(text);
        return shareTaken_;
    }
    const std::vector<std::string>& SharedTexts() const { return shared_; }
    void SetShareTaken(bool taken) { shareTaken_ = taken; }

private:
    TextEntry textEntry_;
    std::vector<std::string> shared_;
    bool shareTaken_ = true;
    bool reducedMotion_ = false;
    Vector2 size_;
    std::vector<InputEvent> queued_;
    std::vector<DrawCall> draws_;
    std::vector<std::optional<Rect>> clips_;
    std::optional<Rect> clip_;
    std::map<TextureId, Texture> textures_;
    std::map<std::pair<std::string, int>, TextureId> textCache_;
    TextureId nextTexture_ = 1;
    AudioClipId nextClip_ = 1;
    std::vector<AudioClipId> played_;
    std::vector<std::string> urls_;
    int frames_ = 0;
    std::vector<double> waits_;
};

}  // namespace Engine
