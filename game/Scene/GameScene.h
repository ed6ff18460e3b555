#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/Flow/GameManager.h"
#include "game/Scene/GameScreenLayout.h"
#include "game/Scene/SceneSettings.h"
#include "game/UI/AudioController.h"
#include "game/UI/UIScreenController.h"
#include "game/UI/UIScreenGame.h"
#include "game/UI/UIScreenMain.h"

namespace Tollgrove::WordGame {

/// The game's one scene: every screen under the root canvas, named by its screen id
/// (Canvas/privacypolicy, Canvas/main, Canvas/categories, Canvas/category_levels, Canvas/game,
/// Canvas/settings, Canvas/onboarding, Canvas/complete, and the demo advertisement's Canvas/ad above
/// them all), the game manager with the catalogue, the screen controller, the camera, and every
/// button and toggle bound. Build it in the current scene; it wakes up when `Build` returns.
class GameScene {
public:
    Engine::Canvas* canvas = nullptr;
    GameManager* manager = nullptr;
    UIScreenController* controller = nullptr;
    ::WordGame::Scripts::UI::AudioController* audio = nullptr;
    UIScreenMain* mainScreen = nullptr;
    UIScreenGame* gameScreen = nullptr;
    GameScreenLayout* gameLayout = nullptr;

    static GameScene Build(const SceneSettings& settings);

private:
    void BuildScreens(Engine::GameObject* root, Engine::Transform* templates, const SceneSettings& settings);
    void BuildManager(Engine::GameObject* root);
    void HandManagerToViews();
};

}  // namespace Tollgrove::WordGame
