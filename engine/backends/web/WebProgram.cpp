#include "engine/backends/web/WebProgram.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "engine/automation/Program.h"
#include "engine/automation/ReaderView.h"
#include "engine/automation/SceneDump.h"
#include "engine/backends/web/WebBackend.h"
#include "engine/backends/web/WebGlue.h"
#include "engine/core/FrameRequest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/FileStore.h"
#include "engine/platform/ResourcePacks.h"
#include "engine/ui/AccessibleLabel.h"
#include "engine/ui/Announcer.h"
#include "engine/ui/KeyboardFocus.h"

namespace Engine {

namespace {

// A still screen's loop wakes at least at every whole second of the clock: code that polls without
// asking for frames (a count-down shown in seconds) is then on time, and the wake-ups cost a phone's
// battery next to nothing. The desktop wakes more often; here every wake-up is paid for.
double MaxIdleWaitMs() {
    constexpr double kSecond = 1000.0;
    constexpr double kPastTheSecond = 2.0;  // so that the wake-up reads the new second
    return kSecond - std::fmod(emscripten_date_now(), kSecond) + kPastTheSecond;
}
constexpr double kNoWish = std::numeric_limits<double>::infinity();
// How often the page looks again while it waits for the font or the browser's storage (each also wakes
// the loop when it is in).
constexpr double kStartPollMs = 250.0;

struct WebProgramState {
    AppOptions options;
    std::function<void()> buildScene;
    std::string fontFile;
    std::unique_ptr<WebBackend> backend;
    std::unique_ptr<Program> program;
    std::string dump;
    std::string readerView;
    std::uint64_t readerRedraws = ~0ULL;
    std::uint64_t readerLabels = ~0ULL;
    bool edgesStale = false;   // a drawn frame's edges were not read
    double edgesDueAt = 0.0;   // when they are read, if nothing is drawn until then
    bool edgesForced = false;  // the frame drawn to read them comes next
};

WebProgramState& State() {
    static WebProgramState state;
    return state;
}

// The page around the canvas takes the colours of the canvas's edges, the overlay's dimming included.
// They can only be read after a drawn frame (the drawing buffer is gone once the page's frame ends), and
// a read waits for the GPU to finish that frame: so never while things move, a finger is down or keys
// are typed, but once nothing was drawn for a moment, from one more frame drawn for it. (A drag draws
// only when the selection changes: read in its pauses, the edges cost a finger's frames 20-40 ms each.)
// Returns the longest the loop may wait for its sake (infinity: any).
double FollowEdges(WebProgramState& s, bool drew, bool aboutToSleep) {
    constexpr double kStillMs = 150.0;
    const double now = emscripten_get_now();
    if (s.backend->PointerHeld()) {
        // The lift wakes the loop; the edges are read once things are still after it.
        if (drew || s.edgesStale || s.edgesForced) {
            s.edgesStale = true;
            s.edgesDueAt = now + kStillMs;
        }
        s.edgesForced = false;
        return kNoWish;
    }
    if (drew && s.edgesForced) {
        s.edgesForced = false;
        std::uint32_t top = 0;
        std::uint32_t bottom = 0;
        if (s.backend->EdgeColours(top, bottom)) tg_page_edges(top, bottom);
        return kNoWish;
    }
    if (drew) {
        s.edgesStale = true;
        s.edgesDueAt = now + kStillMs;
    }
    if (!aboutToSleep || !s.edgesStale) return kNoWish;
    if (now < s.edgesDueAt) return s.edgesDueAt - now;
    s.edgesStale = false;
    s.edgesForced = true;
    FrameRequest::Redraw();
    return 0.0;
}

// One step of the page's loop; returns how long the loop may wait before the next one (0: the next
// animation frame).
double Frame() {
    WebProgramState& s = State();
    if (!s.program) {
        // Text measured before the web font is in would lay the scene out with another font, and the
        // scene reads the saved game, which must be in from the browser's storage first. Both load
        // while the module starts.
        bool fontReady = tg_text_font_ready(s.fontFile.c_str()) != 0;
        if (!fontReady || tg_storage_ready() == 0) return kStartPollMs;
        s.program = std::make_unique<Program>(s.options, *s.backend, s.buildScene);
    }
    double start = emscripten_get_now();
    AppRunner& runner = s.program->Runner();
    int presented = runner.FramesPresented();
    bool more = s.program->Step();
    const bool drew = runner.FramesPresented() != presented;
    const double edgesWaitMs = more ? FollowEdges(s, drew, !runner.NextFrameOnTime()) : kNoWish;
    tg_frame_done(emscripten_get_now() - start, drew ? 1 : 0);
    if (!more) {
        // A page cannot end itself: the run ends when the game quits, and the page then asks the
        // browser to close it (only an installed app's window or a tab a script opened will close) and
        // starts the game afresh, as a phone would on the next launch.
        int status = s.program->Finish();
        Log::Info(Concat("[WebProgram] The game quit (status ", status, "); it starts again"));
        s.program.reset();
        tg_close_window();
        return 0.0;
    }
    // The desktop's idle rule: a still screen asks for no frames until input, a resize or a timer.
    return runner.NextFrameOnTime() ? 0.0 : std::min(edgesWaitMs, runner.IdleWaitMs(MaxIdleWaitMs()));
}

}  // namespace

void RunWebProgram(const AppOptions& options, const std::function<void()>& buildScene) {
    WebProgramState& s = State();
    s.options = options;
    s.buildScene = buildScene;
    s.fontFile = (options.resources / AppOptions::kFontFile).string();
    s.backend = std::make_unique<WebBackend>("#canvas");
    if (!s.backend->Ok()) {
        tg_show_failure("Tollgrove Words needs WebGL, which this browser does not offer.");
        return;
    }
    // The page's storage holds a copy of the data folder: each commit is written back at once, so a
    // closed tab loses nothing that was saved.
    FileStore::Committed().Add([](const std::filesystem::path&, std::string_view) { tg_storage_sync(); });
    // Content the page fetches when the game first needs it (packs.js).
    ResourcePacks::SetSource({[](std::string_view pack, bool start) {
                                  const std::string name(pack);
                                  const int state = tg_pack_state(name.c_str(), start ? 1 : 0);
                                  return state == 1   ? ResourcePacks::State::Loading
                                         : state == 2 ? ResourcePacks::State::Absent
                                                      : ResourcePacks::State::Ready;
                              },
                              [] { return static_cast<std::uint64_t>(tg_pack_arrivals()); }});
    tg_text_font_ready(s.fontFile.c_str());  // starts loading the font now
    // The page's animation frames drive the loop while something changes; a still screen sleeps.
    tg_loop_start();
}

}  // namespace Engine

