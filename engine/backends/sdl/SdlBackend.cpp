#include "engine/backends/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/backends/sdl/SdlAudio.h"
#include "engine/backends/sdl/SdlFontCache.h"
#include "engine/backends/sdl/SdlRectQuad.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/platform/Resources.h"

namespace Engine {

namespace {
Uint8 ToByte(float v) {
    float c = std::clamp(v, 0.0f, 1.0f);
    return static_cast<Uint8>(std::lround(c * 255.0f));
}
// The keys that move or press the keyboard focus; the keypad's digits are the eight directions.
Key FocusKey(SDL_Keycode sym) {
    switch (sym) {
        case SDLK_TAB: return Key::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_SPACE: return Key::Space;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_UP:
        case SDLK_KP_8: return Key::Up;
        case SDLK_DOWN:
        case SDLK_KP_2: return Key::Down;
        case SDLK_LEFT:
        case SDLK_KP_4: return Key::Left;
        case SDLK_RIGHT:
        case SDLK_KP_6: return Key::Right;
        case SDLK_KP_7: return Key::UpLeft;
        case SDLK_KP_9: return Key::UpRight;
        case SDLK_KP_1: return Key::DownLeft;
        case SDLK_KP_3: return Key::DownRight;
        default: return Key::None;
    }
}

}  // namespace

SdlBackend::SdlBackend(const SdlBackendOptions& options) {
    if (options.headless) {
        // Set before SDL_Init: a display-free, pixel-stable run. An audio driver chosen by the caller (the
        // disk driver in tests) is kept.
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_setenv("SDL_RENDER_DRIVER", "software", 1);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The phone's back button must reach the game as a key (it opens the exit panel) instead of closing
    // the activity.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(Concat("[SdlBackend] Cannot start SDL: ", SDL_GetError()));
        return;
    }
    sdlStarted_ = true;
    if (TTF_Init() != 0) {
        Log::Error(Concat("[SdlBackend] Cannot start the font library: ", TTF_GetError()));
        return;
    }
    if (!StartVideo(options)) return;
    fonts_ = std::make_unique<SdlFontCache>(renderer_, options.resourcesDir / Resources::kFontFile);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(Concat("[SdlBackend] No sound: ", SDL_GetError()));
    } else {
        audio_ = std::make_unique<SdlAudio>();
    }
}

bool SdlBackend::StartVideo(const SdlBackendOptions& options) {
    int w = std::max(1, options.windowWidth);
    int h = std::max(1, options.windowHeight);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (window_ == nullptr) {
        Log::Error(Concat("[SdlBackend] Cannot open the window: ", SDL_GetError()));
        return false;
    }
    // SDL starts text input with the video on a desktop; it stays off until a text field has the focus,
    // so keys are never taken for text (nor an input method's window opened) elsewhere.
    SDL_StopTextInput();
    Uint32 rendererFlags = SDL_RENDERER_TARGETTEXTURE | (options.headless ? static_cast<Uint32>(SDL_RENDERER_SOFTWARE) : 0u);
    renderer_ = SDL_CreateRenderer(window_, -1, rendererFlags);
    if (renderer_ == nullptr && !options.headless) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (renderer_ == nullptr) {
        Log::Error(Concat("[SdlBackend] Cannot create the renderer: ", SDL_GetError()));
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (!EnsureTarget()) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        return false;
    }
    return true;
}

