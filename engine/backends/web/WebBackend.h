#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backends/web/WebTextInput.h"
#include "engine/core/Backend.h"

namespace Engine {

class WebTextCache;

/// The browser platform, through Emscripten: WebGL draws the engine's triangles into the page's canvas,
/// the page's 2D canvas rasterises text with the packaged font (loaded as a web font), Web Audio plays
/// the clips, touch and mouse events on the canvas are the pointer, and links open in a new tab. The
/// canvas backing store follows the canvas's CSS size times the device pixel ratio, so the drawable is
/// always in device pixels. Only one exists at a time (it owns the page's canvas and its GL context).
class WebBackend : public Backend {
public:
    /// `canvasSelector` is the CSS selector of the page's canvas.
    explicit WebBackend(const char* canvasSelector = "#canvas");
    ~WebBackend() override;
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    /// False when no WebGL context could be made (logged); the backend then draws nothing.
    bool Ok() const { return context_ > 0; }
    /// Device pixels per CSS pixel.
    float PixelRatio() const { return pixelRatio_; }
    /// The colours of the frame just drawn at its top-left and bottom-left corners (read from the drawing
    /// buffer, so only before the page's frame ends); false when there is nothing to read.
    bool EdgeColours(std::uint32_t& topRgb, std::uint32_t& bottomRgb);
    /// A finger or mouse button is down on the game (as of the events last polled).
    bool PointerHeld() const { return pointerHeld_; }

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
    AudioClipId CreateClip(const std::int16_t* samples, std::size_t sampleCount, int sampleRate,
                           int channels) override;
    void PlayClip(AudioClipId clip, float volume) override;
    bool OpenUrl(const std::string& url) override;
    void BeginTextInput(const Rect& screenRect, std::string_view text, std::size_t maxCharacters) override;
    void EndTextInput() override;
    bool TextInputShowsText() const override { return true; }
    bool ShareText(const std::string& text) override;
    std::string PageAddress() const override;
    bool PrefersReducedMotion() const override;

    // Called by the page's event callbacks (public so that the C callbacks can reach them).
    // Positions are the page's client coordinates (CSS pixels from the viewport's top-left): the mouse is
    // followed on the whole window, whose events report no position relative to the canvas.
    void OnPointer(InputType type, float clientX, float clientY);
    /// True when the touches are the game's (one finger); two or more are the browser's to zoom.
    bool OnTouch(int kind, const void* touchEvent);
    void OnWheel(float clientX, float clientY, float amount);
    void OnBackKey();
    void OnInput(const InputEvent& event);
    bool TextEntryOn() const { return textEntryOn_; }
    void OnContextLost();
    void OnContextRestored();

private:
    struct Texture {
        unsigned gl = 0;  // 0 while the GL context is away
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> rgba;  // kept to upload again after a lost context
    };

    bool StartGl();
    /// The program, buffer and fixed state of a new (or given back) GL context.
    bool SetUpGl();
    void Upload(Texture& texture);
    /// Registers the page's event handlers for this backend, or removes them all (`on` false).
    void SetEventHandlers(bool on);
    /// Matches the backing store to the canvas's CSS size and the pixel ratio; true when it changed.
    bool SyncCanvasSize();
    void Flush();
    /// The GL texture to draw with (text is drawn into its texture here, the first time); 0 for none.
    unsigned GlTexture(TextureId texture);
    bool OffScreen(const Vertex* vertices, int count) const;
    /// Moves the edges of upright quads (six vertices each) onto whole pixels; turned ones stay.
    static void SnapUprightQuads(Vertex* vertices, int count);
    Vector2 CssToDrawable(float clientX, float clientY) const;

    std::string selector_;
    int context_ = 0;  // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
    unsigned program_ = 0;
    unsigned buffer_ = 0;
    unsigned white_ = 0;
    int viewSizeUniform_ = -1;
    int width_ = 0;
    int height_ = 0;
    float cssLeft_ = 0.0f;  // the canvas on the page, re-read every frame
    float cssTop_ = 0.0f;
    float cssWidth_ = 0.0f;
    float cssHeight_ = 0.0f;
    float pixelRatio_ = 1.0f;
    std::unique_ptr<WebTextCache> texts_;
    std::unordered_map<TextureId, Texture> textures_;
    bool lost_ = false;  // the browser took the GL context away
    TextureId nextTexture_ = 1;
    // Triangles are batched while they share a texture, so a frame is a few draw calls.
    std::vector<Vertex> batch_;
    unsigned batchTexture_ = 0;
    std::vector<InputEvent> pending_;
    WebTextInput textInput_;
    bool textEntryOn_ = false;
    bool resized_ = false;
    int touchId_ = -1;  // the touch that acts as the pointer, -1 when none is down
    bool pinching_ = false;  // a second finger came down: the pointer stays put until every finger lifts
    Vector2 lastPointer_;
    bool pointerHeld_ = false;
};

}  // namespace Engine
