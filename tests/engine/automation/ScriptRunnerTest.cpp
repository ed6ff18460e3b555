/*
 * Drives parsed scripts through ScriptRunner frame by frame and checks the input events, statuses,
 * error texts and clock changes that come out. The fixture fills a scene with five boxes and runs
 * on a clock of 16 ms a frame. Play parses the text, then repeats BeginFrame, Step and Tick until
 * Step stops returning Running, and hands back the input of the frames before that. Tests that
 * must act between frames or break off early build their own runner and call Step themselves.
 */
#include <gtest/gtest.h>

#include "engine/automation/ScriptRunner.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/NullBackend.h"
#include "engine/ui/Text.h"
#include "tests/support/FreshRun.h"

namespace Engine {
namespace {

// Two boxes on a 1080 x 1920 screen; rectangles of roots are placed by their anchored position alone.
class ScriptRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each BeginFrame moves this clock on by 16 ms, so the frame counts and timeouts below
        // come out the same however fast the machine is.
        Clock::Get().SetManual(16.0, {2026, 1, 1, 9, 0, 0, 0});
        a_ = MakeBox("A", {200.0f, 300.0f});
        b_ = MakeBox("B", {500.0f, 900.0f});
        GameObject* label = MakeBox("Label", {100.0f, 100.0f});
        label->AddComponent<Text>()->SetText("HINT (3)");
        MakeBox("Hidden", {50.0f, 50.0f})->SetActive(false);
        // An x of 5000 lies far beyond the 1080 wide screen: Far is active and can be found, yet
        // the pointer cannot reach it.
        MakeBox("Far", {5000.0f, 50.0f});
    }

    // CreateUI is handed no scene, yet the scripts find the boxes through scene_, so the scene has
    // to exist before this is called. The returned pointer is for looking at the object, not for
    // deleting it.
    GameObject* MakeBox(const char* name, Vector2 at) {
        GameObject* o = GameObject::CreateUI(name);
        o->GetRectTransform()->SetAnchoredPosition(at);
        return o;
    }

    // Runs the script to its end (at most `limit` frames), collecting the input of every frame.
    ScriptRunner::Status Play(const char* text, std::vector<std::vector<InputEvent>>& frames, int limit = 100) {
        auto script = Script::Parse(text, "t.txt");
        EXPECT_TRUE(script) << script.error().message;
        // Kept in the fixture so that a test can read Error() after Play returns. The next Play
        // replaces the runner, and the old error text goes with it.
        runner_ = std::make_unique<ScriptRunner>(std::move(*script));
        for (int i = 0; i < limit; ++i) {
            Clock::Get().BeginFrame();
            std::vector<InputEvent> input;
            ScriptRunner::Status status = runner_->Step(scene_, backend_, input);
            // The step that ends the script leaves here, before its input is stored and before a
            // tick. So `frames` holds one entry for each step that returned Running, and a script
            // that ends in its first step adds none.
            if (status != ScriptRunner::Status::Running) return status;
            // Appends without clearing first: a caller that passes the same vector to a second
            // Play keeps the earlier frames in it.
            frames.push_back(std::move(input));
            scene_.Tick();
        }
        return ScriptRunner::Status::Running;
    }

    // Declared before the scene, so it is built first and destroyed last; runner_, declared last,
    // is gone before the scene is.
    Testing::FreshRun fresh_;
    Scene scene_;
    NullBackend backend_;
    GameObject* a_ = nullptr;
    GameObject* b_ = nullptr;
    std::unique_ptr<ScriptRunner> runner_;
};

TEST_F(ScriptRunnerTest, PressIsDownThenUpAtTheCentreInTwoFrames) {
    std::vector<std::vector<InputEvent>> frames;
    ASSERT_EQ(Play("press A\n", frames), ScriptRunner::Status::Finished) << runner_->Error();
    // The first step moves the pointer to A and presses, the second releases, and the third finds
    // nothing left and returns Finished without being recorded.
    ASSERT_EQ(frames.size(), 2u);
    ASSERT_EQ(frames[0].size(), 2u);
    EXPECT_EQ(frames[0][0].type, InputType::PointerMove);
    EXPECT_EQ(frames[0][1].type, InputType::PointerDown);
    EXPECT_EQ(frames[0][1].position, (Vector2{200.0f, 300.0f}));
    ASSERT_EQ(frames[1].size(), 1u);
    EXPECT_EQ(frames[1][0].type, InputType::PointerUp);
    EXPECT_EQ(frames[1][0].position, (Vector2{200.0f, 300.0f}));
}