SdlBackend::~SdlBackend() {
    audio_.reset();
    fonts_.reset();
    for (auto& [id, texture] : textures_) SDL_DestroyTexture(texture);
    textures_.clear();
    if (target_ != nullptr) SDL_DestroyTexture(target_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    if (TTF_WasInit() != 0) TTF_Quit();
    if (sdlStarted_) SDL_Quit();
}

bool SdlBackend::HasAudio() const { return audio_ != nullptr && audio_->Ok(); }

bool SdlBackend::EnsureTarget() {
    // While a target texture is set, SDL reports its size as the output size: ask with none set.
    SDL_SetRenderTarget(renderer_, nullptr);
    int w = 0;
    int h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0 ||
        (target_ != nullptr && w == targetWidth_ && h == targetHeight_)) {
        SDL_SetRenderTarget(renderer_, target_);
        return target_ != nullptr;
    }
    if (target_ != nullptr) SDL_DestroyTexture(target_);
    // ARGB8888: the software renderer has fast tinted, blended blitters onto it, and none onto RGBA32,
    // which left a still frame more than half in SDL's generic per-pixel blitter.
    target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (target_ == nullptr) {
        Log::Error(Concat("[SdlBackend] Cannot create the frame texture: ", SDL_GetError()));
        targetWidth_ = targetHeight_ = 0;
        return false;
    }
    targetWidth_ = w;
    targetHeight_ = h;
    SDL_SetRenderTarget(renderer_, target_);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    return true;
}

Vector2 SdlBackend::DrawableSize() const {
    return {static_cast<float>(targetWidth_), static_cast<float>(targetHeight_)};
}

TextureId SdlBackend::CreateTexture(int width, int height, const std::uint8_t* rgba) {
    if (!Ok() || width <= 0 || height <= 0 || rgba == nullptr) return 0;
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (texture == nullptr) {
        Log::Warning(Concat("[SdlBackend] Cannot create a texture: ", SDL_GetError()));
        return 0;
    }
    SDL_UpdateTexture(texture, nullptr, rgba, width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Sprites are made denser than the screen and drawn smaller or stretched; filtering keeps their
    // anti-aliased edges smooth.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    TextureId id = nextTexture_++;
    if ((id & kTextTextureIdBit) != 0) {  // ids from the backend never reach the text range
        SDL_DestroyTexture(texture);
        Log::Error("[SdlBackend] Out of texture ids.");
        return 0;
    }
    textures_.emplace(id, texture);
    return id;
}

void SdlBackend::DestroyTexture(TextureId texture) {
    auto it = textures_.find(texture);
    if (it == textures_.end()) return;
    SDL_DestroyTexture(it->second);
    textures_.erase(it);
}

void SdlBackend::BeginFrame(Color clear) {
    if (!Ok()) return;
    EnsureTarget();
    if (fonts_) fonts_->BeginFrame();
    SDL_SetRenderTarget(renderer_, target_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a));
    SDL_RenderClear(renderer_);
}

void SdlBackend::DrawTriangles(TextureId texture, const Vertex* vertices, int count) {
    if (!Ok() || vertices == nullptr || count < 3) return;
    count -= count % 3;
    SDL_Texture* sdlTexture = nullptr;
    const bool text = (texture & kTextTextureIdBit) != 0;
    if (text) {
        sdlTexture = fonts_ ? fonts_->Find(texture) : nullptr;
        if (sdlTexture == nullptr) return;
    } else if (texture != 0) {
        auto it = textures_.find(texture);
        if (it == textures_.end()) return;
        sdlTexture = it->second;
    }
    // Text on whole pixels, as the software renderer puts it: a window's renderer would sample a line of
    // text that falls between pixels half a texel off, and blur it (linear) or break its rows (nearest).
    if ((software_ || text) && sdlTexture != nullptr) {
        DrawRectangles(sdlTexture, vertices, count);
    } else {
        DrawGeometry(sdlTexture, vertices, count);
    }
}

void SdlBackend::DrawGeometry(SDL_Texture* texture, const Vertex* vertices, int count) {
    if (count <= 0) return;
    geometry_.resize(static_cast<std::size_t>(count));
    float height = static_cast<float>(targetHeight_);
    for (int i = 0; i < count; ++i) {
        const Vertex& v = vertices[i];
        SDL_Vertex& out = geometry_[static_cast<std::size_t>(i)];
        out.position = SDL_FPoint{v.position.x, height - v.position.y};  // +y up to SDL's rows from the top
        out.color = SDL_Color{ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)};
        out.tex_coord = SDL_FPoint{v.uv.x, v.uv.y};
    }
    if (SDL_RenderGeometry(renderer_, texture, geometry_.data(), count, nullptr, 0) != 0) {
        Log::Warning(Concat("[SdlBackend] Cannot draw triangles: ", SDL_GetError()));
    }
}

