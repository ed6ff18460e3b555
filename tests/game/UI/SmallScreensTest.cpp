/*
 * Checks the settings, onboarding, game, completion and privacy screens by their visible effects:
 * label texts, active objects, opened links, click sounds, stored settings and the current screen.
 * Three of the fixtures have a Build that stores settings or a save first, then wakes the manager,
 * adds the screens with their parts and starts the controller; the order matters because the
 * manager reads stored state when it is created. The tests then call screen handlers directly or
 * go through the controller, and finish running slides before the next input, since input during a
 * slide can be ignored.
 */
#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/UI/PrivacyPolicyController.h"
#include "game/UI/UIScreenCompleteOverlay.h"
#include "game/UI/UIScreenGame.h"
#include "game/UI/UIScreenOnboarding.h"
#include "game/UI/UIScreenPrivacyPolicy.h"
#include "game/UI/UIScreenSettings.h"
#include "tests/game/UI/MenuFixture.h"

namespace Tollgrove::WordGame {
namespace {

using Engine::GameObject;
using Engine::Text;

class SettingsScreenTest : public MenuFixture {
protected:
    // A negative storedSound leaves the key absent, so the manager falls back to its default. The
    // settings go in before Wake, which creates the manager that reads them.
    void Build(int storedSound) {
        if (storedSound >= 0) Engine::Settings::SetInt("sound", storedSound);
        Engine::Settings::SetInt("privacy", 1);
        Wake();
        settings = AddScreen<UIScreenSettings>("settings");
        GameObject* toggleObject = GameObject::CreateUI("SoundToggle", settings->transform());
        auto* toggle = toggleObject->AddComponent<Engine::Toggle>();
        toggle->onValueChanged += [this](bool on) { settings->OnSoundToggleChanged(on); };
        settings->soundCheckbox = toggle;
        settings->contactUsUrl = "https://tollgrove.example/contact";
        settings->privacyPolicyUrl = "https://tollgrove.example/privacy";
        settings->gamePageUrl = "https://tollgrove.example/";
        settings->rateUsButton = GameObject::CreateUI("RateUsButton", settings->transform());
        StartController({AddScreen("main"), settings, AddScreen<UIScreenOnboarding>("onboarding")});
        controller->Show("settings", false, false, false, TweenStyle::EaseOut);
    }
    UIScreenSettings* settings = nullptr;
};

// Only a stored 1 or a missing key shows as on; 0 and also 2 show as off, so the value is compared
// with 1 rather than tested for being non-zero.
TEST_F(SettingsScreenTest, TheToggleShowsTheStoredSoundSetting) {
    struct Case {
        int stored;  // -1: absent
        bool on;
    };
    Build(-1);
    for (const Case& c : {Case{-1, true}, Case{1, true}, Case{0, false}, Case{2, false}}) {
        SCOPED_TRACE(c.stored);
        // Clears whatever an earlier pass stored, so the key exists afterwards just when this case
        // stores it.
        Engine::Settings::DeleteKey("sound");
        if (c.stored >= 0) Engine::Settings::SetInt("sound", c.stored);
        // The manager reads the setting when it is created.
        Engine::Destroy(manager->gameObject());
        ui.scene.FlushDestroyed();
        Wake();
        // The screen still refers to the destroyed manager, so it must be pointed at the new one
        // before OnShowing reads it.
        settings->gameManager = manager;
        settings->OnShowing({});
        EXPECT_EQ(settings->soundCheckbox->IsOn(), c.on);
        // Showing the value does not store it.
        EXPECT_EQ(Engine::Settings::HasKey("sound"), c.stored >= 0);
    }
}

// Switching sound on is acknowledged by a click; switching it off is silent. The setting survives.
TEST_F(SettingsScreenTest, TheSoundButtonFlipsTheSettingBeforeItClicks) {
    // The key starts out absent, which counts as on, so the first press switches off and the
    // second on.
    Build(-1);
    settings->OnSoundButtonClicked();
    EXPECT_FALSE(manager->SoundEnabled());
    // The fallback is the opposite of the expected value, here and below, so a key that was never
    // written fails the check.
    EXPECT_EQ(Engine::Settings::GetInt("sound", 1), 0);
    EXPECT_EQ(Clicks(), 0u);
    settings->OnSoundButtonClicked();
    EXPECT_TRUE(manager->SoundEnabled());
    EXPECT_EQ(Engine::Settings::GetInt("sound", 0), 1);
    // The click depends on the state after the flip: off after the first press gives none, on
    // after the second gives one. Clicking before flipping would sound on the first press instead.
    EXPECT_EQ(Clicks(), 1u);
    // Reads the settings back from storage, so the next check proves a saved value and not one
    // held in memory.
    Engine::Settings::Reload();
    EXPECT_EQ(Engine::Settings::GetInt("sound", 0), 1);
}

TEST_F(SettingsScreenTest, LinksAndScreens) {
    Build(-1);
    const std::size_t before = Engine::Application::OpenedLinks().size();
    settings->OnContactUsClicked();
    settings->OnPrivacyPolicyClicked();
    const auto& links = Engine::Application::OpenedLinks();
    ASSERT_EQ(links.size(), before + 2);
    EXPECT_EQ(links[before], "https://tollgrove.example/contact");
    EXPECT_EQ(links[before + 1], "https://tollgrove.example/privacy");
    settings->OnHowToPlayClicked();
    EXPECT_EQ(controller->CurrentUIScreen()->id, "onboarding");
    // Back is ignored while a screen slides, so each slide is finished before the next key press.
    FinishSlides();
    PressBack();  // the how-to-play screen shown from the settings goes back to them
    EXPECT_EQ(controller->CurrentUIScreen()->id, "settings");
    FinishSlides();
    PressBack();
    EXPECT_EQ(controller->CurrentUIScreen()->id, "main");
    // Read before the slide is finished, so this is where main starts: two widths to the left, the
    // side used when going back.
    EXPECT_FLOAT_EQ(X(controller->CurrentUIScreen()), -2.0f * kWidth);
}

// No store opens on a desktop or in a browser: RATE US opens the game's own page there, and without one
// it is not shown, so no tap on it does nothing.
TEST_F(SettingsScreenTest, RateUsOpensTheGamesPageWhereNoStoreOpensOrIsNotShown) {
    // States the condition the test rests on: with no store to open, the button has to fall back
    // on gamePageUrl.
    EXPECT_FALSE(Engine::Application::CanOpenURL("market://details?id=" + Engine::Application::Identifier()));
    struct Case {
        const char* page;
        bool shown;
    };
    Build(-1);
    for (const Case& c : {Case{"https://tollgrove.example/", true}, Case{"", false}, Case{"tollgrove.example", false}}) {
        SCOPED_TRACE(c.page);
        settings->gamePageUrl = c.page;
        settings->OnShowing({});
        EXPECT_EQ(settings->rateUsButton->ActiveSelf(), c.shown);
        const std::size_t before = Engine::Application::OpenedLinks().size();
        // Called even when the button is hidden: the handler itself must then open nothing, not
        // rely on the button being out of reach.
        settings->OnRateUsButtonClicked();
        const auto& links = Engine::Application::OpenedLinks();
        ASSERT_EQ(links.size(), before + (c.shown ? 1 : 0));
        if (c.shown) {
            EXPECT_EQ(links.back(), c.page);
        }
    }
}

class OnboardingTest : public MenuFixture {
protected:
    void Build() {
        Engine::Settings::SetInt("privacy", 1);
        Wake();
        onboarding = AddScreen<UIScreenOnboarding>("onboarding");
        for (const char* name : {"Page1", "Page2", "Page3"}) {
            Engine::RectTransform* rect = GameObject::CreateUI(name, onboarding->transform())->GetRectTransform();
            rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
            rect->SetSizeDelta({0.0f, 0.0f});
            // Starts off centre so that an x of 0 in the tests proves the screen placed the page.
            rect->SetAnchoredPosition({300.0f, 0.0f});
            auto* page = rect->gameObject()->AddComponent<UIScreen>();
            page->id = name;
            onboarding->instructions.emplace_back(page);
        }
        StartController({AddScreen("main"), AddScreen("settings"), onboarding});
    }
    // Ends the slide a tap starts, because a tap during a slide is ignored and the next one would
    // be lost.
    void Tap() {
        onboarding->OnPointerClick({});
        FinishSlides();
    }
    std::vector<bool> ActivePages() const {
        std::vector<bool> active;
        for (const auto& page : onboarding->instructions) active.push_back(page->gameObject()->ActiveSelf());
        return active;
    }
    UIScreenOnboarding* onboarding = nullptr;
};

TEST_F(OnboardingTest, ThreePagesTakeThreeTapsAndLeavingRunsTheGivenAction) {
    Build();
    int started = 0;
    controller->Show("onboarding", {.data = OnboardingData{[&] { ++started; }}});
    FinishSlides();
    EXPECT_THAT(ActivePages(), ::testing::ElementsAre(true, false, false));
    EXPECT_FLOAT_EQ(onboarding->instructions[0]->RectT()->AnchoredPosition().x, 0.0f);
    Tap();
    // The first page stays active when the second arrives; the tap adds a page without hiding the
    // one before.
    EXPECT_THAT(ActivePages(), ::testing::ElementsAre(true, true, false));
    EXPECT_FLOAT_EQ(onboarding->instructions[1]->RectT()->AnchoredPosition().x, 0.0f);
    Tap();
    // Two taps only reach the third page; the third tap leaves and runs the action.
    EXPECT_EQ(started, 0);
    Tap();
    EXPECT_EQ(started, 1);
    EXPECT_EQ(Clicks(), 3u);
}

TEST_F(OnboardingTest, BackLeavesAtOnceAndTapsDuringASlideAreIgnored) {
    Build();
    int started = 0;
    controller->Show("onboarding", {.data = OnboardingData{[&] { ++started; }}});
    // The screen is still sliding in: neither a tap nor the back key may run the level's start, whose
    // screen change would be dropped.
    onboarding->OnPointerClick({});
    PressBack();
    EXPECT_EQ(started, 0);
    EXPECT_EQ(onboarding->index, 0);
    FinishSlides();
    PressBack();
    EXPECT_EQ(started, 1);

    // Without an action it returns to the settings, from the left.
    controller->Show("onboarding", false, false, false, TweenStyle::EaseOut);
    Tap();
    Tap();
    Tap();
    EXPECT_EQ(controller->CurrentUIScreen()->id, "settings");
    EXPECT_EQ(started, 1);
}

class GameAndOverlayTest : public MenuFixture {
protected:
    // The save is written before Wake so that the manager loads it. The index counts from zero,
    // and the two hints are what the hint label first shows.
    void Build(const std::string& active, int index, const std::set<std::string>& completed = {}) {
        SaveData data = Completed(completed);
        data.activeCategory = active;
        data.activeLevelIndex = index;
        data.currentHints = 2;
        Save(data);
        Engine::Settings::SetInt("privacy", 1);
        Wake();
        game = AddScreen<UIScreenGame>("game");
        game->categoryText = AddLabel("CategoryText", game->transform());
        game->levelText = AddLabel("LevelText", game->transform());
        game->hintBtnText = AddLabel("HintButtonText", game->transform());
        overlay = AddScreen<UIScreenCompleteOverlay>("complete");
        overlay->categoryNameText = AddLabel("CategoryNameText", overlay->transform());
        overlay->categoryLevelText = AddLabel("CategoryLevelText", overlay->transform());
        overlay->plusOneHintText = GameObject::CreateUI("PlusOneHint", overlay->transform());
        levels = AddScreen("category_levels");
        mainScreen = AddScreen("main");
        StartController({mainScreen, levels, game, overlay});
        controller->Show("game", false, false, false, TweenStyle::EaseOut);
    }
    UIScreenGame* game = nullptr;
    UIScreenCompleteOverlay* overlay = nullptr;
    JournalScreen* levels = nullptr;
    JournalScreen* mainScreen = nullptr;
};

TEST_F(GameAndOverlayTest, ALevelShowsItsNumberFromOneAndBackGoesToItsLevelList) {
    Build("Bees", 0);
    EXPECT_EQ(game->categoryText->text(), "BEES");
    EXPECT_EQ(game->levelText->text(), "LEVEL 1");
    EXPECT_EQ(game->hintBtnText->text(), "HINT (2)");
    // Both values run on the same overlay without hiding it, so the second show must switch off
    // the hint line the first one switched on.
    for (bool earned : {true, false}) {
        controller->Show("complete", {.animate = false, .overlay = true, .data = CompleteOverlayData{earned}});
        EXPECT_EQ(overlay->categoryNameText->text(), "Bees");
        EXPECT_TRUE(overlay->categoryLevelText->gameObject()->ActiveSelf());
        EXPECT_EQ(overlay->categoryLevelText->text(), "Level 1");
        EXPECT_EQ(overlay->plusOneHintText->ActiveSelf(), earned);
    }
    manager->AddHint();
    Frames(1);
    EXPECT_EQ(game->hintBtnText->text(), "HINT (3)");
    PressBack();
    EXPECT_EQ(controller->CurrentUIScreen(), levels);
    // The level list receives the category's own spelling, not the upper-case label; std::get
    // throws if any other kind of data was passed.
    EXPECT_EQ(std::get<CategoryLevelsData>(levels->lastData).category, "Bees");
    EXPECT_FLOAT_EQ(X(levels), -2.0f * kWidth);
    EXPECT_EQ(Clicks(), 1u);
}

// The special line needs both the last level and every level done. With index 1 and just Bees_1
// done the card says Level 2; with both done but index 0 it says Level 1.
TEST_F(GameAndOverlayTest, TheCardOfTheLevelThatCompletesACategorySaysSo) {
    struct Case {
        const char* name;
        int index;
        std::vector<std::string> completed;
        const char* line;
        bool categoryComplete;
    };
    // In turn on one line: each case's look must replace the one before it.
    const Case cases[] = {
        {"the last level with the other done", 1, {"Bees_0", "Bees_1"}, "CATEGORY COMPLETE", true},
        {"the last level with the other not done", 1, {"Bees_1"}, "Level 2", false},
        {"the last level again with both done", 1, {"Bees_0", "Bees_1"}, "CATEGORY COMPLETE", true},
        {"a replay of the first in a done category", 0, {"Bees_0", "Bees_1"}, "Level 1", false},
    };
    Build("Bees", 0);
    overlay->levelTextColor = Engine::Color::Hex(0x101010);
    overlay->categoryCompleteColor = Engine::Color::Hex(0x20F020);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A reference into the live progress, so these edits are what the next Show reads;
        // clearing first drops the previous case's levels.
        SaveData& progress = manager->Flow().Progress();
        progress.activeLevelIndex = c.index;
        progress.completedLevels.clear();
        for (const std::string& id : c.completed) progress.completedLevels[id] = true;
        controller->Show("complete", {.animate = false, .overlay = true, .data = CompleteOverlayData{true}});
        EXPECT_EQ(overlay->categoryLevelText->text(), c.line);
        EXPECT_TRUE(overlay->categoryLevelText->color() ==
                    (c.categoryComplete ? overlay->categoryCompleteColor : overlay->levelTextColor));
        EXPECT_TRUE(overlay->plusOneHintText->ActiveSelf()) << "beside the earned hint";
        controller->HideOverlay("complete", false, TweenStyle::EaseIn, {});
        FinishSlides();
    }
}

TEST_F(GameAndOverlayTest, TheDailyPuzzleShowsItsRewardLineAndBackGoesToTheMainScreen) {
    // Index 1 would read LEVEL 2 in an ordinary category; the daily puzzle shows its reward
    // instead.
    Build("DailyPuzzle", 1);
    EXPECT_EQ(game->categoryText->text(), "DAILY PUZZLE");
    EXPECT_EQ(game->levelText->text(), "COMPLETE TO GAIN 1 HINT");
    controller->Show("complete", {.animate = false, .overlay = true, .data = CompleteOverlayData{true}});
    EXPECT_FALSE(overlay->categoryLevelText->gameObject()->ActiveSelf());
    game->BackClicked();
    EXPECT_EQ(controller->CurrentUIScreen(), mainScreen);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(mainScreen->lastData));
}

