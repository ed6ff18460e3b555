// A resize reaches the scene in the frame that sees it: canvases take the new size and are laid out,
// then `Screen::SizeChanged` listeners run, then the frame is drawn.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/automation/AppRunner.h"
#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/NullBackend.h"
#include "engine/ui/Screen.h"
#include "tests/support/FreshRun.h"

namespace Engine {
namespace {

// Records every size change with the panel's world rectangle at that moment.
class SizeWatcher : public Component {
public:
    TG_COMPONENT(SizeWatcher)
    explicit SizeWatcher(RectTransform* panel) : panel_(panel) {}
    struct Seen {
        Vector2 size;
        Rect panel;
        std::int64_t frame;
    };
    std::vector<Seen> seen;

protected:
    // Reads the panel's rectangle inside the callback, not afterwards, so a listener called before
    // layout would record the old rectangle and the test would notice. The callback holds this, so
    // OnDisable must remove it before the component goes away.
    void OnEnable() override {
        handle_ = Screen::SizeChanged().Add(
            [this](Vector2 size) { seen.push_back({size, panel_->WorldRect(), Clock::Get().FrameCount()}); });
    }
    void OnDisable() override { Screen::SizeChanged().Remove(handle_); }

private:
    RectTransform* panel_;
    std::size_t handle_ = 0;
};

// A backend that cannot resize, and one that says it will but never does.
class FixedBackend : public NullBackend {
public:
    using NullBackend::NullBackend;
    bool ResizeWindow(int, int) override { return false; }
};
class StuckBackend : public NullBackend {
public:
    using NullBackend::NullBackend;
    // Answering true makes the script wait for the new size; since the size stays as it was, the
    // run ends with the 300-frame message instead of an immediate refusal.
    bool ResizeWindow(int, int) override { return true; }
};

class ResizeTest : public ::testing::Test {
protected:
    void SetUp() override {
        options_.headless = true;
        options_.fixedStepMs = 16.0;
        // The process id in the folder name keeps test processes running side by side from
        // overwriting or deleting each other's script. The file name itself is fixed because the
        // expected log messages begin with it.
        script_ = std::filesystem::temp_directory_path() / ("tg-resize-" + std::to_string(::getpid())) / "tg_resize_script.txt";
        std::filesystem::create_directories(script_.parent_path());
        GameObject* canvas = GameObject::CreateUI("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>()->SetReferenceResolution({540.0f, 960.0f});
        GameObject* panel = GameObject::CreateUI("Panel", canvas->transform());
        // Anchors at opposite corners and a zero size delta make the panel exactly as large as the
        // canvas, so its world rectangle shows which size the canvas was laid out for.
        panel->GetRectTransform()->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        panel->GetRectTransform()->SetSizeDelta({0.0f, 0.0f});
        panel->AddComponent<Image>();
        watcher_ = GameObject::Create("Watcher")->AddComponent<SizeWatcher>(panel->GetRectTransform());
    }
    void TearDown() override { std::filesystem::remove_all(script_.parent_path()); }
    // Plays a script against the given backend and returns the runner's status. It can be called
    // again in the same test, and the scene and watcher carry over.
    int Run(Backend& backend, const char* script) {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the runner opens it.
        std::ofstream(script_) << script;
        options_.script = script_;
        Backend::SetCurrent(&backend);
        AppRunner runner(options_, backend, scene_);
        const int status = runner.Run();
        // The backend belongs to the calling test, so the global pointer must not outlast the run.
        Backend::SetCurrent(nullptr);
        return status;
    }

    // Members are built in this order and destroyed in reverse, so fresh_ is set up before scene_
    // and outlives it.
    Testing::FreshRun fresh_;
    AppOptions options_;
    Scene scene_;
    SizeWatcher* watcher_ = nullptr;
    std::filesystem::path script_;
};

TEST_F(ResizeTest, TheFrameThatSeesANewSizeIsLaidOutAndDrawnAtIt) {
    NullBackend backend({540.0f, 960.0f});
    // Starts at 540 x 960 and asks for three sizes, the second a repeat of the first, so two
    // changes are expected.
    ASSERT_EQ(Run(backend, "frames 2\nresize 1200 700\nresize 1200 700\nresize 600 1300\n"), 0);
    // The same size again changes nothing; each new one is seen once, the panel already stretched to it.
    ASSERT_EQ(watcher_->seen.size(), 2u);
    EXPECT_EQ(watcher_->seen[0].size, (Vector2{1200.0f, 700.0f}));
    EXPECT_EQ(watcher_->seen[0].panel, (Rect{0.0f, 0.0f, 1200.0f, 700.0f}));
    EXPECT_EQ(watcher_->seen[1].size, (Vector2{600.0f, 1300.0f}));
    EXPECT_EQ(watcher_->seen[1].panel, (Rect{0.0f, 0.0f, 600.0f, 1300.0f}));
    // The last frame drew the panel over the whole new screen.
    ASSERT_FALSE(backend.DrawCalls().empty());
    const std::vector<Vertex>& quad = backend.DrawCalls().front().vertices;
    float maxX = 0.0f;
    float maxY = 0.0f;
    // Finds the far corner of the first draw call. A frame still drawn at the earlier size would
    // give 1200 and 700 here.
    for (const Vertex& v : quad) {
        maxX = std::max(maxX, v.position.x);
        maxY = std::max(maxY, v.position.y);
    }
    EXPECT_EQ(maxX, 600.0f);
    EXPECT_EQ(maxY, 1300.0f);
}

TEST_F(ResizeTest, AResizeTheBackendCannotMakeFailsTheScript) {
    struct Case {
        const char* name;
        NullBackend* backend;
        const char* logged;
    };
    FixedBackend fixed({540.0f, 960.0f});
    StuckBackend stuck({540.0f, 960.0f});
    const Case cases[] = {
        {"cannot resize", &fixed, "tg_resize_script.txt:1: resize: this backend cannot change its size"},
        {"never resizes", &stuck, "tg_resize_script.txt:1: resize: the window kept its size of 540 x 960 for 300 frames"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case keeps the first backend's message from satisfying the
        // check on the second.
        LogCapture capture;
        EXPECT_EQ(Run(*c.backend, "resize 800 600\n"), AppRunner::kRunFailed) << c.name;
        EXPECT_TRUE(capture.Contains(c.logged)) << c.name;
    }
    // Both runs share this watcher, so an empty list shows that neither failed resize was
    // announced as a change.
    EXPECT_TRUE(watcher_->seen.empty());
}

}  // namespace
}  // namespace Engine
