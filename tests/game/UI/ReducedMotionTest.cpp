#include <string>

#include "engine/platform/Settings.h"
#include "engine/ui/Toggle.h"
#include "game/UI/ReducedMotion.h"
#include "game/UI/Tween.h"
#include "game/UI/UIScreenSettings.h"
#include "tests/game/UI/ScreenTestScene.h"

namespace Tollgrove::WordGame {
namespace {

using ReducedMotionTest = ScreenTest;

// The player's stored choice wins; until there is one, the system's preference stands.
TEST_F(ReducedMotionTest, StoredChoiceElseTheSystemsPreference) {
    struct Case {
        const char* stored;  // nullptr: no key; "text": a string under the key
        bool system;
        bool wanted;
    };
    const Case cases[] = {
        {nullptr, false, false}, {nullptr, true, true}, {"1", false, true},    {"1", true, true},
        {"0", true, false},      {"0", false, false},   {"text", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.stored ? c.stored : "none") << " system " << c.system);
        Engine::Settings::DeleteKey(ReducedMotion::kStorageKey);
        if (c.stored != nullptr && std::string(c.stored) == "text") {
            Engine::Settings::SetString(ReducedMotion::kStorageKey, "yes");
        } else if (c.stored != nullptr) {
            Engine::Settings::SetInt(ReducedMotion::kStorageKey, std::stoi(c.stored));
        }
        ui.backend.SetPrefersReducedMotion(c.system);
        Tween::SetReducedMotion(!c.wanted);
        ReducedMotion::Apply();
        EXPECT_EQ(Tween::ReducedMotion(), c.wanted);
    }
}

// The settings row flips the toggle, which stores the choice and puts it in force; the screen comes up
// again showing it, also after the settings were read back from the file.
TEST_F(ReducedMotionTest, TheSettingsRowStoresAndAppliesTheChoice) {
    ui.backend.SetPrefersReducedMotion(true);
    auto* settings = AddScreen<UIScreenSettings>("settings");
    auto* toggle = Engine::GameObject::CreateUI("ReducedMotionToggle", settings->transform())
                       ->AddComponent<Engine::Toggle>();
    toggle->onValueChanged += [settings](bool on) { settings->OnReducedMotionToggleChanged(on); };
    settings->reducedMotionToggle = toggle;
    StartController({AddScreen("main"), settings});
    EXPECT_TRUE(Tween::ReducedMotion()) << "the system's preference, read at start-up";
    controller->Show("settings", false, false, false, TweenStyle::EaseOut);
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_FALSE(Engine::Settings::HasKey(ReducedMotion::kStorageKey)) << "showing it is not a choice";

    settings->OnReducedMotionButtonClicked();
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_FALSE(Tween::ReducedMotion());
    Engine::Settings::Reload();
    EXPECT_EQ(Engine::Settings::GetInt(ReducedMotion::kStorageKey, -1), 0);

    toggle->SetIsOnWithoutNotify(true);
    settings->OnShowing({});
    EXPECT_FALSE(toggle->IsOn());
}

}  // namespace
}  // namespace Tollgrove::WordGame
