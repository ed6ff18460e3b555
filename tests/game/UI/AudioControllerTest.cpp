/*
 * Checks the sound-effect controller by comparing the clip ids logged by a recording backend with
 * those of the clips each test hands in. The fixture redirects the data path, reloads the settings
 * and makes a game manager, whose sound setting decides whether a request is heard. Each
 * controller is built inactive, filled in and then activated, after which the tests reach it
 * directly or through its static instance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/AudioClip.h"
#include "engine/platform/AudioSource.h"
#include "engine/platform/Settings.h"
#include "game/Flow/GameManager.h"
#include "game/UI/AudioController.h"
#include "tests/engine/platform/TempDir.h"
#include "tests/engine/ui/UiTestScene.h"

namespace WordGame::Scripts::UI {
namespace {

using Tollgrove::WordGame::GameManager;

/// A game manager (for the sound setting) and sound-effect players on the recording backend.
class AudioControllerTest : public ::testing::Test {
protected:
    // The old path is saved before it is replaced, and the reload comes after the change so that
    // the settings no longer reflect the previous directory. The manager is created last, with
    // those settings in place.
    AudioControllerTest() {
        previousDataPath = Engine::Application::PersistentDataPath();
        Engine::Application::SetPersistentDataPath(dir.Path());
        Engine::Settings::Reload();
        manager = Engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    }
    // The data path is static and outlives the test, so it is put back for whichever test runs
    // next. This body runs before the members are destroyed, so the temporary directory still
    // exists during the switch.
    ~AudioControllerTest() override {
        Engine::Application::SetPersistentDataPath(previousDataPath);
        Engine::Settings::Reload();
    }

    AudioController* MakeController(const std::string& name) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        // Kept inactive until the clips and the manager are assigned, so the controller does not
        // start up with empty fields.
        object->SetActive(false);
        object->AddComponent<Engine::AudioSource>();
        AudioController* controller = object->AddComponent<AudioController>();
        controller->click = Clip(name + ".click");
        controller->match = Clip(name + ".match");
        controller->win = Clip(name + ".win");
        controller->gameManager = manager;
        object->SetActive(true);
        return controller;
    }
    static std::shared_ptr<Engine::AudioClip> Clip(const std::string& name) {
        return Engine::AudioClip::FromSamples(std::vector<std::int16_t>(32, 50), 22050, 1, name);
    }
    /// The names of the clips played so far.
    std::vector<std::string> Played(const AudioController* controller) {
        std::vector<std::string> names;
        // Ids are turned back into names by asking each of the three clips for its id on this
        // backend. Play order and repeats are kept, but other clips, such as the ticks, are left
        // out.
        for (Engine::AudioClipId id : ui.backend.PlayedClips()) {
            for (const auto& clip : {controller->click, controller->match, controller->win}) {
                if (clip->ClipFor(ui.backend) == id) names.push_back(clip->Name());
            }
        }
        return names;
    }

    Engine::testing::TempDir dir;
    std::filesystem::path previousDataPath;
    Engine::Testing::UiTestScene ui;
    GameManager* manager = nullptr;
};

TEST_F(AudioControllerTest, PlaysEachClipAsAnOverlappingOneShotOnlyWhileSoundIsOn) {
    AudioController* audio = MakeController("Audio");
    ASSERT_EQ(AudioController::Instance(), audio);
    audio->PlayClickSfx();
    audio->PlayMatchSfx();
    audio->PlayWinSfx();
    audio->PlayWinSfx();
    EXPECT_EQ(Played(audio), (std::vector<std::string>{"Audio.click", "Audio.match", "Audio.win", "Audio.win"}))
        << "every request plays; none cuts off another";

    manager->SetSoundEnabled(false);
    audio->PlayClickSfx();
    audio->PlayMatchSfx();
    audio->PlayWinSfx();
    // Still the four from before: the three muted requests added nothing.
    EXPECT_EQ(ui.backend.PlayedClips().size(), 4u);
    manager->SetSoundEnabled(true);
    audio->PlayMatchSfx();
    EXPECT_EQ(Played(audio).back(), "Audio.match");
}

TEST_F(AudioControllerTest, ASecondControllerRemovesItsOwnObject) {
    AudioController* first = MakeController("First");
    AudioController* second = MakeController("Second");
    // A checked reference, because a raw pointer could not tell that the object is gone after the
    // frame.
    Engine::Ref<Engine::GameObject> secondObject = second->gameObject();
    ui.Frame();
    EXPECT_FALSE(secondObject) << "the second controller's object is gone";
    EXPECT_EQ(AudioController::Instance(), first);
    AudioController::Instance()->PlayClickSfx();
    EXPECT_EQ(Played(first), (std::vector<std::string>{"First.click"}));

    Engine::Destroy(first->gameObject());
    ui.Frame();
    EXPECT_EQ(AudioController::Instance(), nullptr);
    AudioController* next = MakeController("Next");
    EXPECT_EQ(AudioController::Instance(), next) << "a controller after the first is gone takes its place";
}

TEST_F(AudioControllerTest, ATickRisesWithTheChainUpToTheHighestAndStaysThere) {
    AudioController* audio = MakeController("Audio");
    for (int k = 0; k < AudioController::kTickCount; ++k)
        audio->ticks[static_cast<std::size_t>(k)] = Clip("tick" + std::to_string(k + 1));
    // Chain length and expected clip: 30 stays on the last tick and 0 is raised to the first.
    const std::pair<int, std::string> cases[] = {{1, "tick1"}, {2, "tick2"}, {8, "tick8"}, {30, "tick8"}, {0, "tick1"}};
    for (const auto& [length, clip] : cases) {
        const std::size_t before = ui.backend.PlayedClips().size();
        audio->PlayTickSfx(length);
        ASSERT_EQ(ui.backend.PlayedClips().size(), before + 1) << length;
        // Names count from 1 and the array from 0, so "tick8" is looked up at index 7.
        const auto& expected = audio->ticks[static_cast<std::size_t>(std::stoi(clip.substr(4)) - 1)];
        EXPECT_EQ(ui.backend.PlayedClips().back(), expected->ClipFor(ui.backend)) << length;
    }
    // Assigned before the sound goes off, so the silence below comes from the setting and not from
    // a missing clip.
    audio->notAWord = Clip("nope");
    audio->refused = Clip("refused");
    audio->pop = Clip("pop");
    manager->SetSoundEnabled(false);
    const std::size_t before = ui.backend.PlayedClips().size();
    audio->PlayTickSfx(3);
    audio->PlayNotAWordSfx();
    audio->PlayRefusedSfx();
    audio->PlayPopSfx();
    EXPECT_EQ(ui.backend.PlayedClips().size(), before) << "the sound setting gates every clip";
}

}  // namespace
}  // namespace WordGame::Scripts::UI