TEST_F(ScriptRunnerTest, DragMovesInStepsThroughEveryCentre) {
    std::vector<std::vector<InputEvent>> frames;
    ASSERT_EQ(Play("drag A B A\n", frames), ScriptRunner::Status::Finished) << runner_->Error();
    const int moves = 2 * ScriptRunner::kMovesPerSegment;
    // One frame for the press, one for each move and one for the release.
    ASSERT_EQ(frames.size(), static_cast<std::size_t>(moves + 2));
    EXPECT_EQ(frames.front().back().type, InputType::PointerDown);
    EXPECT_EQ(frames.front().back().position, (Vector2{200.0f, 300.0f}));
    for (int i = 1; i <= moves; ++i) {
        ASSERT_EQ(frames[i].size(), 1u);
        EXPECT_EQ(frames[i][0].type, InputType::PointerMove);
    }
    EXPECT_EQ(frames[ScriptRunner::kMovesPerSegment][0].position, (Vector2{500.0f, 900.0f}));
    // From (200, 300) to (500, 900) is a distance of (300, 600); a sixth of it is (50, 100), so
    // the first move lands on (250, 400).
    EXPECT_NEAR(frames[1][0].position.x, 250.0f, 1e-3f);  // a sixth of the way
    EXPECT_NEAR(frames[1][0].position.y, 400.0f, 1e-3f);
    EXPECT_EQ(frames.back()[0].type, InputType::PointerUp);
    EXPECT_EQ(frames.back()[0].position, (Vector2{200.0f, 300.0f}));
}

TEST_F(ScriptRunnerTest, WaitAndFramesLetTimePass) {
    std::vector<std::vector<InputEvent>> frames;
    // 100 ms at 16 ms a frame is 7 frames; then 3 frames; the key takes one more.
    ASSERT_EQ(Play("wait 100\nframes 3\nkey back\n", frames), ScriptRunner::Status::Finished) << runner_->Error();
    ASSERT_EQ(frames.size(), 11u);
    // 100 / 16 is 6.25, and a wait never ends early, so it rounds up to 7 empty frames; `frames 3`
    // adds the other 3.
    for (std::size_t i = 0; i < 10; ++i) EXPECT_TRUE(frames[i].empty()) << i;
    ASSERT_EQ(frames[10].size(), 1u);
    EXPECT_EQ(frames[10][0].type, InputType::BackKey);
}

TEST_F(ScriptRunnerTest, ChecksPassWithoutUsingFrames) {
    std::vector<std::vector<InputEvent>> frames;
    // All four commands pass within the first step. The timeout of 0 does no harm, because the
    // label already shows the text when wait-text looks at it.
    EXPECT_EQ(Play("expect-text Label \"HINT (3)\"\nexpect-active A true\nexpect-active Hidden false\n"
                   "wait-text Label \"HINT (3)\" 0\n",
                   frames),
              ScriptRunner::Status::Finished)
        << runner_->Error();
    EXPECT_TRUE(frames.empty());
}

TEST_F(ScriptRunnerTest, WaitTextHoldsUntilTheTextAppears) {
    auto script = Script::Parse("wait-text Label \"DONE\" 1000\n", "t.txt");
    ASSERT_TRUE(script);
    ScriptRunner runner(std::move(*script));
    std::vector<InputEvent> input;
    // Five frames make 80 ms, well inside the timeout of 1000 ms, so the runner must neither
    // finish nor fail yet.
    for (int i = 0; i < 5; ++i) {
        Clock::Get().BeginFrame();
        EXPECT_EQ(runner.Step(scene_, backend_, input), ScriptRunner::Status::Running);
    }
    scene_.Find("Label")->GetComponent<Text>()->SetText("DONE");
    // Stepped without a new BeginFrame: the changed text alone ends the wait, not the passing of
    // time.
    EXPECT_EQ(runner.Step(scene_, backend_, input), ScriptRunner::Status::Finished) << runner.Error();
}

struct FailCase {
    const char* script;
    const char* error;
};

