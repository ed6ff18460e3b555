// The sample's scripts run in-process on the recording backend, so that the sanitizer build also drives
// the whole path: script, event system, drag selection, scroll view, layout and drawing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/automation/AppRunner.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/samples/SampleScene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/NullBackend.h"

namespace Engine {
namespace {

struct ScriptCase {
    const char* script;
    int status;
    const char* logged;  // a fragment of the error for failing scripts
};

int RunScript(const std::string& script) {
    NullBackend backend({540.0f, 960.0f});
    Backend::SetCurrent(&backend);
    EventSystem::Get().Reset();
    int status = 0;
    {
        Scene scene;
        SampleScene::Build();
        AppOptions options;
        options.headless = true;
        options.fixedStepMs = 16.0;
        options.script = std::filesystem::path(TG_SCRIPTS_DIR) / script;
        AppRunner runner(options, backend, scene);
        status = runner.Run();
    }
    Backend::SetCurrent(nullptr);
    Clock::Get().SetReal();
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
            if (line.level == LogLevel::Error && c.status == 0) ADD_FAILURE() << c.script << ": " << line.text;
        }
        if (c.status != 0) {
            EXPECT_TRUE(capture.Contains(c.logged)) << c.script;
        }
    }
}

}  // namespace
}  // namespace Engine