void SdlBackend::DrawRectangles(SDL_Texture* texture, const Vertex* vertices, int count) {
    int texW = 0;
    int texH = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &texW, &texH);
    float height = static_cast<float>(targetHeight_);
    int pending = 0;  // first vertex not drawn yet
    for (int i = 0; i + 6 <= count; i += 6) {
        SdlRectQuad quad;
        if (!SdlRectQuad::From(vertices + i, texW, texH, height, quad)) continue;
        DrawGeometry(texture, vertices + pending, i - pending);  // keeps the drawing order
        pending = i + 6;
        SDL_Rect src{quad.srcX, quad.srcY, quad.srcW, quad.srcH};
        // Snap edges, not origin and size, so that pieces sharing an edge (nine-slice) leave no seam.
        auto edge = [](float v) { return static_cast<int>(std::lround(v)); };
        int left = edge(quad.dstX);
        int top = edge(quad.dstY);
        SDL_Rect dst{left, top, edge(quad.dstX + quad.dstW) - left, edge(quad.dstY + quad.dstH) - top};
        SDL_SetTextureColorMod(texture, ToByte(quad.color.r), ToByte(quad.color.g), ToByte(quad.color.b));
        SDL_SetTextureAlphaMod(texture, ToByte(quad.color.a));
        if (dst.w > 0 && dst.h > 0 && SDL_RenderCopy(renderer_, texture, &src, &dst) != 0) {
            Log::Warning(Concat("[SdlBackend] Cannot draw a rectangle: ", SDL_GetError()));
        }
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    DrawGeometry(texture, vertices + pending, count - pending);
}

void SdlBackend::SetClip(const Rect* screenRect) {
    if (!Ok()) return;
    if (screenRect == nullptr) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    float top = static_cast<float>(targetHeight_) - screenRect->yMax();
    int x0 = static_cast<int>(std::floor(screenRect->x));
    int y0 = static_cast<int>(std::floor(top));
    int x1 = static_cast<int>(std::ceil(screenRect->xMax()));
    int y1 = static_cast<int>(std::ceil(top + screenRect->height));
    // An empty clip must hide everything; a one-pixel rectangle outside the frame stands for it, so that
    // no renderer can take a zero-sized rectangle for "no clip".
    SDL_Rect rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (rect.w == 0 || rect.h == 0) rect = SDL_Rect{-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, &rect);
}

void SdlBackend::Present() { ShowTarget(); }

void SdlBackend::ShowTarget() {
    if (!Ok()) return;
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderCopy(renderer_, target_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    SDL_SetRenderTarget(renderer_, target_);
}

bool SdlBackend::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    width = 0;
    height = 0;
    if (!Ok() || target_ == nullptr) return false;
    SDL_SetRenderTarget(renderer_, target_);
    rgba.resize(static_cast<std::size_t>(targetWidth_) * static_cast<std::size_t>(targetHeight_) * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), targetWidth_ * 4) != 0) {
        Log::Warning(Concat("[SdlBackend] Cannot read the frame: ", SDL_GetError()));
        rgba.clear();
        return false;
    }
    width = targetWidth_;
    height = targetHeight_;
    return true;
}

TextMetrics SdlBackend::MeasureText(std::string_view utf8, int pixelSize) {
    return fonts_ ? fonts_->Measure(utf8, pixelSize) : TextMetrics{};
}

TextureId SdlBackend::TextTexture(std::string_view utf8, int pixelSize, int& width, int& height) {
    width = 0;
    height = 0;
    return fonts_ ? fonts_->Text(utf8, pixelSize, width, height) : 0;
}