TEST_F(ScriptRunnerTest, FailuresNameTheLineAndWhatWasWrong) {
    const FailCase cases[] = {
        {"frames 1\npress Nope\n", "t.txt:2: no object at Nope"},
        {"press A/child\n", "t.txt:1: no object at A/child"},
        {"press Hidden\n", "t.txt:1: Hidden is not active"},
        {"drag A Far\n", "t.txt:1: Far is off the screen"},
        {"expect-text Label \"HINT (2)\"\n", "t.txt:1: expect-text Label: expected \"HINT (2)\", got \"HINT (3)\""},
        {"expect-text A \"x\"\n", "t.txt:1: A has no Text"},
        {"expect-active Hidden true\n", "t.txt:1: expect-active Hidden: expected true, got false (its own flag is off)"},
        {"expect-active A false\n", "t.txt:1: expect-active A: expected false, got true"},
        {"wait-text Label \"DONE\" 50\n", "t.txt:1: wait-text Label: still \"HINT (3)\" instead of \"DONE\" after 50 ms"},
        {"screenshot /proc/no/such/dir/a.png\n", "t.txt:1: screenshot: cannot write"},
        {"dump /proc/no/such/dir/a.json\n", "t.txt:1: dump: cannot write"},
        {"type \"cat\"\n", "t.txt:1: type: no text field has the focus"},
    };
    // Every case gets a new runner but shares one scene, so the scripts here must not change the
    // boxes. The longest wait, 50 ms, takes a few frames and stays far below Play's limit of 100.
    for (const FailCase& c : cases) {
        LogCapture capture;
        std::vector<std::vector<InputEvent>> frames;
        EXPECT_EQ(Play(c.script, frames), ScriptRunner::Status::Failed) << c.script;
        // rfind(x, 0) looks at position 0 alone, which makes it a test for a prefix. The table can
        // therefore leave out the end of a message, such as what follows "cannot write".
        EXPECT_EQ(runner_->Error().rfind(c.error, 0), 0u) << c.script << " -> " << runner_->Error();
    }
}

TEST_F(ScriptRunnerTest, AdvanceClockJumpsTheFixedClockWithoutFrames) {
    std::vector<std::vector<InputEvent>> frames;
    const LocalDateTime before = Clock::Get().LocalNow();
    ASSERT_EQ(Play("advance-clock 86400000\nexpect-active A true\n", frames), ScriptRunner::Status::Finished)
        << runner_->Error();
    EXPECT_TRUE(frames.empty());
    // 86400000 ms is 24 * 60 * 60 * 1000, one day. The 16 ms come from the BeginFrame that Play
    // calls before its first step; expect-active then passes in the same step.
    EXPECT_EQ(Clock::Get().LocalNow(), before.AddDays(1).AddMilliseconds(16));  // the one frame begun

    // Real time cannot be pushed forward by a script, so the same command has to fail once the
    // clock is no longer manual.
    Clock::Get().SetReal();
    LogCapture capture;
    EXPECT_EQ(Play("advance-clock 1000\n", frames), ScriptRunner::Status::Failed);
    EXPECT_EQ(runner_->Error(), "t.txt:1: advance-clock needs a fixed-step clock (--fixed-step)");
}

TEST_F(ScriptRunnerTest, StatsCountTheFramesSinceTheLastStats) {
    LogCapture capture;
    std::vector<std::vector<InputEvent>> frames;
    ASSERT_EQ(Play("frames 5\nstats first\nframes 2\nstats\n", frames), ScriptRunner::Status::Finished)
        << runner_->Error();
    ASSERT_EQ(capture.Lines().size(), 2u);
    EXPECT_EQ(capture.Lines()[0].text.rfind("[Script] stats first: 5 frames, frame time median ", 0), 0u)
        << capture.Lines()[0].text;
    // 2 and not 7: each stats command starts the count again.
    EXPECT_EQ(capture.Lines()[1].text.rfind("[Script] stats: 2 frames, frame time median ", 0), 0u)
        << capture.Lines()[1].text;
}

TEST_F(ScriptRunnerTest, InterruptFailsAtTheCommandReached) {
    auto script = Script::Parse("frames 1\nframes 100\n", "t.txt");
    ASSERT_TRUE(script);
    ScriptRunner runner(std::move(*script));
    std::vector<InputEvent> input;
    for (int i = 0; i < 4; ++i) runner.Step(scene_, backend_, input);
    runner.Interrupt("--frames 4");
    EXPECT_EQ(runner.GetStatus(), ScriptRunner::Status::Failed);
    EXPECT_EQ(runner.Error(), "t.txt:2: the run ended before this command finished (--frames 4)");
}

}  // namespace
}  // namespace Engine
