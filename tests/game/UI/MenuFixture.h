#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/AudioClip.h"
#include "engine/platform/AudioSource.h"
#include "game/Flow/GameManager.h"
#include "game/Game/SaveData.h"
#include "game/Game/SaveFile.h"
#include "game/Game/Utilities.h"
#include "game/UI/AudioController.h"
#include "tests/game/UI/ScreenTestScene.h"

namespace Tollgrove::WordGame {

/// A bare text object under `parent`, for screens whose labels a test hands in.
inline Engine::Text* AddLabel(const std::string& name, Engine::Transform* parent) {
    return Engine::GameObject::CreateUI(name, parent)->AddComponent<Engine::Text>();
}

/// Screens over a game manager with a small catalogue: "Birds" (4 levels, shown as "Birds") and "Bees"
/// (2 levels), and two daily puzzles. `Save` writes the progress the manager reads when `Wake` makes
/// it; a sound-effect player with a one-sample click lets tests count clicks on the recording backend.
class MenuFixture : public ScreenTest {
protected:
    MenuFixture() {
        Engine::GameObject* audio = Engine::GameObject::Create("AudioController");
        audio->SetActive(false);
        audio->AddComponent<Engine::AudioSource>();
        controllerAudio = audio->AddComponent<::WordGame::Scripts::UI::AudioController>();
        controllerAudio->click = Engine::AudioClip::FromSamples({0, 0}, 8000, 1, "click");
        audio->SetActive(true);
    }

    void Save(const SaveData& data) {
        ASSERT_TRUE(static_cast<bool>(SaveFile::Write(GameManager::SaveDataPath(), data)));
    }
    static SaveData Completed(const std::set<std::string>& boardIds) {
        SaveData data;
        data.currentHints = 3;
        for (const std::string& id : boardIds) data.completedLevels[id] = true;
        return data;
    }

    GameManager* Wake() {
        Engine::GameObject* object = Engine::GameObject::Create("GameManager");
        object->SetActive(false);
        manager = object->AddComponent<GameManager>();
        manager->categoryInfos = {Category("Birds", "Birds", 4), Category("Bees", "Bees", 2)};
        manager->dailyPuzzles = {LevelInfo{{u"AB"}}, LevelInfo{{u"CD"}}};
        manager->dailyPuzzleIcon = "daily";
        manager->dailyPuzzleDisplayName = "Daily Puzzle";
        controllerAudio->gameManager = manager;
        object->SetActive(true);
        return manager;
    }

    /// The controller over `screens`, each handed the manager as the scene hands it.
    UIScreenController* StartController(const std::vector<UIScreen*>& screens) {
        for (UIScreen* screen : screens) screen->gameManager = manager;
        return ScreenTest::StartController(screens);
    }

    std::size_t Clicks() const { return ui.backend.PlayedClips().size(); }

    static std::shared_ptr<CategoryInfo> Category(const std::string& name, const std::string& display, int levels) {
        auto info = std::make_shared<CategoryInfo>();
        info->name = name;
        info->displayName = display;
        info->description = "3x3";
        info->icon = "animals";
        info->levelInfos.assign(static_cast<std::size_t>(levels), LevelInfo{{u"AB"}});
        return info;
    }

    GameManager* manager = nullptr;
    ::WordGame::Scripts::UI::AudioController* controllerAudio = nullptr;
};

}  // namespace Tollgrove::WordGame