void SdlBackend::PollEvents(std::vector<InputEvent>& out) {
    if (!Ok()) {
        if (!quitReported_) out.push_back(InputEvent{InputType::Quit, {}, 0.0f});
        quitReported_ = true;
        return;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) TranslateEvent(&event, out);
}

void SdlBackend::WaitForInput(double timeoutMs) {
    if (!Ok() || timeoutMs <= 0.0) return;
    // A null event leaves whatever arrives in the queue for the next poll.
    SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(timeoutMs)));
}

bool SdlBackend::ResizeWindow(int width, int height) {
    if (window_ == nullptr || width <= 0 || height <= 0) return false;
    SDL_SetWindowSize(window_, width, height);
    return true;
}

Vector2 SdlBackend::WindowToDrawable(float x, float y) const {
    int ww = 0;
    int wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    float sx = ww > 0 ? static_cast<float>(targetWidth_) / static_cast<float>(ww) : 1.0f;
    float sy = wh > 0 ? static_cast<float>(targetHeight_) / static_cast<float>(wh) : 1.0f;
    return {x * sx, static_cast<float>(targetHeight_) - y * sy};
}

void SdlBackend::TranslateEvent(const void* sdlEvent, std::vector<InputEvent>& out) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    switch (e.type) {
        case SDL_QUIT:
            out.push_back(InputEvent{InputType::Quit, {}, 0.0f});
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                EnsureTarget();
                out.push_back(InputEvent{InputType::Resize, {}, 0.0f});
            } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
                // The frame loop draws only when something changed; the window's own damage is mended
                // from the last frame, which the target texture still holds.
                ShowTarget();
            }
            break;
        case SDL_TEXTINPUT:
            if (SDL_IsTextInputActive() == SDL_TRUE) {
                InputEvent typed{InputType::Text, {}, 0.0f};
                typed.text = e.text.text;
                out.push_back(std::move(typed));
            }
            break;
        case SDL_KEYDOWN:
            // A text field in use takes its keys; otherwise they move and press the keyboard focus.
            if (!TranslateTextKey(&e, out)) TranslateFocusKey(&e, out);
            break;
        case SDL_KEYUP:
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
                out.push_back(InputEvent{InputType::BackKey, {}, 0.0f});
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            lastPointer_ = WindowToDrawable(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            out.push_back(InputEvent{e.type == SDL_MOUSEBUTTONDOWN ? InputType::PointerDown : InputType::PointerUp,
                                     lastPointer_, 0.0f});
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            lastPointer_ = WindowToDrawable(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            out.push_back(InputEvent{InputType::PointerMove, lastPointer_, 0.0f});
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            float amount = e.wheel.preciseY;
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) amount = -amount;
            if (amount != 0.0f) out.push_back(InputEvent{InputType::Wheel, lastPointer_, amount});
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Only the first finger down is the pointer; others are ignored until it lifts.
            if (e.type == SDL_FINGERDOWN && !fingerDown_) {
                fingerDown_ = true;
                fingerId_ = e.tfinger.fingerId;
            } else if (!fingerDown_ || e.tfinger.fingerId != fingerId_) {
                break;
            }
            lastPointer_ = Vector2{e.tfinger.x * static_cast<float>(targetWidth_),
                                   static_cast<float>(targetHeight_) * (1.0f - e.tfinger.y)};
            InputType type = e.type == SDL_FINGERDOWN   ? InputType::PointerDown
                             : e.type == SDL_FINGERUP ? InputType::PointerUp
                                                      : InputType::PointerMove;
            if (type == InputType::PointerUp) fingerDown_ = false;
            out.push_back(InputEvent{type, lastPointer_, 0.0f});
            break;
        }
        default:
            break;
    }
}

