#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Backend.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace Engine {

class SdlFontCache;
class SdlAudio;

/// How an `SdlBackend` starts.
struct SdlBackendOptions {
    /// Dummy video driver, software renderer and (unless SDL_AUDIODRIVER is already set) dummy audio,
    /// so that runs need no display and give identical pixels.
    bool headless = false;
    int windowWidth = 540;
    int windowHeight = 960;
    std::string title = "Tollgrove Words";
    /// The packaged resources; the font is read from `Resources::kFontFile` inside it.
    std::filesystem::path resourcesDir = "Resources";
};

/// The real platform: an SDL window and renderer, SDL2_ttf text, SDL2_mixer sound, mouse / touch / keys.
/// Everything is drawn into a target texture the size of the drawable, which is copied to the window at
/// `Present`; `ReadPixels` reads that texture, so it works the same with and without a display. It starts
/// and stops SDL itself, so only one exists at a time.
class SdlBackend : public Backend {
public:
    explicit SdlBackend(const SdlBackendOptions& options);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    /// False when SDL, the window or the renderer could not be started (the reason was logged); the
    /// backend then draws nothing and reports a Quit at the first poll.
    bool Ok() const { return renderer_ != nullptr; }
    /// False when the sound device could not be opened (plays are then ignored).
    bool HasAudio() const;

    Vector2 DrawableSize() const override;
    TextureId CreateTexture(int width, int height, const std::uint8_t* rgba) override;
    void DestroyTexture(TextureId texture) override;
    void BeginFrame(Color clear) override;
    void DrawTriangles(TextureId texture, const Vertex* vertices, int count) override;
    void SetClip(const Rect* screenRect) override;
    void Present() override;
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;
    TextMetrics MeasureText(std::string_view utf8, int pixelSize) override;
    TextureId TextTexture(std::string_view utf8, int pixelSize, int& width, int& height) override;
    void PollEvents(std::vector<InputEvent>& out) override;
    void WaitForInput(double timeoutMs) override;
    bool ResizeWindow(int width, int height) override;
    AudioClipId CreateClip(const std::int16_t* samples, std::size_t sampleCount, int sampleRate,
                           int channels) override;
    void PlayClip(AudioClipId clip, float volume) override;
    bool OpenUrl(const std::string& url) override;
    void BeginTextInput(const Rect& screenRect, std::string_view text, std::size_t maxCharacters) override;
    void EndTextInput() override;
    /// The clipboard: the desktop has no share sheet SDL can reach.
    bool ShareText(const std::string& text) override;

private:
    bool StartVideo(const SdlBackendOptions& options);
    bool EnsureTarget();
    /// Copies the frame texture to the window and shows it.
    void ShowTarget();
    void TranslateEvent(const void* sdlEvent, std::vector<InputEvent>& out);
    /// Backspace, Enter and paste while a text field has the focus; false for any other key.
    bool TranslateTextKey(const void* sdlKeyEvent, std::vector<InputEvent>& out);
    void TranslateFocusKey(const void* sdlKeyEvent, std::vector<InputEvent>& out);
    void DrawGeometry(SDL_Texture* texture, const Vertex* vertices, int count);
    /// Upright whole-texel quads as rectangle copies on whole pixels, the rest as triangles: the software
    /// renderer's path for every texture, and every renderer's for text.
    void DrawRectangles(SDL_Texture* texture, const Vertex* vertices, int count);
    Vector2 WindowToDrawable(float x, float y) const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* target_ = nullptr;
    int targetWidth_ = 0;
    int targetHeight_ = 0;
    bool sdlStarted_ = false;
    bool software_ = false;
    bool quitReported_ = false;
    std::unique_ptr<SdlFontCache> fonts_;
    std::unique_ptr<SdlAudio> audio_;
    std::unordered_map<TextureId, SDL_Texture*> textures_;
    TextureId nextTexture_ = 1;
    std::vector<SDL_Vertex> geometry_;  // reused, so steady frames do not allocate
    std::int64_t fingerId_ = -1;   // the finger that acts as the pointer, -1 when none is down
    bool fingerDown_ = false;
    Vector2 lastPointer_;
};

}  // namespace Engine
