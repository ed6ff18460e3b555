#include "engine/backends/web/WebBackend.h"

#include <GLES2/gl2.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/backends/web/WebGlue.h"
#include "engine/backends/web/WebTextCache.h"
#include "engine/core/FrameRequest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/Utf8.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace Engine {

namespace {

// Vertices go to the GPU as the engine lays them out: position, uv, colour, all floats.
static_assert(sizeof(Vertex) == 8 * sizeof(float), "Vertex is uploaded as eight floats");

constexpr const char* kVertexShader = R"(
attribute vec2 aPosition;
attribute vec2 aUv;
attribute vec4 aColor;
uniform vec2 uViewSize;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uViewSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D uTexture;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    gl_FragColor = texture2D(uTexture, vUv) * vColor;
}
)";

// Enough for any frame of the game in one buffer; larger batches are drawn in pieces.
constexpr std::size_t kMaxBatchVertices = 6 * 4096;

unsigned Compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
        char log[512] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Log::Error(Concat("[WebBackend] Shader does not compile: ", log));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

void SetSmoothClamped() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

WebBackend* Self(void* userData) { return static_cast<WebBackend*>(userData); }

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* userData) {
    if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    InputType kind = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? InputType::PointerDown
                     : type == EMSCRIPTEN_EVENT_MOUSEUP ? InputType::PointerUp
                                                        : InputType::PointerMove;
    Self(userData)->OnPointer(kind, static_cast<float>(e->clientX), static_cast<float>(e->clientY));
    return EM_TRUE;
}

EM_BOOL OnTouchEvent(int type, const EmscriptenTouchEvent* e, void* userData) {
    // The page's touch-action keeps one finger from scrolling or zooming it. A taken start or move would
    // take the browser's pinch away with it (the second finger comes later), so only the end of a
    // one-finger touch is taken, so that no mouse events are made out of it; two or more fingers are
    // the browser's, which zooms the page with them.
    const bool game = Self(userData)->OnTouch(type, e);
    return game && (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL) ? EM_TRUE : EM_FALSE;
}

EM_BOOL OnWheelEvent(int, const EmscriptenWheelEvent* e, void* userData) {
    // The page reports pixels (or lines); one notch of a wheel is about 100 pixels or 3 lines.
    double notches = e->deltaMode == DOM_DELTA_LINE ? e->deltaY / 3.0 : e->deltaY / 100.0;
    Self(userData)->OnWheel(static_cast<float>(e->mouse.clientX), static_cast<float>(e->mouse.clientY),
                            static_cast<float>(-notches));
    return EM_TRUE;
}

EM_BOOL OnContextEvent(int type, const void*, void* userData) {
    if (type == EMSCRIPTEN_EVENT_WEBGLCONTEXTLOST) {
        Self(userData)->OnContextLost();
    } else {
        Self(userData)->OnContextRestored();
    }
    return EM_TRUE;  // taken: without it the browser would not give the context back
}

EM_BOOL OnKey(int, const EmscriptenKeyboardEvent* e, void* userData) {
    std::string_view key(e->key);
    if (key == "Escape" || key == "GoBack" || key == "BrowserBack") {
        Self(userData)->OnBackKey();
        return EM_TRUE;
    }
    return EM_FALSE;
}

// The keys that move or press the keyboard focus; the keypad's digits are the eight directions, by the
// key's place (`code`), whether Num Lock is on or not.
Key FocusKey(std::string_view key, std::string_view code) {
    struct Name {
        std::string_view name;
        Key key;
    };
    static constexpr Name kKeys[] = {
        {"Tab", Key::Tab},        {"Enter", Key::Enter},        {" ", Key::Space},           {"Backspace", Key::Backspace},
        {"ArrowUp", Key::Up},     {"ArrowDown", Key::Down},     {"ArrowLeft", Key::Left},    {"ArrowRight", Key::Right},
    };
    static constexpr Name kPad[] = {
        {"Numpad8", Key::Up},     {"Numpad2", Key::Down},       {"Numpad4", Key::Left},      {"Numpad6", Key::Right},
        {"Numpad7", Key::UpLeft}, {"Numpad9", Key::UpRight},    {"Numpad1", Key::DownLeft},  {"Numpad3", Key::DownRight},
    };
    for (const Name& n : kPad) {
        if (code == n.name) return n.key;
    }
    for (const Name& n : kKeys) {
        if (key == n.name) return n.key;
    }
    return Key::None;
}

EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* e, void* userData) {
    if (e->ctrlKey || e->altKey || e->metaKey) return EM_FALSE;  // the browser's own shortcuts
    const Key key = FocusKey(e->key, e->code);
    // The page's <input> over a text field in use takes its own keys; only Tab leaves it.
    if (Self(userData)->TextEntryOn() && key != Key::Tab) return EM_FALSE;
    InputEvent event;
    if (key != Key::None) {
        if (e->repeat && (key == Key::Enter || key == Key::Space)) return EM_TRUE;  // a held key repeats moves only
        event.type = InputType::Key;
        event.key = key;
        event.shift = e->shiftKey;
    } else {
        const std::string_view text(e->key);
        char32_t letter = 0;
        if (DecodeUtf8(text, letter) != text.size() || !IsTypedLetter(letter)) return EM_FALSE;
        event.type = InputType::Letter;
        event.letter = letter;
    }
    Self(userData)->OnInput(event);
    return EM_TRUE;  // taken: Tab would leave the page's focus, Space would scroll it
}

}  // namespace

WebBackend::WebBackend(const char* canvasSelector) : selector_(canvasSelector) {
    texts_ = std::make_unique<WebTextCache>();
    SyncCanvasSize();
    if (!StartGl()) return;
    SetEventHandlers(true);
    tg_back_button_start();
    // Made now, so that the player's first touch is the gesture that lets it start.
    tg_audio_start();
    batch_.reserve(kMaxBatchVertices);
}

WebBackend::~WebBackend() {
    SetEventHandlers(false);
    texts_.reset();
    if (Ok()) {
        for (auto& [id, texture] : textures_) glDeleteTextures(1, &texture.gl);
        emscripten_webgl_destroy_context(context_);
    }
}

bool WebBackend::StartGl() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = EM_FALSE;  // the page behind the canvas never shows through
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.premultipliedAlpha = EM_FALSE;
    attributes.majorVersion = 1;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(selector_.c_str(), &attributes);
    if (context <= 0) {
        Log::Error(Concat("[WebBackend] No WebGL in this browser (", static_cast<int>(context), ")"));
        return false;
    }
    emscripten_webgl_make_context_current(context);
    if (!SetUpGl()) {
        emscripten_webgl_destroy_context(context);
        return false;
    }
    context_ = static_cast<int>(context);
    return true;
}

bool WebBackend::SetUpGl() {
    GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (vs == 0 || fs == 0) return false;
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glBindAttribLocation(program_, 0, "aPosition");
    glBindAttribLocation(program_, 1, "aUv");
    glBindAttribLocation(program_, 2, "aColor");
    glLinkProgram(program_);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (linked == 0) {
        Log::Error("[WebBackend] Shader program does not link");
        return false;
    }
    glUseProgram(program_);
    viewSizeUniform_ = glGetUniformLocation(program_, "uViewSize");
    glUniform1i(glGetUniformLocation(program_, "uTexture"), 0);

    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kMaxBatchVertices * sizeof(Vertex)), nullptr,
                 GL_STREAM_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));

    // Straight-alpha images over an opaque frame.
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);

    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    SetSmoothClamped();
    glActiveTexture(GL_TEXTURE0);
    return true;
}

void WebBackend::OnContextLost() {
    Log::Warning("[WebBackend] The browser took the WebGL context away; drawing waits for it to come back");
    lost_ = true;
    batch_.clear();
}

void WebBackend::OnContextRestored() {
    // Everything the context held is gone: the program, the buffer and every texture are made again,
    // images from the copies kept of them, text when it is next drawn.
    lost_ = false;
    batchTexture_ = 0;
    if (!SetUpGl()) {
        Log::Error("[WebBackend] The WebGL context came back but cannot be set up again");
        lost_ = true;
        return;
    }
    for (auto& [id, texture] : textures_) Upload(texture);
    texts_->Forget();
    // The new drawing buffer is blank, and the loop draws only when something changed.
    FrameRequest::Redraw();
    Log::Info(Concat("[WebBackend] The WebGL context is back; ", textures_.size(), " images uploaded again"));
}