// Has no Build and stores no answer, because these tests are about what happens until one is
// stored.
class PrivacyTest : public MenuFixture {};

TEST_F(PrivacyTest, AcceptingStoresTheAnswerAndShowsTheMainScreen) {
    Wake();
    // Configured before it wakes, as the scene does.
    canvas->gameObject()->SetActive(false);
    auto* privacy = AddScreen<UIScreenPrivacyPolicy>("privacypolicy");
    privacy->privacyPolicyUrl = "https://tollgrove.example/privacy";
    privacy->privacyPolicyUrlClick = GameObject::CreateUI("PolicyLinkButton", privacy->transform())
                                         ->AddComponent<Engine::Button>();
    // The screen wakes here, with its address and link button already set. The invoke below goes
    // through the button's own event, so it proves the screen wired it.
    canvas->gameObject()->SetActive(true);
    UIScreen* mainScreen = AddScreen("main");
    StartController({mainScreen, privacy});
    EXPECT_EQ(controller->CurrentUIScreen(), privacy);
    privacy->privacyPolicyUrlClick->onClick.Invoke();
    EXPECT_EQ(Engine::Application::OpenedLinks().back(), "https://tollgrove.example/privacy");
    privacy->OnAcceptClicked();
    EXPECT_EQ(controller->CurrentUIScreen(), mainScreen);
    EXPECT_TRUE(privacy->Accepted());
    EXPECT_EQ(Engine::Settings::GetInt("privacy"), 1);
}

