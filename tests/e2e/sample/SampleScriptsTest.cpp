// The sample's scripts run in-process on the recording backend, so that the sanitizer build also drives
// the whole path: script, event system, drag selection, scroll view, layout and drawing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/automation/AppRunner.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/samples/SampleScene.h"
#include "engine/ui/Image.h"
#include "engine/ui/NullBackend.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/FreshRun.h"

namespace Engine {
namespace {

// One script file with the exit status it should end in.
struct ScriptCase {
    const char* script;
    int status;
    const char* logged;  // a fragment of the error for failing scripts
};

// Runs one script from start to end in a scene of its own and returns the runner's status.
// Everything is built anew for each call, so the scripts in the table do not depend on their
// order.
int RunScript(const std::string& script) {
    Testing::FreshRun fresh;
    NullBackend backend({540.0f, 960.0f});
    Backend::SetCurrent(&backend);
    int status = 0;
    {
        // The inner block destroys the runner and the scene while the backend is still current;
        // clearing the backend first would leave their destructors without one.
        Scene scene;
        SampleScene::Build();
        AppOptions options;
        options.headless = true;
        // A fixed 16 ms per frame makes the scripts' timing independent of the machine's speed.
        options.fixedStepMs = 16.0;
        options.script = std::filesystem::path(TG_SCRIPTS_DIR) / script;
        AppRunner runner(options, backend, scene);
        status = runner.Run();
    }
    Backend::SetCurrent(nullptr);
    return status;
}

TEST(SampleScripts, RunToTheirExpectedEnd) {
    const ScriptCase cases[] = {
        {"drag.txt", 0, ""},
        {"controls.txt", 0, ""},
        {"fail.txt", AppRunner::kRunFailed, "fail.txt:4: expect-text Canvas/Column/Controls/ClickCount: expected"},
        {"bad_path.txt", AppRunner::kRunFailed, "bad_path.txt:3: no object at Canvas/Column/Grid/Tile[16]"},
    };
    for (const ScriptCase& c : cases) {
        LogCapture capture;
        EXPECT_EQ(RunScript(c.script), c.status) << c.script;
        for (const auto& line : capture.Lines()) {
            // A script meant to pass must also log no error, so an error that leaves the status at
            // 0 still fails the test.
            if (line.level == LogLevel::Error && c.status == 0) ADD_FAILURE() << c.script << ": " << line.text;
        }
        if (c.status != 0) {
            EXPECT_TRUE(capture.Contains(c.logged)) << c.script;
        }
    }
}

// Tiles are amber only while the drag that selected them lasts; the letters stay shown afterwards.
TEST(SampleScene, TilesAreAmberDuringTheDrag) {
    Testing::FreshRun fresh;
    NullBackend backend({540.0f, 960.0f});
    Backend::SetCurrent(&backend);
    {
        Scene scene;
        SampleScene::Build();
        // The tiles need a layout before their centres can be read from their world rectangles.
        UiSystem::Layout(scene);
        auto tile = [&](int i) {
            return scene.Find("Canvas/Column/Grid/Tile[" + std::to_string(i) + "]")->GetComponent<Image>();
        };
        auto centre = [&](int i) { return tile(i)->rectTransform()->WorldRect().center(); };
        // Read before the press, as the colour the tiles must return to.
        const Color cream = tile(0)->color();
        // Plays one frame by hand: a single event, a tick, then a layout, so that the next
        // position is read from an up-to-date scene.
        auto send = [&](InputType type, Vector2 at) {
            InputEvent e;
            e.type = type;
            e.position = at;
            UiSystem::ProcessInput(scene, {e});
            scene.Tick();
            UiSystem::Layout(scene);
        };
        send(InputType::PointerDown, centre(0));
        // Moves in quarters of the way, at 0.25, 0.5, 0.75 and 1.0, so the drag passes between the
        // tiles as a finger would and ends on the centre of tile 1.
        for (int k = 1; k <= 4; ++k) send(InputType::PointerMove, Vector2::Lerp(centre(0), centre(1), static_cast<float>(k) / 4.0f));
        EXPECT_EQ(tile(0)->color(), Color::Hex(0xFFB703));
        EXPECT_EQ(tile(1)->color(), Color::Hex(0xFFB703));
        // The neighbour the drag did not reach shows that the colour marks the selection and not
        // the whole grid.
        EXPECT_EQ(tile(2)->color(), cream);
        send(InputType::PointerUp, centre(1));
        EXPECT_EQ(tile(0)->color(), cream);
        EXPECT_EQ(tile(1)->color(), cream);
        EXPECT_EQ(scene.Find("Canvas/Column/Selection")->GetComponent<Text>()->text(), "WO");
    }
    Backend::SetCurrent(nullptr);
}

}  // namespace
}  // namespace Engine