void WebBackend::Upload(Texture& texture) {
    texture.gl = 0;
    glGenTextures(1, &texture.gl);
    if (texture.gl == 0) return;
    glBindTexture(GL_TEXTURE_2D, texture.gl);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texture.width, texture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.rgba.data());
    // Sprites are made denser than the screen and drawn smaller or stretched; filtering keeps their
    // anti-aliased edges smooth.
    SetSmoothClamped();
}

// One list for both, so that no handler outlives the backend it points at.
void WebBackend::SetEventHandlers(bool on) {
    const char* target = selector_.c_str();
    void* self = on ? this : nullptr;
    const EM_BOOL capture = on ? EM_TRUE : EM_FALSE;
    auto handler = [on](auto function) { return on ? function : nullptr; };
    emscripten_set_mousedown_callback(target, self, capture, handler(OnMouse));
    // Moves and the release are followed on the whole window, so a drag that leaves the canvas ends.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, capture, handler(OnMouse));
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, capture, handler(OnMouse));
    emscripten_set_touchstart_callback(target, self, capture, handler(OnTouchEvent));
    emscripten_set_touchmove_callback(target, self, capture, handler(OnTouchEvent));
    emscripten_set_touchend_callback(target, self, capture, handler(OnTouchEvent));
    emscripten_set_touchcancel_callback(target, self, capture, handler(OnTouchEvent));
    emscripten_set_wheel_callback(target, self, capture, handler(OnWheelEvent));
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, capture, handler(OnKey));
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, capture, handler(OnKeyDown));
    emscripten_set_webglcontextlost_callback(target, self, capture, handler(OnContextEvent));
    emscripten_set_webglcontextrestored_callback(target, self, capture, handler(OnContextEvent));
}

bool WebBackend::SyncCanvasSize() {
    double left = 0.0;
    double top = 0.0;
    double cssW = 0.0;
    double cssH = 0.0;
    tg_canvas_rect(selector_.c_str(), &left, &top, &cssW, &cssH);
    cssLeft_ = static_cast<float>(left);
    cssTop_ = static_cast<float>(top);
    auto ratio = static_cast<float>(emscripten_get_device_pixel_ratio());
    if (!(ratio > 0.0f)) ratio = 1.0f;
    int w = std::max(1, static_cast<int>(std::lround(cssW * ratio)));
    int h = std::max(1, static_cast<int>(std::lround(cssH * ratio)));
    cssWidth_ = static_cast<float>(cssW);
    cssHeight_ = static_cast<float>(cssH);
    pixelRatio_ = ratio;
    if (w == width_ && h == height_) return false;
    emscripten_set_canvas_element_size(selector_.c_str(), w, h);
    width_ = w;
    height_ = h;
    return true;
}

Vector2 WebBackend::DrawableSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }

Vector2 WebBackend::CssToDrawable(float clientX, float clientY) const {
    float sx = cssWidth_ > 0.0f ? static_cast<float>(width_) / cssWidth_ : pixelRatio_;
    float sy = cssHeight_ > 0.0f ? static_cast<float>(height_) / cssHeight_ : pixelRatio_;
    return {(clientX - cssLeft_) * sx, static_cast<float>(height_) - (clientY - cssTop_) * sy};
}