// The stand-alone panel: an empty address leaves it unwired, accept button included.
TEST_F(PrivacyTest, ThePanelRemovesItselfOnceAccepted) {
    using Quernfield_Asset::Script::PrivacyPolicy::PrivacyPolicyController;
    struct Case {
        const char* url;
        bool acceptWorks;
    };
    for (const Case& c : {Case{"https://tollgrove.example/privacy", true}, Case{"", false}}) {
        SCOPED_TRACE(c.url);
        // An answer left by the previous pass would make the next panel step aside at once.
        Engine::Settings::DeleteAll();
        GameObject* panel = GameObject::CreateUI("PrivacyPanel", canvas->transform());
        panel->SetActive(false);
        auto* accept = GameObject::CreateUI("Accept", panel->transform())->AddComponent<Engine::Button>();
        auto* link = GameObject::CreateUI("Link", panel->transform())->AddComponent<Engine::Button>();
        auto* component = panel->AddComponent<PrivacyPolicyController>();
        component->privacyPolicyUrl = c.url;
        component->privacyPolicyAccept = accept;
        component->privacyPolicyUrlClick = link;
        // The component wakes here, after its fields are set; the panel was made inactive for
        // that.
        panel->SetActive(true);
        accept->onClick.Invoke();
        EXPECT_EQ(panel->ActiveSelf(), !c.acceptWorks);
        EXPECT_EQ(Engine::Settings::HasKey("privacy"), c.acceptWorks);
        // Next start: already accepted, the panel steps aside at once.
        if (c.acceptWorks) {
            GameObject* again = GameObject::CreateUI("PrivacyPanel", canvas->transform());
            // This panel is active and has no address or buttons set, so the stored answer alone
            // must hide it.
            again->AddComponent<PrivacyPolicyController>();
            EXPECT_FALSE(again->ActiveSelf());
        }
    }
}

}  // namespace
}  // namespace Tollgrove::WordGame
