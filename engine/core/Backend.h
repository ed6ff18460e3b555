#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

using TextureId = std::uint32_t;  ///< 0 = none (draws as solid white)
using AudioClipId = std::uint32_t;  ///< 0 = none

/// One corner of a drawn triangle. Positions are screen pixels with the origin at the bottom-left of
/// the window and +y up; the backend flips y when it draws.
struct Vertex {
    Vector2 position;
    Vector2 uv;
    Color color;
};

struct TextMetrics {
    int width = 0;   ///< advance width of the whole run, in pixels
    int height = 0;  ///< line height, in pixels
    int ascent = 0;  ///< from the top of the line to the baseline
    int capHeight = 0;  ///< from the baseline to the top of a capital letter (0 when the font does not say)
};

enum class InputType {
    PointerDown,  ///< mouse button 1 or the first finger went down
    PointerMove,
    PointerUp,
    Wheel,    ///< `wheel` > 0 scrolls up (content moves down)
    BackKey,  ///< the back key was released (Escape on desktop, the platform back button on phones)
    Quit,     ///< the window was closed
    Resize,   ///< the drawable size changed
    // Text for the focused text field (only while `BeginTextInput` is in force):
    Text,           ///< `text` was typed or pasted (UTF-8), to be added at the end
    TextBackspace,  ///< the last character is to go
    TextReplace,    ///< the platform's own text box now holds `text` (a browser's <input>)
    TextSubmit,     ///< Enter / the keyboard's "go"
    // Keys for the keyboard focus (only Tab while a text field has the platform's text entry):
    Key,      ///< a key that moves or presses the keyboard focus went down (`key`, `shift`)
    Letter,   ///< a letter was typed (`letter`)
};

/// The keys the keyboard focus answers; the keypad's digits are the eight directions.
enum class Key { None, Tab, Enter, Space, Backspace, Up, Down, Left, Right, UpLeft, UpRight, DownLeft, DownRight };

/// Whether a typed character could be a letter on a board: not a blank, digit, sign or control.
bool IsTypedLetter(char32_t c);

struct InputEvent {
    // Constructors rather than a bare aggregate, so that the many `{type, position, wheel}` events need
    // not spell out the text they do not carry.
    InputEvent() = default;
    InputEvent(InputType eventType, Vector2 at = {}, float wheelAmount = 0.0f, std::string typed = {})
        : type(eventType), position(at), wheel(wheelAmount), text(std::move(typed)) {}

    InputType type = InputType::PointerMove;
    Vector2 position;  ///< screen pixels, +y up
    float wheel = 0.0f;
    std::string text;  ///< Text, TextReplace
    Key key = Key::None;
    bool shift = false;     ///< Shift was held with `key`
    char32_t letter = 0;    ///< the typed character, as the keyboard gave it (not case-folded)
};

/// What the engine needs of a platform: drawing, text, input, sound and links. The SDL backend is the
/// real one; tests use `NullBackend`. A browser backend would implement the same calls.
class Backend {
public:
    virtual ~Backend() = default;

    /// The backend in use (set by whoever owns it), or nullptr.
    static Backend* Current();
    static void SetCurrent(Backend* backend);

    /// Drawable size in pixels.
    virtual Vector2 DrawableSize() const = 0;

    /// Uploads a straight-alpha RGBA8 image, rows from the top.
    virtual TextureId CreateTexture(int width, int height, const std::uint8_t* rgba) = 0;
    virtual void DestroyTexture(TextureId texture) = 0;

    virtual void BeginFrame(Color clear) = 0;
    /// `count` is a multiple of 3. `texture` 0 draws the vertex colours alone.
    virtual void DrawTriangles(TextureId texture, const Vertex* vertices, int count) = 0;
    /// Limits drawing to a screen rectangle (+y up); nullptr removes the limit.
    virtual void SetClip(const Rect* screenRect) = 0;
    virtual void Present() = 0;
    /// The last presented frame as RGBA8, rows from the top.
    virtual bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) = 0;

    /// Measures one line of UTF-8 text at a pixel size.
    virtual TextMetrics MeasureText(std::string_view utf8, int pixelSize) = 0;
    /// A white texture of one line of text, cached by the backend (valid until the next `BeginFrame`
    /// that evicts it; draw it in the frame it was asked for). 0 for an empty string.
    virtual TextureId TextTexture(std::string_view utf8, int pixelSize, int& width, int& height) = 0;

    /// Appends the input that arrived since the last call.
    virtual void PollEvents(std::vector<InputEvent>& out) = 0;
    /// Blocks until input is waiting to be polled or `timeoutMs` passed, whichever comes first; returns at
    /// once when input is already waiting. The desktop frame loop sleeps here while nothing changes. The
    /// default just sleeps for the timeout (a backend whose host runs the loop never has it called).
    virtual void WaitForInput(double timeoutMs);
    /// Asks for a window of `width` x `height` (in the units of `--window`); the Resize event and the new
    /// `DrawableSize` follow through `PollEvents`. False when the backend cannot resize itself (a page
    /// sizes its canvas itself), which is the default.
    virtual bool ResizeWindow(int width, int height);

    /// A text field took the focus: the platform starts its text entry (desktop: SDL's text input, with
    /// its composition window by `screenRect`; a browser: its own text box over `screenRect`, so that a
    /// phone shows its keyboard) holding `text`, at most `maxCharacters` long. Called again when the
    /// field moves or its text is set from outside. Text then arrives as Text* input events. The
    /// default does nothing (the automation driver's `type` sends the events itself).
    virtual void BeginTextInput(const Rect& screenRect, std::string_view text, std::size_t maxCharacters);
    /// The field let the focus go: the platform's text entry ends (a phone hides its keyboard).
    virtual void EndTextInput();
    /// Whether the platform's text entry shows the text itself over the field (a browser's <input>), so
    /// that the field must not draw it a second time. False by default.
    virtual bool TextInputShowsText() const;

    /// Uploads 16-bit PCM samples (interleaved when `channels` is 2).
    virtual AudioClipId CreateClip(const std::int16_t* samples, std::size_t sampleCount, int sampleRate,
                                   int channels) = 0;
    /// Plays a clip once; several plays overlap.
    virtual void PlayClip(AudioClipId clip, float volume) = 0;

    /// Opens a link with the system's opener; false when that failed.
    virtual bool OpenUrl(const std::string& url) = 0;
    /// Hands a text to the player to send on: the system's share sheet where there is one (a phone's
    /// browser), else the clipboard. False when neither took it. The default takes nothing.
    virtual bool ShareText(const std::string& text);
    /// The address the program was opened at (a browser page's, without its fragment), or empty where
    /// there is none (the desktop).
    virtual std::string PageAddress() const;

    /// Whether the player asked the system for less motion. False by default: the desktop has no such
    /// setting that SDL reports; a browser answers from its media query.
    virtual bool PrefersReducedMotion() const;
};

}  // namespace Engine
