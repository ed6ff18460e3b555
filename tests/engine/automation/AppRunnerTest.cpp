#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/automation/AppRunner.h"
#include "engine/automation/Program.h"
#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/FrameRequest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/NullBackend.h"
#include "engine/ui/Text.h"
#include "tests/support/FreshRun.h"

namespace Engine {
namespace {

// Counts its updates and quits the application at a given frame.
class QuitAt : public Component {
public:
    TG_COMPONENT(QuitAt)
    explicit QuitAt(int frame) : frame_(frame) {}
    int updates = 0;

protected:
    void Update() override {
        if (++updates == frame_) Application::Quit();
    }

private:
    int frame_;
};

class AppRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        options_.headless = true;
        options_.fixedStepMs = 16.0;
        // The process id too: two test programs (two build trees) may run the same test at once.
        dir_ = std::filesystem::temp_directory_path() /
               ("tg_apprunner_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        Application::ClearQuitRequest();
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path WriteScript(const char* text) {
        std::filesystem::path file = dir_ / "script.txt";
        std::ofstream(file) << text;
        return file;
    }
    int Run() {
        AppRunner runner(options_, backend_, scene_);
        return runner.Run();
    }

    Testing::FreshRun fresh_;
    AppOptions options_;
    NullBackend backend_{{540.0f, 960.0f}};
    Scene scene_;
    std::filesystem::path dir_;
};

TEST_F(AppRunnerTest, StopsAfterTheGivenFramesOnAFixedClock) {
    options_.frames = 5;
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(backend_.FrameCount(), 5);
    // Fixed-step runs start from the same local time, so daily timers and dates repeat.
    EXPECT_EQ(Clock::Get().LocalNow(), AppRunner::kFixedStart.AddMilliseconds(5 * 16));
}

TEST_F(AppRunnerTest, ApplicationQuitAndTheWindowClosingEndTheRun) {
    QuitAt* quitter = GameObject::Create("Quitter")->AddComponent<QuitAt>(3);
    options_.frames = 100;
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(quitter->updates, 3);
    EXPECT_EQ(backend_.FrameCount(), 3);

    InputEvent close;
    close.type = InputType::Quit;
    backend_.QueueInput(close);
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(backend_.FrameCount(), 3);  // nothing more was presented
}

TEST_F(AppRunnerTest, ScriptStatusBecomesTheExitStatus) {
    struct Case {
        const char* script;
        int frames;
        int status;
        const char* logged;
    };
    const Case cases[] = {
        {"frames 2\n", 0, 0, ""},
        {"frames 1\nexpect-active Nothing true\n", 0, AppRunner::kRunFailed, "script.txt:2: no object at Nothing"},
        {"frames 50\n", 10, AppRunner::kRunFailed, "script.txt:1: the run ended before this command finished (--frames 10)"},
        {"wait\n", 0, AppRunner::kRunFailed, "script.txt:1: wrong number of arguments"},
    };
    for (const Case& c : cases) {
        LogCapture capture;
        options_.script = WriteScript(c.script);
        options_.frames = c.frames;
        EXPECT_EQ(Run(), c.status) << c.script;
        if (c.status != 0) {
            EXPECT_TRUE(capture.Contains(c.logged)) << c.script;
        }
    }
    LogCapture capture;
    options_.script = dir_ / "missing.txt";
    EXPECT_EQ(Run(), AppRunner::kRunFailed);
    EXPECT_TRUE(capture.Contains("missing.txt: cannot read the script"));
}

TEST_F(AppRunnerTest, StepDrivesTheSameRunFromOutside) {
    // A host that owns the loop steps frame by frame; the run ends as `Run` would end it.
    options_.script = WriteScript("frames 3\nexpect-active Nothing true\n");
    AppRunner runner(options_, backend_, scene_);
    int steps = 0;
    while (runner.Step()) ++steps;
    EXPECT_EQ(steps, 4);  // the first frame, then the script's three
    EXPECT_FALSE(runner.Step());
    EXPECT_FALSE(runner.Finished());
    EXPECT_EQ(runner.Finish(), AppRunner::kRunFailed);
    EXPECT_EQ(runner.Finish(), AppRunner::kRunFailed);
    EXPECT_EQ(backend_.FrameCount(), 4);

    AppOptions missing;
    missing.script = dir_ / "missing.txt";
    AppRunner unreadable(missing, backend_, scene_);
    EXPECT_FALSE(unreadable.Begin());
    EXPECT_FALSE(unreadable.Step());
    EXPECT_EQ(unreadable.Finish(), AppRunner::kRunFailed);
}

// Records, on destruction, whether the backend it was built with was still the current one.
class BackendWatch : public Component {
public:
    TG_COMPONENT(BackendWatch)
    explicit BackendWatch(bool* sawBackend) : sawBackend_(sawBackend) {}
    ~BackendWatch() override { *sawBackend_ = Backend::Current() != nullptr; }

private:
    bool* sawBackend_;
};

TEST_F(AppRunnerTest, ProgramBuildsItsSceneOnTheBackendAndTearsItDownFirst) {
    bool sawBackend = false;
    Backend* during = nullptr;
    {
        options_.frames = 2;
        Program program(options_, backend_, [&] {
            during = Backend::Current();
            GameObject::Create("Watch")->AddComponent<BackendWatch>(&sawBackend);
        });
        EXPECT_NE(program.GetScene().Find("Watch"), nullptr);
        EXPECT_TRUE(program.Step());
        EXPECT_FALSE(program.Step());
        EXPECT_EQ(program.Finish(), 0);
    }
    EXPECT_EQ(during, &backend_);
    EXPECT_TRUE(sawBackend);
    EXPECT_EQ(Backend::Current(), nullptr);
    EXPECT_EQ(RunProgram(options_, backend_, [] {}), 0);
    EXPECT_EQ(backend_.FrameCount(), 4);
}

TEST_F(AppRunnerTest, WithARealClockOnlyFramesThatChangeSomethingArePresented) {
    options_.headless = false;  // a window with a real clock
    options_.fixedStepMs = 0.0;
    GameObject* box = GameObject::CreateUI("Box");
    Image* image = box->AddComponent<Image>();
    Text* label = GameObject::CreateUI("Label")->AddComponent<Text>();
    GameObject* spare = GameObject::CreateUI("Spare");
    AppRunner runner(options_, backend_, scene_);
    ASSERT_TRUE(runner.Step());
    ASSERT_EQ(backend_.FrameCount(), 1);  // the first frame is always drawn

    InputEvent resize;
    resize.type = InputType::Resize;
    InputEvent move;
    move.position = {5.0f, 5.0f};
    struct Case {
        const char* change;
        std::function<void()> apply;
        bool presents;
    };
    const Case cases[] = {
        {"nothing", [] {}, false},
        {"a colour", [&] { image->SetColor(Color::Hex(0x336699)); }, true},
        {"the same colour again", [&] { image->SetColor(Color::Hex(0x336699)); }, false},
        {"a position", [&] { box->GetRectTransform()->SetAnchoredPosition({10.0f, 0.0f}); }, true},
        {"the same position again", [&] { box->GetRectTransform()->SetAnchoredPosition({10.0f, 0.0f}); }, false},
        {"a text", [&] { label->SetText("HELLO"); }, true},
        {"the same text again", [&] { label->SetText("HELLO"); }, false},
        {"an object hidden", [&] { box->SetActive(false); }, true},
        {"a component disabled", [&] { label->SetEnabled(false); }, true},
        {"an object destroyed", [&] { Destroy(spare); }, true},
        {"a pointer move that changes nothing", [&] { backend_.QueueInput(move); }, false},
        {"a resize", [&] { backend_.QueueInput(resize); }, true},
    };
    for (const Case& c : cases) {
        const int before = backend_.FrameCount();
        c.apply();
        ASSERT_TRUE(runner.Step()) << c.change;
        EXPECT_EQ(backend_.FrameCount() - before, c.presents ? 1 : 0) << c.change;
    }
    EXPECT_EQ(runner.FramesRun(), 1 + static_cast<int>(std::size(cases)));
}

// Starts a timer in its first frame, asks for animation in frames 10 to 14 and quits at frame 30.
class IdleProbe : public Component {
public:
    TG_COMPONENT(IdleProbe)
    int frames = 0;

protected:
    void Update() override {
        ++frames;
        if (frames == 1) StartTimer(0.05, [] {});
        if (frames >= 10 && frames <= 14) FrameRequest::Animate();
        if (frames == 30) Application::Quit();
    }
};

TEST_F(AppRunnerTest, AnIdleWindowSleepsUntilInputATimerOrTheScriptsWaitEnds) {
    options_.headless = false;
    options_.fixedStepMs = 0.0;
    GameObject::Create("Probe")->AddComponent<IdleProbe>();
    EXPECT_EQ(Run(), 0);
    // After the first frame (drawn) and the animating ones the loop is paced; after all the others it
    // sleeps in the backend (whose waits return at once): never past the timer while it is pending, and
    // no longer than the idle cap once it has fired. When the timer fires depends on how fast the
    // machine runs the unpaced frames, so only the order of the two kinds of wait is fixed.
    const std::vector<double>& waits = backend_.Waits();
    ASSERT_EQ(waits.size(), 8u + 15u);
    std::size_t firstIdle = 0;
    while (firstIdle < waits.size() && waits[firstIdle] < 100.0) ++firstIdle;
    ASSERT_LE(firstIdle, 8u);
    for (std::size_t i = 0; i < waits.size(); ++i) {
        if (i < firstIdle) {
            EXPECT_GE(waits[i], 0.0) << i;
            EXPECT_LE(waits[i], 50.0) << i;
        } else {
            EXPECT_EQ(waits[i], 100.0) << i;
        }
    }
    EXPECT_EQ(backend_.FrameCount(), 1);

    // A script's real-time wait bounds the sleep too; its frame counts and input do not sleep at all.
    NullBackend scripted({540.0f, 960.0f});
    Scene scene;
    options_.script = WriteScript("wait 30\nframes 3\n");
    AppRunner runner(options_, scripted, scene);
    EXPECT_EQ(runner.Run(), 0);
    ASSERT_FALSE(scripted.Waits().empty());
    for (double wait : scripted.Waits()) EXPECT_LE(wait, 30.0);
}

TEST_F(AppRunnerTest, ScreenshotOptionWritesTheLastFrame) {
    // Headless without a script or a frame count: one frame, then the picture of it.
    options_.screenshot = dir_ / "out" / "last.png";
    EXPECT_EQ(Run(), 0);
    std::ifstream in(options_.screenshot, std::ios::binary);
    char signature[8] = {};
    in.read(signature, 8);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    // A frame of flat colour deflates to a small part of its 540 x 960 x 4 raw bytes.
    EXPECT_LT(std::filesystem::file_size(options_.screenshot), 540u * 960u * 4u / 100u);
    EXPECT_EQ(backend_.FrameCount(), 1);
}

}  // namespace
}  // namespace Engine