TextureId WebBackend::CreateTexture(int width, int height, const std::uint8_t* rgba) {
    if (!Ok() || width <= 0 || height <= 0 || rgba == nullptr) return 0;
    TextureId id = nextTexture_;
    if ((id & kTextTextureIdBit) != 0) {  // ids from the backend never reach the text range
        Log::Error("[WebBackend] Out of texture ids.");
        return 0;
    }
    Flush();
    // A copy stays here: a phone's browser may take the GL context away, and the image is uploaded again
    // when it comes back (made while it is away, it is uploaded then).
    Texture texture;
    texture.width = width;
    texture.height = height;
    texture.rgba.assign(rgba, rgba + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    if (!lost_) {
        Upload(texture);
        if (texture.gl == 0) {
            Log::Warning("[WebBackend] Cannot create a texture");
            return 0;
        }
    }
    ++nextTexture_;
    textures_.emplace(id, std::move(texture));
    return id;
}

void WebBackend::DestroyTexture(TextureId texture) {
    auto it = textures_.find(texture);
    if (it == textures_.end()) return;
    if (it->second.gl != 0) {
        if (batchTexture_ == it->second.gl) Flush();
        glDeleteTextures(1, &it->second.gl);
    }
    textures_.erase(it);
}

unsigned WebBackend::GlTexture(TextureId texture) {
    if (texture == 0) return white_;
    if ((texture & kTextTextureIdBit) != 0) return texts_->Texture(texture);
    auto it = textures_.find(texture);
    return it == textures_.end() ? 0u : it->second.gl;
}

void WebBackend::BeginFrame(Color clear) {
    if (!Ok() || lost_) return;
    texts_->BeginFrame();
    batch_.clear();
    glViewport(0, 0, width_, height_);
    glDisable(GL_SCISSOR_TEST);
    glUseProgram(program_);
    glUniform2f(viewSizeUniform_, static_cast<float>(width_), static_cast<float>(height_));
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void WebBackend::DrawTriangles(TextureId texture, const Vertex* vertices, int count) {
    if (!Ok() || lost_ || vertices == nullptr || count < 3) return;
    count -= count % 3;
    // Off the drawable, nothing shows: skipped before a line of text is drawn into its texture for it.
    if (OffScreen(vertices, count)) return;
    GLuint gl = GlTexture(texture);
    if (gl == 0) return;
    if (gl != batchTexture_ || batch_.size() + static_cast<std::size_t>(count) > kMaxBatchVertices) Flush();
    batchTexture_ = gl;
    // A call larger than a whole batch is drawn in pieces of whole triangles.
    while (static_cast<std::size_t>(count) > kMaxBatchVertices) {
        batch_.assign(vertices, vertices + kMaxBatchVertices);
        Flush();
        vertices += kMaxBatchVertices;
        count -= static_cast<int>(kMaxBatchVertices);
        batchTexture_ = gl;
    }
    const std::size_t first = batch_.size();
    batch_.insert(batch_.end(), vertices, vertices + count);
    // Text is rasterised at its size on the drawable, texel for pixel: a line that falls between pixels
    // would be sampled between texels and come out blurred by half a pixel every way.
    if ((texture & kTextTextureIdBit) != 0) SnapUprightQuads(batch_.data() + first, count);
}

void WebBackend::SnapUprightQuads(Vertex* vertices, int count) {
    for (int i = 0; i + 6 <= count; i += 6) {
        Vertex* quad = vertices + i;
        float xs[2] = {quad[0].position.x, quad[0].position.x};
        float ys[2] = {quad[0].position.y, quad[0].position.y};
        bool upright = true;
        for (int k = 1; k < 6 && upright; ++k) {
            auto take = [&upright](float (&edges)[2], float v) {
                if (v == edges[0] || v == edges[1]) return;
                if (edges[0] != edges[1]) upright = false;  // a third value: turned or sheared
                edges[1] = v;
            };
            take(xs, quad[k].position.x);
            take(ys, quad[k].position.y);
        }
        // Thinner than a pixel once snapped: left where it is rather than drawn as nothing.
        if (!upright || std::round(xs[0]) == std::round(xs[1]) || std::round(ys[0]) == std::round(ys[1])) continue;
        // Edges, not origin and size, as the SDL backend snaps them.
        for (int k = 0; k < 6; ++k) {
            quad[k].position.x = std::round(quad[k].position.x);
            quad[k].position.y = std::round(quad[k].position.y);
        }
    }
}

bool WebBackend::OffScreen(const Vertex* vertices, int count) const {
    float x0 = vertices[0].position.x;
    float x1 = x0;
    float y0 = vertices[0].position.y;
    float y1 = y0;
    for (int i = 1; i < count; ++i) {
        x0 = std::min(x0, vertices[i].position.x);
        x1 = std::max(x1, vertices[i].position.x);
        y0 = std::min(y0, vertices[i].position.y);
        y1 = std::max(y1, vertices[i].position.y);
    }
    return x1 < 0.0f || y1 < 0.0f || x0 > static_cast<float>(width_) || y0 > static_cast<float>(height_);
}

void WebBackend::Flush() {
    if (batch_.empty() || !Ok() || lost_) {
        batch_.clear();
        return;
    }
    glBindTexture(GL_TEXTURE_2D, batchTexture_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(batch_.size() * sizeof(Vertex)), batch_.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch_.size()));
    batch_.clear();
}

void WebBackend::SetClip(const Rect* screenRect) {
    if (!Ok()) return;
    Flush();
    if (screenRect == nullptr) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    // GL's scissor box has its origin at the bottom-left like the engine's screen space: no flip.
    int x0 = static_cast<int>(std::floor(screenRect->x));
    int y0 = static_cast<int>(std::floor(screenRect->y));
    int x1 = static_cast<int>(std::ceil(screenRect->xMax()));
    int y1 = static_cast<int>(std::ceil(screenRect->yMax()));
    glEnable(GL_SCISSOR_TEST);
    glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));  // an empty box hides everything
}

