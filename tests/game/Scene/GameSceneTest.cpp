#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Settings.h"
#include "game/Scene/GameScene.h"
#include "tests/engine/platform/TempDir.h"
#include "tests/engine/ui/UiTestScene.h"

namespace Tollgrove::WordGame {
namespace {

// The real scene on the recording backend, with the packaged resources of the build.
class GameSceneTest : public ::testing::Test {
protected:
    GameSceneTest() {
        previousDataPath = Engine::Application::PersistentDataPath();
        previousResources = Engine::Resources::Root();
        Engine::Application::SetPersistentDataPath(dataDir.Path());
        Engine::Resources::SetRoot(std::filesystem::path(TG_BINARY_DIR) / "Resources");
        Engine::Settings::Reload();
    }
    ~GameSceneTest() override {
        Engine::Application::SetPersistentDataPath(previousDataPath);
        Engine::Resources::SetRoot(previousResources);
        Engine::Settings::Reload();
    }

    Engine::testing::TempDir dataDir;
    std::filesystem::path previousDataPath;
    std::filesystem::path previousResources;
    Engine::Testing::UiTestScene ui{{540.0f, 960.0f}};
};

// Scripts and bug reports address the screens and the controls a player uses by these paths.
TEST_F(GameSceneTest, EveryScreenAndControlHasItsName) {
    GameScene scene = GameScene::Build(SceneSettings{});
    ASSERT_NE(scene.manager, nullptr);
    const char* paths[] = {
        "Canvas/privacypolicy/AcceptButton", "Canvas/privacypolicy/PolicyLinkButton",
        "Canvas/main/ContinueButton/ContinueTopText", "Canvas/main/ContinueButton/ContinueBottomText",
        "Canvas/main/CategoriesButton", "Canvas/main/DailyPuzzleButton/DailyPuzzleTimeText",
        "Canvas/main/SettingsButton", "Canvas/main/ProgressRing/PercentText", "Canvas/main/FreeHintButton",
        "Canvas/main/ExitPopup/Card/QuitButton", "Canvas/main/ExitPopup/Card/CancelButton",
        "Canvas/categories/BackButton", "Canvas/category_levels/BackButton",
        "Canvas/game/TopBar/BackButton", "Canvas/game/TopBar/HintButton/HintButtonText",
        "Canvas/game/SelectedWord/RestartButton", "Canvas/game/TopBar/CategoryText", "Canvas/game/TopBar/LevelText",
        "Canvas/game/SelectedWord/SelectedWordText", "Canvas/game/Board/Grid",
        "Canvas/complete/Card/CategoryNameText", "Canvas/complete/Card/CategoryLevelText",
        "Canvas/complete/Card/PlusOneHint", "Canvas/settings/SoundButton/SoundToggle", "Canvas/settings/SoundButton",
        "Canvas/settings/HowToPlayButton", "Canvas/settings/RateUsButton", "Canvas/settings/ContactUsButton",
        "Canvas/settings/BackButton", "Canvas/onboarding/Page1", "Canvas/onboarding/Page2",
        "Canvas/onboarding/Page3", "Canvas/ad/AdCountdownText", "Canvas/ad/AdCloseButton",
    };
    for (const char* path : paths) EXPECT_NE(ui.scene.Find(path), nullptr) << path;
    // The pooled list items exist once the controller has initialised the lists.
    Engine::UiSystem::Layout(ui.scene);
    ui.Frame();
    for (const char* path : {"Canvas/categories/List/Viewport/Content/CategoryListItem[9]/CompletedImage",
                             "Canvas/category_levels/List/Viewport/Content/LevelListItem[9]/LockedImage"}) {
        EXPECT_NE(ui.scene.Find(path), nullptr) << path;
    }
    // Every screen sits directly under the root canvas, named by its id, and the controller knows it.
    for (const auto& screen : scene.controller->uiScreens) {
        ASSERT_NE(screen.Get(), nullptr);
        EXPECT_EQ(screen->gameObject()->Name(), screen->id);
        EXPECT_EQ(screen->transform()->Parent(), scene.canvas->transform());
    }
    EXPECT_EQ(scene.controller->uiScreens.size(), 8u);
    // The catalogue is loaded: eight categories and the daily puzzles after them.
    EXPECT_EQ(scene.manager->CategoryInfos().size(), 9u);
    EXPECT_EQ(scene.manager->CurrentHints(), 3);
}

}  // namespace
}  // namespace Tollgrove::WordGame
