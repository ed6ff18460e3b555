/*
 * Drives the SDL backend headless and checks its results: pixels read back, text sizes and
 * textures, and the input events it makes from SDL events. The drawing tests share one path:
 * BeginFrame, DrawTriangles, Present, then ReadPixels into a Frame, whose At turns +y-up positions
 * into top-first rows. The event tests drain the queue first, then cause or push SDL events and
 * look at what PollEvents returns. SDL keeps its windows and event queue per process, so each
 * backend lives only inside its own test or block.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/backends/sdl/SdlBackend.h"
#include "engine/backends/sdl/SdlFontCache.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"

namespace Engine {
namespace {

// The two sizes differ, so code that swaps width and height gives wrong results here.
constexpr int kWidth = 120;
constexpr int kHeight = 80;
const Color kClear = Color::Hex(0x1F2A44);

SdlBackendOptions HeadlessOptions() {
    SdlBackendOptions options;
    options.headless = true;
    options.windowWidth = kWidth;
    options.windowHeight = kHeight;
    // TG_BINARY_DIR has to be defined by the build. The text tests need the font file inside this
    // directory.
    options.resourcesDir = std::filesystem::path(TG_BINARY_DIR) / "Resources";
    return options;
}

// Two triangles covering a rectangle given with +y up.
std::array<Vertex, 6> Quad(Rect r, Color c, Rect uv = {0, 0, 1, 1}) {
    // The v coordinate runs against y: the bottom corners take uv.yMax() and the top ones uv.y.
    // With the default uv, bl gets (0, 1) and tl gets (0, 0), so the first texture row lands at
    // the top of the rectangle.
    Vertex bl{{r.x, r.y}, {uv.x, uv.yMax()}, c};
    Vertex br{{r.xMax(), r.y}, {uv.xMax(), uv.yMax()}, c};
    Vertex tl{{r.x, r.yMax()}, {uv.x, uv.y}, c};
    Vertex tr{{r.xMax(), r.yMax()}, {uv.xMax(), uv.y}, c};
    // Both triangles share the diagonal from bl to tr, so together they cover the rectangle with
    // no gap.
    return {bl, br, tr, bl, tr, tl};
}

// A picture as ReadPixels fills it: four bytes per pixel, rows from the top down, no padding
// between rows.
struct Frame {
    std::vector<std::uint8_t> rgba;
    int width = 0;
    int height = 0;

    // The pixel at (x, y) in +y-up screen coordinates.
    std::array<int, 4> At(int x, int y) const {
        // For (25, 15) in a 120 by 80 frame the row is 80 - 1 - 15 = 64, so the index is (64 * 120
        // + 25) * 4 = 30820. Nothing checks the range: an x past the right edge reads from the
        // next row, so callers must stay inside the frame.
        std::size_t i = (static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
};

// Compares red, green and blue but not alpha. The tolerance of 2 leaves room for rounding when
// colours are blended.
void ExpectColor(const Frame& f, int x, int y, std::array<int, 3> rgb, const char* what) {
    std::array<int, 4> p = f.At(x, y);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(p[i], rgb[i], 2) << what << " at " << x << "," << y;
}

// One frame: a red block low on the left, a textured block (left half blue, right half green) on the
// right, a clipped yellow block and a line of white text near the top.
Frame DrawScene(SdlBackend& backend) {
    Frame f;
    backend.BeginFrame(kClear);
    auto red = Quad({10, 5, 30, 20}, Color::Hex(0xFF0000));
    // Texture 0 means no texture: the triangles take the plain vertex colour.
    backend.DrawTriangles(0, red.data(), 6);

    // Two texels of each colour: the software renderer spreads [0, 1] over texels 0 to w-1, so the test
    // looks well inside each half.
    const std::uint8_t pixels[] = {0, 0, 255, 255, 0, 0, 255, 255, 0, 255, 0, 255, 0, 255, 0, 255};
    TextureId texture = backend.CreateTexture(4, 1, pixels);
    // The default Color leaves the texels' own colours unchanged, which the blue and green checks
    // depend on.
    auto textured = Quad({60, 5, 40, 20}, Color{});
    backend.DrawTriangles(texture, textured.data(), 6);

    Rect clip{0, 30, 50, 10};
    backend.SetClip(&clip);
    // The quad covers the whole frame, so the clip alone decides what turns yellow: x from 0 to 49
    // and y from 30 to 39.
    auto yellow = Quad({0, 0, kWidth, kHeight}, Color::Hex(0xFFFF00));
    backend.DrawTriangles(0, yellow.data(), 6);
    Rect empty{20, 20, 0, 10};  // a scroll view scrolled to nothing: hides everything
    // An empty clip is not the same as nullptr, which lifts clipping. If the two were confused,
    // magenta would cover everything drawn so far.
    backend.SetClip(&empty);
    auto magenta = Quad({0, 0, kWidth, kHeight}, Color::Hex(0xFF00FF));
    backend.DrawTriangles(0, magenta.data(), 6);
    backend.SetClip(nullptr);

    int tw = 0;
    int th = 0;
    TextureId text = backend.TextTexture("HINT", 20, tw, th);
    // The quad has exactly the size TextTexture reported, so the text is drawn unscaled.
    auto label = Quad({60, 50, static_cast<float>(tw), static_cast<float>(th)}, Color{});
    backend.DrawTriangles(text, label.data(), 6);
    backend.Present();
    // The texture has to outlive the draws that use it, so it goes only after Present. The pixels
    // are read later still, which means a presented frame must stay readable.
    backend.DestroyTexture(texture);
    EXPECT_TRUE(backend.ReadPixels(f.rgba, f.width, f.height));
    return f;
}

TEST(SdlBackendTest, HeadlessDrawingPutsColoursWhereTheyBelongWithYUp) {
    SdlBackend backend(HeadlessOptions());
    ASSERT_TRUE(backend.Ok());
    EXPECT_EQ(backend.DrawableSize(), Vector2(kWidth, kHeight));
    Frame f = DrawScene(backend);
    ASSERT_EQ(f.width, kWidth);
    ASSERT_EQ(f.height, kHeight);
    ExpectColor(f, 25, 15, {255, 0, 0}, "red block (low on the screen)");
    // Row 65 mirrors row 15, so a picture drawn upside down would show red here.
    ExpectColor(f, 25, kHeight - 15, {0x1F, 0x2A, 0x44}, "background above the red block");
    // The textured block spans x 60 to 99 and changes colour near 80, so 65 and 95 both lie well
    // away from the change.
    ExpectColor(f, 65, 15, {0, 0, 255}, "texture left half");
    ExpectColor(f, 95, 15, {0, 255, 0}, "texture right half");
    ExpectColor(f, 25, 35, {255, 255, 0}, "inside the clip");
    ExpectColor(f, 25, 45, {0x1F, 0x2A, 0x44}, "above the clip");
    ExpectColor(f, 25, 25, {0x1F, 0x2A, 0x44}, "below the clip");
    ExpectColor(f, 55, 35, {0x1F, 0x2A, 0x44}, "right of the clip");
    ExpectColor(f, 20, 25, {0x1F, 0x2A, 0x44}, "at the empty clip");
    ExpectColor(f, 5, 75, {0x1F, 0x2A, 0x44}, "far from the empty clip");

    // The text drew white pixels inside its box and nothing outside it.
    TextMetrics m = backend.MeasureText("HINT", 20);
    EXPECT_GT(m.width, 20);
    EXPECT_GT(m.height, 15);
    EXPECT_GT(m.ascent, 10);
    int bright = 0;
    for (int y = 50; y < 50 + m.height; ++y) {
        // The x limit keeps At from wrapping into the next row when the text is wider than the 60
        // pixels left. The background's red is 0x1F, or 31, so a value above 200 can only come
        // from the text.
        for (int x = 60; x < 60 + m.width && x < kWidth; ++x) bright += f.At(x, y)[0] > 200 ? 1 : 0;
    }
    EXPECT_GT(bright, 30);
}

TEST(SdlBackendTest, TwoHeadlessRunsGiveIdenticalPixels) {
    Frame first;
    Frame second;
    {
        SdlBackend backend(HeadlessOptions());
        first = DrawScene(backend);
    }
    {
        SdlBackend backend(HeadlessOptions());
        second = DrawScene(backend);
    }
    // Without this check, two failed reads would compare equal and the test would pass.
    ASSERT_FALSE(first.rgba.empty());
    EXPECT_TRUE(first.rgba == second.rgba);
}

TEST(SdlBackendTest, TextTexturesAreCachedAndDroppedWhenUnused) {
    SdlBackend backend(HeadlessOptions());
    int w = 0;
    int h = 0;
    // Empty text yields id 0, the same value that stands for no texture when drawing.
    EXPECT_EQ(backend.TextTexture("", 20, w, h), 0u);
    backend.BeginFrame(kClear);
    TextureId id = backend.TextTexture("CATS", 24, w, h);
    ASSERT_NE(id, 0u);
    EXPECT_EQ(backend.MeasureText("CATS", 24).width, w);
    // Asking for the text in each frame counts as use, so the entry survives all 200 frames.
    for (int frame = 0; frame < 200; ++frame) {
        backend.BeginFrame(kClear);
        EXPECT_EQ(backend.TextTexture("CATS", 24, w, h), id);  // steady frames reuse the cached texture
    }
    // The size is part of what identifies a cached text, so the same letters at 25 get their own
    // texture.
    EXPECT_NE(backend.TextTexture("CATS", 25, w, h), id);
    // BeginFrame alone moves the cache's ageing forward; here 200 frames pass without a request
    // for either text. The check after it also needs a dropped id not to be handed out again at
    // once.
    for (int frame = 0; frame < 200; ++frame) backend.BeginFrame(kClear);
    EXPECT_NE(backend.TextTexture("CATS", 24, w, h), id);  // dropped after it went unused, then made anew
}

TEST(SdlBackendTest, OnlyTheRecentlyUsedFontSizesStayOpenAndAReopenedSizeMeasuresTheSame) {
    // Declared before the font cache so that it is destroyed after it, which keeps the library
    // running while fonts are open.
    SdlBackend backend(HeadlessOptions());  // initialises the font library
    SdlFontCache fonts(nullptr, HeadlessOptions().resourcesDir / Resources::kFontFile);
    const TextMetrics first = fonts.Measure("PUPPY", 20);
    ASSERT_GT(first.width, 0.0f);
    // Walks through three times as many new sizes as may stay open, so size 20, the least recently
    // used, is closed along the way. Measuring it again below has to reopen the font.
    for (int size = 21; size < 21 + 3 * static_cast<int>(SdlFontCache::kMaxOpenSizes); ++size) {
        fonts.Measure("PUPPY", size);
        EXPECT_LE(fonts.OpenSizeCount(), SdlFontCache::kMaxOpenSizes) << size;
    }
    const TextMetrics again = fonts.Measure("PUPPY", 20);
    EXPECT_EQ(again.width, first.width);
    EXPECT_EQ(again.height, first.height);
    EXPECT_EQ(again.capHeight, first.capHeight);
}

TEST(SdlBackendTest, MouseTouchAndKeysBecomePointerAndBackEvents) {
    SdlBackend backend(HeadlessOptions());
    ASSERT_TRUE(backend.Ok());
    std::vector<InputEvent> events;
    // Creating the window can queue events of its own. Draining them first keeps the exact count
    // below valid.
    backend.PollEvents(events);
    events.clear();

    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    e.button.y = 20;
    SDL_PushEvent(&e);
    e = SDL_Event{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 30;
    e.motion.y = 40;
    SDL_PushEvent(&e);
    e = SDL_Event{};
    // The wheel event carries no pointer position of its own here, so the result repeats the last
    // one, (30, 40). The flipped direction reverses the sign, turning 1.5 into -1.5.
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = 1.5f;
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    SDL_PushEvent(&e);
    e = SDL_Event{};
    e.type = SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_RIGHT;  // not the pointer
    SDL_PushEvent(&e);
    e = SDL_Event{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = SDL_TOUCH_MOUSEID;  // SDL's copy of a touch: the finger events stand for it
    SDL_PushEvent(&e);
    e = SDL_Event{};
    // The release of a letter key produces nothing, while releasing Escape or the Back key further
    // down gives a BackKey event each.
    e.type = SDL_KEYUP;
    e.key.keysym.sym = SDLK_a;
    SDL_PushEvent(&e);
    e = SDL_Event{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    SDL_PushEvent(&e);
    e = SDL_Event{};
    e.type = SDL_KEYUP;
    e.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&e);
    e = SDL_Event{};
    e.type = SDL_KEYUP;
    e.key.keysym.sym = SDLK_AC_BACK;
    SDL_PushEvent(&e);
    e = SDL_Event{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 7;
    // SDL gives finger positions as fractions of the window from the top left: (0.5, 0.25) becomes
    // x = 0.5 * 120 = 60 and y = 0.75 * 80 = 60.
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    SDL_PushEvent(&e);
    e.tfinger.fingerId = 8;  // a second finger is ignored
    SDL_PushEvent(&e);
    // The event is not reset, so the release keeps the coordinates of the press, and PointerUp is
    // expected at the same place.
    e.type = SDL_FINGERUP;
    e.tfinger.fingerId = 7;
    SDL_PushEvent(&e);
    e = SDL_Event{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);

    backend.PollEvents(events);
    struct Expected {
        InputType type;
        Vector2 position;
        float wheel = 0.0f;
    };
    // Thirteen events go in and nine come out, in the same order. The right button, the touch's
    // mouse copy, the letter key and the second finger leave no trace. Mouse y is flipped, so 20
    // becomes 80 - 20 = 60.
    const std::vector<Expected> expected = {
        {InputType::PointerDown, {10, kHeight - 20}},
        {InputType::PointerMove, {30, kHeight - 40}},
        {InputType::Wheel, {30, kHeight - 40}, -1.5f},
        {InputType::Resize, {}},
        {InputType::BackKey, {}},
        {InputType::BackKey, {}},
        {InputType::PointerDown, {kWidth * 0.5f, kHeight * 0.75f}},
        {InputType::PointerUp, {kWidth * 0.5f, kHeight * 0.75f}},
        {InputType::Quit, {}},
    };
    // Stops the test on a wrong count, since the loop below indexes both lists by the same i.
    ASSERT_EQ(events.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(events[i].type, expected[i].type) << i;
        EXPECT_EQ(events[i].position, expected[i].position) << i;
        EXPECT_EQ(events[i].wheel, expected[i].wheel) << i;
    }
}

TEST(SdlBackendTest, FocusKeysAndTypedLettersBecomeTheirEvents) {
    SdlBackend backend(HeadlessOptions());
    std::vector<InputEvent> events;
    backend.PollEvents(events);
    events.clear();
    auto key = [](SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat;
        SDL_PushEvent(&e);
    };
    auto text = [](const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // The text goes into a fixed array inside the event; SDL_strlcpy cuts it to fit and always
        // ends it with a zero.
        SDL_strlcpy(e.text.text, utf8, sizeof(e.text.text));
        SDL_PushEvent(&e);
    };
    key(SDLK_TAB, KMOD_LSHIFT);
    // Seven on the number pad acts as a diagonal direction and is expected as UpLeft, whereas the
    // 7 of the main row gives no event.
    key(SDLK_KP_7);
    key(SDLK_RIGHT, KMOD_NONE, 1);   // a held arrow repeats
    key(SDLK_RETURN, KMOD_NONE, 1);  // a held Enter does not press again
    key(SDLK_BACKSPACE);
    key(SDLK_a);  // a letter comes as its key while no text field is in use
    key(0xE9);    // a layout's own letter: its key code is the character
    key(SDLK_7);
    key(SDLK_a, KMOD_LCTRL);
    text("a");    // text input is off
    backend.PollEvents(events);
    struct Expected {
        InputType type;
        Key key;
        bool shift;
        char32_t letter;
    };
    // Six of the ten pushed events survive. The repeated Enter, the digit, Ctrl+A and the text
    // input are dropped.
    const std::vector<Expected> expected = {
        {InputType::Key, Key::Tab, true, 0},         {InputType::Key, Key::UpLeft, false, 0},
        {InputType::Key, Key::Right, false, 0},      {InputType::Key, Key::Backspace, false, 0},
        {InputType::Letter, Key::None, false, U'a'}, {InputType::Letter, Key::None, false, U'\u00e9'},
    };
    ASSERT_EQ(events.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(events[i].type, expected[i].type) << i;
        EXPECT_EQ(events[i].key, expected[i].key) << i;
        EXPECT_EQ(events[i].shift, expected[i].shift) << i;
        EXPECT_EQ(events[i].letter, expected[i].letter) << i;
    }
}

TEST(SdlBackendTest, AMissingFontIsReportedAndTextMeasuresEmpty) {
    SdlBackendOptions options = HeadlessOptions();
    options.resourcesDir = "/nonexistent";
    // Set up before the backend so that errors logged during its construction are captured too.
    LogCapture log;
    SdlBackend backend(options);
    ASSERT_TRUE(backend.Ok());
    EXPECT_EQ(backend.MeasureText("A", 20).width, 0);
    int w = 0;
    int h = 0;
    EXPECT_EQ(backend.TextTexture("A", 20, w, h), 0u);
    // Both measuring and drawing text needed the font, yet just one error is expected: the failure
    // is reported once, not per call.
    EXPECT_EQ(log.Count(LogLevel::Error, "[SdlFontCache]"), 1);
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

// SDL numbers windows upwards from 1 and does not restart for a new window, so after earlier tests
// the live one can have a higher id. The search returns the first window found, which is the right
// one only while a single backend exists.
SDL_Window* TheWindow() {
    for (Uint32 id = 1; id < 10000; ++id) {
        if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
    }
    return nullptr;
}

TEST(SdlBackendTest, AResizedWindowGetsAFrameOfItsNewSize) {
    SdlBackend backend(HeadlessOptions());
    SDL_Window* window = TheWindow();
    ASSERT_NE(window, nullptr);
    std::vector<InputEvent> events;
    // Clears events left from creating the window, so that a Resize seen later comes from
    // ResizeWindow.
    backend.PollEvents(events);
    events.clear();
    ASSERT_TRUE(backend.ResizeWindow(90, 150));
    backend.PollEvents(events);
    bool resized = false;
    for (const InputEvent& e : events) resized = resized || e.type == InputType::Resize;
    EXPECT_TRUE(resized);
    EXPECT_EQ(backend.DrawableSize(), Vector2(90, 150));

    backend.BeginFrame(kClear);
    // The block covers y 140 to 149, beyond the old height of 80, so it shows only if the drawing
    // area really grew.
    auto red = Quad({0, 140, 10, 10}, Color::Hex(0xFF0000));  // the top-left corner of the new frame
    backend.DrawTriangles(0, red.data(), 6);
    backend.Present();
    Frame f;
    ASSERT_TRUE(backend.ReadPixels(f.rgba, f.width, f.height));
    ASSERT_EQ(f.width, 90);
    ASSERT_EQ(f.height, 150);
    ExpectColor(f, 5, 145, {255, 0, 0}, "top-left corner after the resize");
    // Reads the buffer directly, so the row order is checked without the flip in At.
    EXPECT_EQ(f.rgba[0], 255);  // the first row read is the top one
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

// Every texel of a sprite reaches the screen: at 1:1 each pixel shows its own texel, and stretched the
// first and last texels still show at the edges (text and sprites lose no column).
TEST(SdlBackendTest, TexturedQuadsShowEveryTexel) {
    SdlBackend backend(HeadlessOptions());
    constexpr int kTexels = 8;
    std::vector<std::uint8_t> ramp;
    for (int i = 0; i < kTexels; ++i) {
        // Red rises from 20 to 230 in steps of 30, which gives each texel a value of its own.
        ramp.insert(ramp.end(), {static_cast<std::uint8_t>(20 + 30 * i), 0, 0, 255});
    }
    TextureId texture = backend.CreateTexture(kTexels, 1, ramp.data());
    struct Case {
        float width;
    };
    const Case cases[] = {{8}, {16}, {40}};
    for (const Case& c : cases) {
        backend.BeginFrame(Color{0, 0, 0, 1});
        auto quad = Quad({10, 10, c.width, 10}, Color{});
        backend.DrawTriangles(texture, quad.data(), 6);
        backend.Present();
        Frame f;
        ASSERT_TRUE(backend.ReadPixels(f.rgba, f.width, f.height));
        if (c.width == kTexels) {
            // At width 8 each texel covers one pixel, so the values must match exactly, with no
            // blending between neighbours.
            for (int i = 0; i < kTexels; ++i) EXPECT_EQ(f.At(10 + i, 15)[0], 20 + 30 * i) << "texel " << i;
        }
        // Stretching may blend the edge texels a little, but a tolerance of 16 is less than the
        // step of 30, so a lost first or last texel still fails.
        EXPECT_NEAR(f.At(10, 15)[0], 20, 16) << c.width;
        EXPECT_NEAR(f.At(10 + static_cast<int>(c.width) - 1, 15)[0], 20 + 30 * (kTexels - 1), 16) << c.width;
        // The columns just outside the quad must stay black. For width 40 the quad fills x 10 to
        // 49, so 9 and 50 are tested.
        EXPECT_EQ(f.At(9, 15)[0], 0) << c.width;
        EXPECT_EQ(f.At(10 + static_cast<int>(c.width), 15)[0], 0) << c.width;
    }
}

// Text drawn larger than it was rasterised is filtered, not blown up into blocks: with nearest sampling
// every pixel of a three-times stretch repeats its left neighbour twice in each run of three.
TEST(SdlBackendTest, StretchedTextIsFilteredNotBlocky) {
    SdlBackend backend(HeadlessOptions());
    int tw = 0;
    int th = 0;
    const TextureId text = backend.TextTexture("HI", 12, tw, th);
    ASSERT_NE(text, 0u);
    // The tripled text has to fit in the frame, because the loops below read every pixel of it
    // through At.
    ASSERT_LE(10 + 3 * tw, kWidth);
    ASSERT_LE(10 + 3 * th, kHeight);
    backend.BeginFrame(Color{0, 0, 0, 1});
    auto quad = Quad({10, 10, 3.0f * static_cast<float>(tw), 3.0f * static_cast<float>(th)}, Color{});
    backend.DrawTriangles(text, quad.data(), 6);
    backend.Present();
    Frame f;
    ASSERT_TRUE(backend.ReadPixels(f.rgba, f.width, f.height));
    int inRunSteps = 0;
    int lit = 0;
    for (int y = 10; y < 10 + 3 * th; ++y) {
        for (int x = 10; x < 10 + 3 * tw; ++x) {
            lit += f.At(x, y)[0] > 0 ? 1 : 0;
            // Columns 10, 11 and 12 form the first run. Only the second and third of a run are
            // compared with their left neighbour, so nearest sampling would give a count of zero.
            if ((x - 10) % 3 != 0 && f.At(x, y)[0] != f.At(x - 1, y)[0]) ++inRunSteps;
        }
    }
    EXPECT_GT(lit, 20) << "the text drew";
    EXPECT_GT(inRunSteps, 20) << "shades step inside the runs a blocky stretch would repeat";
}

// Pieces of a nine-sliced image that share an edge at a fractional position leave no background seam
// between them, wherever the edge falls.
TEST(SdlBackendTest, TexturedPiecesSharingAFractionalEdgeLeaveNoSeam) {
    SdlBackend backend(HeadlessOptions());
    const std::uint8_t white[] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    TextureId texture = backend.CreateTexture(2, 2, white);
    for (float edge : {30.2f, 30.5f, 30.7f}) {
        backend.BeginFrame(Color{0, 0, 0, 1});
        // The pieces take the left and right halves of the texture and meet at the edge: for 30.2
        // they span 10.4 to 30.2 and 30.2 to 50.3.
        auto left = Quad({10.4f, 10.6f, edge - 10.4f, 20.3f}, Color{}, {0, 0, 0.5f, 1});
        auto right = Quad({edge, 10.6f, 20.1f, 20.3f}, Color{}, {0.5f, 0, 0.5f, 1});
        backend.DrawTriangles(texture, left.data(), 6);
        backend.DrawTriangles(texture, right.data(), 6);
        backend.Present();
        Frame f;
        ASSERT_TRUE(backend.ReadPixels(f.rgba, f.width, f.height));
        // The scan stays clear of the outer edges, which may be partly covered. Any background
        // showing through at the join would pull the value below 255.
        for (int x = 12; x < 48; ++x) EXPECT_EQ(f.At(x, 20)[0], 255) << "edge " << edge << " x " << x;
    }
}

// Quads that are not upright rectangles still draw, as triangles, with their tint.
TEST(SdlBackendTest, TurnedAndTintedQuadsStillDraw) {
    SdlBackend backend(HeadlessOptions());
    const std::uint8_t white[] = {255, 255, 255, 255};
    TextureId texture = backend.CreateTexture(1, 1, white);
    backend.BeginFrame(Color{0, 0, 0, 1});
    Color tint = Color::Hex(0x00FF00);
    // A diamond around (30, 40) and a tinted upright square around (80, 40).
    std::array<Vertex, 6> diamond = {Vertex{{30, 25}, {0, 1}, tint}, Vertex{{45, 40}, {1, 1}, tint},
                                     Vertex{{30, 55}, {1, 0}, tint}, Vertex{{30, 25}, {0, 1}, tint},
                                     Vertex{{30, 55}, {1, 0}, tint}, Vertex{{15, 40}, {0, 0}, tint}};
    // The corners lie on the middles of the sides of an upright box, so drawing it as a rectangle
    // would give the wrong shape.
    backend.DrawTriangles(texture, diamond.data(), 6);
    auto square = Quad({70, 30, 20, 20}, Color{0.0f, 0.0f, 1.0f, 0.5f});
    backend.DrawTriangles(texture, square.data(), 6);
    backend.Present();
    Frame f;
    ASSERT_TRUE(backend.ReadPixels(f.rgba, f.width, f.height));
    ExpectColor(f, 30, 40, {0, 255, 0}, "turned quad");
    // This point lies inside the diamond's bounding box, 15 to 45 by 25 to 55, but outside the
    // diamond: 14 + 14 = 28 from the centre, against a reach of 15. Filling the box would colour
    // it.
    ExpectColor(f, 16, 26, {0, 0, 0}, "outside the turned quad");
    // Half of full blue over black is 127.5, which may round either way within the tolerance.
    ExpectColor(f, 80, 40, {0, 0, 128}, "half-transparent blue square");
}

}  // namespace
}  // namespace Engine