void WebBackend::Present() {
    // The browser shows the frame when the animation-frame callback returns.
    Flush();
}

bool WebBackend::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    width = 0;
    height = 0;
    if (!Ok()) return false;
    Flush();
    // Read before the browser composites (the drawing buffer is not kept after that).
    std::size_t row = static_cast<std::size_t>(width_) * 4;
    rgba.resize(row * static_cast<std::size_t>(height_));
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL's rows start at the bottom.
    std::vector<std::uint8_t> swap(row);
    for (int y = 0; y < height_ / 2; ++y) {
        std::uint8_t* a = rgba.data() + static_cast<std::size_t>(y) * row;
        std::uint8_t* b = rgba.data() + static_cast<std::size_t>(height_ - 1 - y) * row;
        std::copy(a, a + row, swap.data());
        std::copy(b, b + row, a);
        std::copy(swap.data(), swap.data() + row, b);
    }
    width = width_;
    height = height_;
    return true;
}

bool WebBackend::EdgeColours(std::uint32_t& topRgb, std::uint32_t& bottomRgb) {
    if (!Ok() || lost_ || width_ <= 0 || height_ <= 0) return false;
    Flush();
    auto read = [](int y) {
        std::uint8_t rgba[4] = {};
        glReadPixels(0, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return (std::uint32_t{rgba[0]} << 16) | (std::uint32_t{rgba[1]} << 8) | rgba[2];
    };
    topRgb = read(height_ - 1);  // GL's rows start at the bottom
    bottomRgb = read(0);
    return true;
}

TextMetrics WebBackend::MeasureText(std::string_view utf8, int pixelSize) { return texts_->Measure(utf8, pixelSize); }

TextureId WebBackend::TextTexture(std::string_view utf8, int pixelSize, int& width, int& height) {
    if (!Ok()) {
        width = height = 0;
        return 0;
    }
    return texts_->Text(utf8, pixelSize, width, height);
}

void WebBackend::OnPointer(InputType type, float clientX, float clientY) {
    lastPointer_ = CssToDrawable(clientX, clientY);
    pending_.push_back(InputEvent{type, lastPointer_, 0.0f});
}

bool WebBackend::OnTouch(int kind, const void* touchEvent) {
    const auto& e = *static_cast<const EmscriptenTouchEvent*>(touchEvent);
    const bool ending = kind == EMSCRIPTEN_EVENT_TOUCHEND || kind == EMSCRIPTEN_EVENT_TOUCHCANCEL;
    int down = 0;  // fingers on the screen after this event
    for (int i = 0; i < e.numTouches; ++i) down += ending && e.touches[i].isChanged != 0 ? 0 : 1;
    // A pinch: the pointer's finger stops tracing where it was (its lift ends the press there), and the
    // other fingers never become the pointer.
    if (down >= 2) pinching_ = true;
    for (int i = 0; i < e.numTouches; ++i) {
        const EmscriptenTouchPoint& t = e.touches[i];
        if (t.isChanged == 0) continue;
        // Only the first finger down is the pointer; others are ignored until it lifts.
        if (kind == EMSCRIPTEN_EVENT_TOUCHSTART) {
            if (touchId_ >= 0 || pinching_) continue;
            touchId_ = static_cast<int>(t.identifier);
        } else if (static_cast<int>(t.identifier) != touchId_) {
            continue;
        }
        InputType type = kind == EMSCRIPTEN_EVENT_TOUCHSTART  ? InputType::PointerDown
                         : kind == EMSCRIPTEN_EVENT_TOUCHMOVE ? InputType::PointerMove
                                                              : InputType::PointerUp;
        if (type == InputType::PointerUp) touchId_ = -1;
        if (!pinching_) OnPointer(type, static_cast<float>(t.clientX), static_cast<float>(t.clientY));
        else if (type == InputType::PointerUp) pending_.push_back(InputEvent{type, lastPointer_, 0.0f});
    }
    const bool pinch = pinching_;
    if (down == 0) pinching_ = false;
    return !pinch;
}

void WebBackend::OnWheel(float clientX, float clientY, float amount) {
    if (amount == 0.0f) return;
    lastPointer_ = CssToDrawable(clientX, clientY);
    pending_.push_back(InputEvent{InputType::Wheel, lastPointer_, amount});
}

void WebBackend::BeginTextInput(const Rect& screenRect, std::string_view text, std::size_t maxCharacters) {
    // Drawable pixels (+y up) to the page's CSS pixels (y down), as CssToDrawable the other way.
    const float sx = width_ > 0 ? cssWidth_ / static_cast<float>(width_) : 1.0f;
    const float sy = height_ > 0 ? cssHeight_ / static_cast<float>(height_) : 1.0f;
    const Rect css{cssLeft_ + screenRect.x * sx, cssTop_ + (static_cast<float>(height_) - screenRect.yMax()) * sy,
                   screenRect.width * sx, screenRect.height * sy};
    // The focused field's own letters: their size on the drawable and where they start in the field.
    float textSize = 0.0f;
    float inset = 0.0f;
    const InputField* field = InputField::Focused();
    if (const Text* shown = field != nullptr ? field->TextComponent() : nullptr) {
        textSize = shown->FontSize() * std::fabs(shown->gameObject()->transform()->LossyScale().y) * sy;
        if (const RectTransform* rect = shown->gameObject()->GetRectTransform()) {
            inset = std::max(0.0f, (rect->WorldRect().x - screenRect.x) * sx);
        }
    }
    textInput_.Show(css, text, maxCharacters, textSize, inset);
    textEntryOn_ = true;
}

void WebBackend::EndTextInput() {
    textInput_.Hide();
    textEntryOn_ = false;
}

bool WebBackend::ShareText(const std::string& text) { return WebTextInput::Share(text); }

std::string WebBackend::PageAddress() const { return WebTextInput::PageAddress(); }

void WebBackend::OnBackKey() { pending_.push_back(InputEvent{InputType::BackKey, {}, 0.0f}); }

void WebBackend::OnInput(const InputEvent& event) { pending_.push_back(event); }

void WebBackend::PollEvents(std::vector<InputEvent>& out) {
    if (SyncCanvasSize()) resized_ = true;
    if (resized_) {
        out.push_back(InputEvent{InputType::Resize, {}, 0.0f});
        resized_ = false;
    }
    for (const InputEvent& event : pending_) {
        if (event.type == InputType::PointerDown) pointerHeld_ = true;
        if (event.type == InputType::PointerUp) pointerHeld_ = false;
    }
    out.insert(out.end(), pending_.begin(), pending_.end());
    pending_.clear();
    textInput_.Poll(out);
    for (int n = tg_back_button_presses(); n > 0; --n) out.push_back(InputEvent{InputType::BackKey, {}, 0.0f});
}

AudioClipId WebBackend::CreateClip(const std::int16_t* samples, std::size_t sampleCount, int sampleRate,
                                   int channels) {
    if (samples == nullptr || sampleCount == 0 || sampleRate <= 0 || (channels != 1 && channels != 2)) return 0;
    int frames = static_cast<int>(sampleCount / static_cast<std::size_t>(channels));
    return static_cast<AudioClipId>(std::max(0, tg_audio_create(samples, frames, sampleRate, channels)));
}

void WebBackend::PlayClip(AudioClipId clip, float volume) {
    if (clip != 0) tg_audio_play(static_cast<int>(clip), static_cast<double>(std::clamp(volume, 0.0f, 1.0f)));
}

bool WebBackend::OpenUrl(const std::string& url) {
    if (tg_open_url(url.c_str()) == 0) {
        Log::Warning(Concat("[WebBackend] The browser did not open the link ", url));
        return false;
    }
    return true;
}

bool WebBackend::PrefersReducedMotion() const { return tg_prefers_reduced_motion() != 0; }

}  // namespace Engine