/// One step of the page's loop (WebGlue.js calls it from an animation frame); the milliseconds the loop
/// may sleep before the next, 0 for the next animation frame.
extern "C" EMSCRIPTEN_KEEPALIVE double tg_frame() { return Engine::Frame(); }

/// The scene as the `dump` script command writes it (rectangles in drawable pixels, +y up); the page's
/// `sceneDump()` turns them into CSS pixels. Valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tg_scene_dump() {
    Engine::WebProgramState& s = Engine::State();
    s.dump = s.program ? Engine::SceneDump::ToJson(s.program->GetScene()) : std::string("{\"objects\":[]}");
    return s.dump.c_str();
}

/// The reader's view of the scene (`ReaderView`) for the page's mirror, or "" when nothing on the screen,
/// in its labels or in what is to be announced changed since the last call. Valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tg_reader_view() {
    Engine::WebProgramState& s = Engine::State();
    std::vector<std::string> said = Engine::Announcer::Take();
    const std::uint64_t redraws = Engine::FrameRequest::Redraws();
    const std::uint64_t labels = Engine::AccessibleLabel::Changes();
    if (!s.program || (said.empty() && redraws == s.readerRedraws && labels == s.readerLabels)) return "";
    s.readerRedraws = redraws;
    s.readerLabels = labels;
    s.readerView = Engine::ReaderView::ToJson(s.program->GetScene(), said);
    return s.readerView.c_str();
}

namespace {
Engine::GameObject* ReaderTarget(const char* path) {
    Engine::WebProgramState& s = Engine::State();
    if (!s.program || path == nullptr) return nullptr;
    Engine::GameObject* object = s.program->GetScene().Find(path);
    return object != nullptr && object->ActiveInHierarchy() && object->GetRectTransform() != nullptr ? object
                                                                                                   : nullptr;
}
}  // namespace

/// A reader pressed a mirrored control: the same as a tap on its centre, in the next frame.
extern "C" EMSCRIPTEN_KEEPALIVE void tg_reader_press(const char* path) {
    Engine::GameObject* object = ReaderTarget(path);
    if (object == nullptr) return;
    Engine::KeyboardFocus::Get().SetFocus(object);
    const Engine::Vector2 at = object->GetRectTransform()->WorldRect().center();
    Engine::State().backend->OnInput(Engine::InputEvent{Engine::InputType::PointerDown, at});
    Engine::State().backend->OnInput(Engine::InputEvent{Engine::InputType::PointerUp, at});
}

/// A reader moved to a mirrored control: the keyboard's focus (and its ring) follows.
extern "C" EMSCRIPTEN_KEEPALIVE void tg_reader_focus(const char* path) {
    if (Engine::GameObject* object = ReaderTarget(path)) Engine::KeyboardFocus::Get().SetFocus(object);
}