void SdlBackend::TranslateFocusKey(const void* sdlKeyEvent, std::vector<InputEvent>& out) {
    const SDL_KeyboardEvent& key = static_cast<const SDL_Event*>(sdlKeyEvent)->key;
    const Key focusKey = FocusKey(key.keysym.sym);
    // While a text field is in use, only Tab leaves it; the other keys are its text.
    if (SDL_IsTextInputActive() == SDL_TRUE && focusKey != Key::Tab) return;
    if (focusKey != Key::None) {
        // A held key repeats moves, never presses.
        if (key.repeat != 0 && (focusKey == Key::Enter || focusKey == Key::Space)) return;
        InputEvent event{InputType::Key, {}, 0.0f};
        event.key = focusKey;
        event.shift = (key.keysym.mod & KMOD_SHIFT) != 0;
        out.push_back(event);
        return;
    }
    // Text input is off while no field is in use, so a letter comes as its key: a printable key's code
    // is the character it types in the keyboard's layout.
    const auto letter = static_cast<char32_t>(key.keysym.sym);
    if ((key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) != 0 || !IsTypedLetter(letter)) return;
    InputEvent event{InputType::Letter, {}, 0.0f};
    event.letter = letter;
    out.push_back(event);
}

bool SdlBackend::TranslateTextKey(const void* sdlKeyEvent, std::vector<InputEvent>& out) {
    if (SDL_IsTextInputActive() != SDL_TRUE) return false;
    const SDL_KeyboardEvent& key = static_cast<const SDL_Event*>(sdlKeyEvent)->key;
    const SDL_Keycode code = key.keysym.sym;
    if (code == SDLK_BACKSPACE) {
        out.push_back(InputEvent{InputType::TextBackspace, {}, 0.0f});
    } else if ((code == SDLK_RETURN || code == SDLK_KP_ENTER) && key.repeat == 0) {
        out.push_back(InputEvent{InputType::TextSubmit, {}, 0.0f});
    } else if (code == SDLK_v && (key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0 && key.repeat == 0) {
        char* clip = SDL_GetClipboardText();
        if (clip != nullptr && clip[0] != '\0') {
            InputEvent pasted{InputType::Text, {}, 0.0f};
            pasted.text = clip;
            out.push_back(std::move(pasted));
        }
        SDL_free(clip);
    } else {
        return false;
    }
    return true;
}

void SdlBackend::BeginTextInput(const Rect& screenRect, std::string_view text, std::size_t maxCharacters) {
    (void)text;
    (void)maxCharacters;
    if (!Ok()) return;
    // The composition window of an input method opens by the field (window coordinates, y down).
    int ww = 0;
    int wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    const float sx = targetWidth_ > 0 ? static_cast<float>(ww) / static_cast<float>(targetWidth_) : 1.0f;
    const float sy = targetHeight_ > 0 ? static_cast<float>(wh) / static_cast<float>(targetHeight_) : 1.0f;
    SDL_Rect rect{static_cast<int>(screenRect.x * sx), static_cast<int>((static_cast<float>(targetHeight_) - screenRect.yMax()) * sy),
                  static_cast<int>(screenRect.width * sx), static_cast<int>(screenRect.height * sy)};
    SDL_SetTextInputRect(&rect);
    if (SDL_IsTextInputActive() != SDL_TRUE) SDL_StartTextInput();
}

bool SdlBackend::ShareText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        Log::Warning(Concat("[SdlBackend] Cannot put the text on the clipboard: ", SDL_GetError()));
        return false;
    }
    return true;
}

void SdlBackend::EndTextInput() {
    if (Ok()) SDL_StopTextInput();
}

AudioClipId SdlBackend::CreateClip(const std::int16_t* samples, std::size_t sampleCount, int sampleRate,
                                   int channels) {
    return audio_ ? audio_->CreateClip(samples, sampleCount, sampleRate, channels) : 0;
}

void SdlBackend::PlayClip(AudioClipId clip, float volume) {
    if (audio_) audio_->Play(clip, volume);
}

bool SdlBackend::OpenUrl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning(Concat("[SdlBackend] Cannot open the link ", url, ": ", SDL_GetError()));
        return false;
    }
    return true;
}

}  // namespace Engine
