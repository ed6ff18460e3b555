/*
 * Drives the menu screens and their widgets through scene objects and checks what a player would
 * see: label text, active flags, positions and the current screen. The screen tests build each
 * screen with hand-made children, start the controller and then call the handlers that the buttons
 * use. The list tests read their cards back from the screens' object pools, and the daily puzzle
 * tests step a manual clock frame by frame. Where a test needs a save, it writes it before Wake(),
 * or calls LoadSave() after replacing it. Widget references are set before the first frame that
 * runs the widget.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/UI/CategoryListItem.h"
#include "game/UI/DailyPuzzleButton.h"
#include "game/UI/LevelListItem.h"
#include "game/Core/ObjectPool.h"
#include "game/UI/ProgressRing.h"
#include "game/UI/UIScreenCategories.h"
#include "game/UI/UIScreenCategoryLevels.h"
#include "game/UI/UIScreenMain.h"
#include "tests/game/UI/MenuFixture.h"

namespace Tollgrove::WordGame {
namespace {

using Engine::GameObject;
using Engine::Text;

// Each half starts at 180 degrees and turns to 0 over its own part of the range, the first up to
// 0.5 and the second from there to 1. At 0.125 the first half has made a quarter of its turn: 180
// - 0.25 * 180 = 135. One ring serves all cases, and 0.125 follows 1.0, so SetProgress must also
// restore angles and active flags left by a larger value.
TEST(ProgressRingTest, PercentAndHalfAngles) {
    struct Case {
        float percent;
        const char* text;
        float first;
        float second;
    };
    // The label shows whole percents, with exact halves going to the even neighbour: 12.5 becomes
    // 12% and 37.5 becomes 38%. The quarter points expect 89.99, not 90. Above 1 the angles stay
    // at 0 while the label goes on counting, so 1.5 reads 150%.
    const Case cases[] = {
        {0.0f, "0%", 180.0f, 180.0f},   {0.25f, "25%", 89.99f, 180.0f}, {0.5f, "50%", 0.0f, 180.0f},
        {0.75f, "75%", 0.0f, 89.99f},    {1.0f, "100%", 0.0f, 0.0f},    {0.125f, "12%", 135.0f, 180.0f},
        {0.375f, "38%", 45.0f, 180.0f}, {1.5f, "150%", 0.0f, 0.0f},
    };
    Engine::Scene scene;
    GameObject* object = GameObject::CreateUI("Ring");
    auto* ring = object->AddComponent<ProgressRing>();
    ring->firstHalf = GameObject::CreateUI("First", object->transform())->GetRectTransform();
    ring->secondHalf = GameObject::CreateUI("Second", object->transform())->GetRectTransform();
    // Starts with a tilt of its own, so the x check in the loop fails if SetProgress replaces the
    // whole rotation instead of z alone.
    ring->secondHalf->SetLocalEulerAngles({10.0f, 20.0f, 0.0f});
    ring->percentText = AddLabel("Percent", object->transform());
    for (const Case& c : cases) {
        ring->SetProgress(c.percent);
        EXPECT_EQ(ring->percentText->text(), c.text) << c.percent;
        EXPECT_FLOAT_EQ(ring->firstHalf->LocalEulerAngles().z, c.first) << c.percent;
        EXPECT_FLOAT_EQ(ring->secondHalf->LocalEulerAngles().z, c.second) << c.percent;
        EXPECT_FLOAT_EQ(ring->secondHalf->LocalEulerAngles().x, 10.0f);
        // A half turned wholly away is not drawn at all, not even its edge on the clip line.
        EXPECT_EQ(ring->firstHalf->gameObject()->ActiveSelf(), c.first < 180.0f) << c.percent;
        EXPECT_EQ(ring->secondHalf->gameObject()->ActiveSelf(), c.second < 180.0f) << c.percent;
    }
}

class MainScreenTest : public MenuFixture {
protected:
    // Wires only the parts of the main screen that these tests read. The ring gets a label but no
    // halves, so updating it has to work with both unset. main comes first in the controller's
    // list and is the screen in front after start-up, which lets the back key reach it without a
    // Show call.
    void Build() {
        Wake();
        main = AddScreen<UIScreenMain>("main");
        main->continueBtnTopText = AddLabel("Top", main->transform());
        main->continueBtnBottomText = AddLabel("Bottom", main->transform());
        GameObject* ringObject = GameObject::CreateUI("Ring", main->transform());
        auto* ring = ringObject->AddComponent<ProgressRing>();
        ring->percentText = AddLabel("Percent", ringObject->transform());
        main->progressRing = ring;
        main->exitPopup = GameObject::CreateUI("ExitPopup", main->transform());
        main->exitPopup->SetActive(false);
        Engine::Settings::SetInt("privacy", 1);
        StartController({main, AddScreen("categories"), AddScreen("settings")});
    }
    UIScreenMain* main = nullptr;
};

// The percentage is completed levels over the six in both categories: 1 of 6 gives 17%, 2 give 33%
// and 4 give 67%. Level indexes start at 0 but labels count from 1, so active index 1 in Bees
// reads BEES LEVEL 2.
TEST_F(MainScreenTest, ContinueButtonNamesTheLevelItWillStart) {
    struct Case {
        const char* label;
        std::set<std::string> completed;
        std::string active;
        int activeIndex;
        const char* top;
        const char* bottom;
        const char* percent;
    };
    const std::set<std::string> all{"Birds_0", "Birds_1", "Birds_2", "Birds_3", "Bees_0", "Bees_1"};
    // With no active level to resume, the button offers the first level not yet completed, in
    // catalogue order: after Birds_0 and Birds_1 that is BIRDS LEVEL 3. When nothing is left it
    // goes back to the very first level, and the top text stays PLAY.
    const Case cases[] = {
        {"fresh", {}, "", 0, "PLAY", "BIRDS LEVEL 1", "0%"},
        {"resumes the active level", {"Birds_0"}, "Bees", 1, "CONTINUE", "BEES LEVEL 2", "17%"},
        {"a daily puzzle is never offered", {"Birds_0", "Birds_1"}, "DailyPuzzle", 0, "PLAY", "BIRDS LEVEL 3", "33%"},
        {"nor a player's own board", {"Birds_0", "Birds_1"}, std::string(LevelFlow::yourBoardId), 0, "PLAY",
         "BIRDS LEVEL 3", "33%"},
        {"the first open level may be in a later category", {"Birds_0", "Birds_1", "Birds_2", "Birds_3"}, "", 0,
         "PLAY", "BEES LEVEL 1", "67%"},
        {"all done", all, "", 0, "PLAY", "BIRDS LEVEL 1", "100%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SaveData data = Completed(c.completed);
        data.activeCategory = c.active;
        data.activeLevelIndex = c.activeIndex;
        Save(data);
        // manager is still null on the first pass, where Build() wakes the game with the save just
        // written. Later passes keep the same screens and manager, so the new save has to be
        // loaded explicitly.
        if (manager == nullptr) {
            Build();
        } else {
            manager->LoadSave();
        }
        // Called directly, not through the controller, because the screen is already in front and
        // its labels have to be refreshed after the save changed.
        main->OnShowing({});
        EXPECT_EQ(main->continueBtnTopText->text(), c.top);
        EXPECT_EQ(main->continueBtnBottomText->text(), c.bottom);
        EXPECT_EQ(main->progressRing->percentText->text(), c.percent);
    }
}

// Closes the panel by two routes, the cancel button and a new showing of the screen. The second
// PressBack() is needed in between: without it the last check would pass on a panel that
// cancelling had already closed.
TEST_F(MainScreenTest, BackOpensTheExitPanelAndShowingClosesIt) {
    Build();
    PressBack();
    EXPECT_TRUE(main->exitPopup->ActiveSelf());
    main->OnExitCancelClicked();
    EXPECT_FALSE(main->exitPopup->ActiveSelf());
    PressBack();
    main->OnShowing({});
    EXPECT_FALSE(main->exitPopup->ActiveSelf());
}

// No frame runs between the click and the checks, so the position is where the slide begins: 2 *
// 1080 = 2160 pixels to the right. The new screen already counts as the current one then, before
// it has arrived.
TEST_F(MainScreenTest, ButtonsSlideForwardAndClick) {
    Build();
    main->OnSettingsButtonClicked();
    EXPECT_EQ(controller->CurrentUIScreen()->id, "settings");
    EXPECT_FLOAT_EQ(X(controller->CurrentUIScreen()), 2.0f * kWidth);
    EXPECT_EQ(Clicks(), 1u);
}

// Lists: the pooled items are real copies of a template, as in the scene.
class ListScreensTest : public MenuFixture {
protected:
    // Builds the screen around a hand-made card. The card's inactive parent keeps the template
    // itself out of the running scene without touching the card's own active flag. Its label and
    // image references point inside the card, so every pooled copy needs them re-pointed to its
    // own children; otherwise all rows would write to one label.
    UIScreenCategoryLevels* BuildLevels() {
        auto* screen = AddScreen<UIScreenCategoryLevels>("category_levels");
        screen->levelListContainer = GameObject::CreateUI("Content", screen->transform())->transform();
        GameObject* templates = GameObject::CreateUI("Templates");
        templates->SetActive(false);
        GameObject* card = GameObject::CreateUI("LevelListItem", templates->transform());
        card->AddComponent<Engine::Button>();
        auto* item = card->AddComponent<LevelListItem>();
        item->levelText = AddLabel("LevelText", card->transform());
        item->completedImage = GameObject::CreateUI("CompletedImage", card->transform());
        item->lockedImage = GameObject::CreateUI("LockedImage", card->transform());
        screen->levelListItemTemplate = item;
        return screen;
    }
    // Arranged like the level cards, with one difference: completedImage holds an Image component
    // here, while LevelListItem holds the plain object, so checks on it have to go through
    // gameObject().
    UIScreenCategories* BuildCategories() {
        auto* screen = AddScreen<UIScreenCategories>("categories");
        screen->categoriesListContainer = GameObject::CreateUI("Content", screen->transform())->transform();
        GameObject* templates = GameObject::CreateUI("Templates");
        templates->SetActive(false);
        GameObject* card = GameObject::CreateUI("CategoryListItem", templates->transform());
        card->AddComponent<Engine::Button>();
        auto* item = card->AddComponent<CategoryListItem>();
        item->categoryText = AddLabel("CategoryText", card->transform());
        item->infoText = AddLabel("InfoText", card->transform());
        item->completedImage = GameObject::CreateUI("CompletedImage", card->transform())->AddComponent<Engine::Image>();
        screen->categoryListItemTemplate = item;
        return screen;
    }
    // Returns the cards in use, in pool order, going by each object's own active flag. Counting
    // InstantiatedObjects() instead would include spares: after the four Birds levels, showing
    // Bees leaves at least four copies but only two active ones.
    template <class Item>
    static std::vector<Item*> ActiveItems(const ObjectPool& pool) {
        std::vector<Item*> items;
        for (const auto& object : pool.InstantiatedObjects()) {
            if (object->ActiveSelf()) items.push_back(object->GetComponent<Item>());
        }
        return items;
    }
};

TEST_F(ListScreensTest, LevelsUnlockOneAfterAnotherAndLockEverythingAfterTheFirstOpenOne) {
    Save(Completed({"Birds_0", "Birds_1", "Birds_3"}));
    Wake();
    Engine::Settings::SetInt("privacy", 1);
    UIScreenCategoryLevels* levels = BuildLevels();
    StartController({AddScreen("main"), levels, AddScreen("game")});
    // Without animation there is no slide to wait for, so the cards can be read at once, and the
    // IsAnimating() check further down speaks for the click alone.
    controller->Show("category_levels", {.animate = false, .data = CategoryLevelsData{"Birds"}});
    const std::vector<LevelListItem*> items = ActiveItems<LevelListItem>(*levels->levelItemObjectPool);
    using T = LevelListItem::Type;
    // Birds_2 is the first level not completed, so it is Normal. Birds_3 after it is Locked
    // although the save lists it as completed: position in the list outranks the level's own
    // record.
    const T expected[] = {T::Completed, T::Completed, T::Normal, T::Locked};
    // Stops the test on a wrong count, since the loop indexes expected by card and the click below
    // takes items[3].
    ASSERT_EQ(items.size(), 4u);
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i]->type, expected[i]);
        EXPECT_EQ(items[i]->levelText->text(), "BIRDS - LEVEL " + std::to_string(i + 1));
        EXPECT_EQ(items[i]->completedImage->ActiveSelf(), expected[i] == T::Completed);
        EXPECT_EQ(items[i]->lockedImage->ActiveSelf(), expected[i] == T::Locked);
    }
    // A locked level clicks and nothing else; the copy's own button reaches the copy.
    items[3]->gameObject()->GetComponent<Engine::Button>()->onClick.Invoke();
    EXPECT_EQ(Clicks(), 1u);
    EXPECT_EQ(controller->CurrentUIScreen(), levels);
    EXPECT_FALSE(controller->IsAnimating());

    // Shown again for a category with fewer levels, the spare copies stay in the pool, inactive; shown
    // without data (an overlay went away) it keeps its category.
    controller->Show("category_levels", {.animate = false, .data = CategoryLevelsData{"Bees"}});
    EXPECT_EQ(ActiveItems<LevelListItem>(*levels->levelItemObjectPool).size(), 2u);
    levels->OnShowing({});
    EXPECT_EQ(ActiveItems<LevelListItem>(*levels->levelItemObjectPool).size(), 2u);
    EXPECT_EQ(ActiveItems<LevelListItem>(*levels->levelItemObjectPool)[0]->categoryName, "Bees");
}

// Back from a level, the list is where the player left it; another category's list starts at its top.
TEST_F(ListScreensTest, ALevelListKeepsItsScrollForItsOwnCategoryOnly) {
    Wake();
    Engine::Settings::SetInt("privacy", 1);
    UIScreenCategoryLevels* levels = BuildLevels();
    StartController({AddScreen("main"), levels});
    Engine::RectTransform* content = levels->levelListContainer->gameObject()->GetRectTransform();
    struct Case {
        const char* category;
        float expectedY;
    };
    // Each pass first puts the list at 500, as if the player had scrolled there. The first Birds
    // drops to 0 because no category was shown before, the second keeps 500, and Bees goes to 0
    // because the category changed.
    for (const Case& c : {Case{"Birds", 0.0f}, Case{"Birds", 500.0f}, Case{"Bees", 0.0f}}) {
        content->SetAnchoredPosition({0.0f, 500.0f});
        levels->OnShowing(CategoryLevelsData{c.category});
        EXPECT_FLOAT_EQ(content->AnchoredPosition().y, c.expectedY) << c.category;
    }
}

TEST_F(ListScreensTest, CategoryCardsFollowTheCatalogueWithoutTheDailyPuzzle) {
    // One of four Birds levels and both Bees levels are done, which gives a card of each kind: 1/4
    // without the completed mark and 2/2 with it.
    Save(Completed({"Birds_0", "Bees_0", "Bees_1"}));
    Wake();
    Engine::Settings::SetInt("privacy", 1);
    UIScreenCategories* categories = BuildCategories();
    UIScreen* levels = AddScreen("category_levels");
    StartController({AddScreen("main"), categories, levels});
    controller->Show("categories", false, false, false, TweenStyle::EaseOut);
    const std::vector<CategoryListItem*> items = ActiveItems<CategoryListItem>(*categories->categoryItemObjectPool);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->categoryText->text(), "BIRDS");
    EXPECT_EQ(items[0]->infoText->text(), "SIZE: 3x3 - LEVELS: 1/4");
    EXPECT_FALSE(items[0]->completedImage->gameObject()->ActiveSelf());
    EXPECT_EQ(items[1]->infoText->text(), "SIZE: 3x3 - LEVELS: 2/2");
    EXPECT_TRUE(items[1]->completedImage->gameObject()->ActiveSelf());

    items[1]->gameObject()->GetComponent<Engine::Button>()->onClick.Invoke();
    EXPECT_EQ(controller->CurrentUIScreen(), levels);
    ASSERT_TRUE(levels->RectT() != nullptr);
    // The cast is valid because AddScreen without a type argument makes a JournalScreen. That
    // screen keeps the data from its last OnShowing, so this sees what the card passed on;
    // std::get throws if the data holds another type.
    EXPECT_EQ(std::get<CategoryLevelsData>(static_cast<JournalScreen*>(levels)->lastData).category, "Bees");
}

class DailyPuzzleButtonTest : public MenuFixture {};

TEST_F(DailyPuzzleButtonTest, CountsDownToTheLockTimeAndUnlocksWhenItPasses) {
    struct Case {
        Engine::LocalDateTime now;
        const char* shown;  // nullptr: unlocked
    };
    // The save file keeps the lock as a date: it always ends at a midnight.
    const Engine::LocalDateTime lock{2026, 3, 2, 0, 0, 0, 0};
    // The remaining time is cut to whole seconds, not rounded: half a second before midnight reads
    // 00:00:00 and is still locked. At 16:54:51 there are 7 hours, 5 minutes and 9 seconds left.
    // The lock ends at its exact moment, so midnight itself is already open.
    const Case cases[] = {
        {{2026, 3, 1, 23, 59, 1, 0}, "00:00:59"},
        {{2026, 3, 1, 16, 54, 51, 0}, "07:05:09"},
        {{2026, 3, 1, 23, 59, 59, 500}, "00:00:00"},
        {{2026, 3, 2, 0, 0, 0, 0}, nullptr},
        {{2026, 3, 2, 9, 30, 0, 0}, nullptr},
    };
    SaveData data = Completed({});
    data.nextDailyPuzzleAt = lock;
    Save(data);
    Wake();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now.ToString());
        // The frame below moves the clock on by its 16 ms step, so it starts 16 ms early and the
        // button sees exactly c.now. Started at c.now, the first case would have 58.984 seconds
        // left and show 00:00:58.
        Engine::Clock::Get().SetManual(16.0, c.now.AddMilliseconds(-16));
        GameObject* object = GameObject::CreateUI("DailyPuzzleButton", canvas->transform());
        auto* button = object->AddComponent<Engine::Button>();
        auto* daily = object->AddComponent<DailyPuzzleButton>();
        daily->gameManager = manager;
        daily->timeText = AddLabel("DailyPuzzleTimeText", object->transform());
        daily->streakText = AddLabel("StreakText", object->transform());
        ui.Frame();
        EXPECT_EQ(daily->Locked(), c.shown != nullptr);
        EXPECT_TRUE(button->Interactable()) << "locked, it still answers a tap";
        EXPECT_EQ(daily->timeText->gameObject()->ActiveSelf(), c.shown != nullptr);
        // The streak's row under the label is the count-down's while locked.
        EXPECT_EQ(daily->streakText->gameObject()->ActiveSelf(), c.shown == nullptr);
        if (c.shown != nullptr) {
            EXPECT_EQ(daily->timeText->text(), c.shown);
            // The button stays interactable while locked, so the faded look cannot come from the
            // disabled state. The normal colour itself has to be set to the disabled one.
            EXPECT_EQ(button->NormalColor(), button->DisabledColor()) << "and looks faded";
        } else {
            EXPECT_NE(button->NormalColor(), button->DisabledColor());
        }
        // Each case gets a new button, so nothing carries over from the moment tested before it.
        Engine::Destroy(object);
    }
}

// The clock moves 250 ms a frame from 23:59:58, so the eighth frame lands exactly on midnight and
// the twelfth is a second past it. streakText is left unset, which the button has to cope with.
TEST_F(DailyPuzzleButtonTest, BecomesPressableAsTheClockPassesMidnight) {
    const Engine::LocalDateTime beforeMidnight{2026, 3, 1, 23, 59, 58, 0};
    Engine::Clock::Get().SetManual(250.0, beforeMidnight);
    SaveData data = Completed({});
    data.nextDailyPuzzleAt = Engine::LocalDateTime{2026, 3, 2, 0, 0, 0, 0};
    Save(data);
    Wake();
    GameObject* object = GameObject::CreateUI("DailyPuzzleButton", canvas->transform());
    auto* button = object->AddComponent<Engine::Button>();
    auto* daily = object->AddComponent<DailyPuzzleButton>();
    daily->gameManager = manager;
    daily->timeText = AddLabel("DailyPuzzleTimeText", object->transform());
    std::vector<bool> interactable;
    for (int frame = 0; frame < 12; ++frame) {
        ui.Frame();
        interactable.push_back(!daily->Locked());
    }
    EXPECT_FALSE(interactable.front());
    EXPECT_TRUE(interactable.back());
    // Once open, it stays open: no flicker back.
    EXPECT_TRUE(std::is_sorted(interactable.begin(), interactable.end()));
    EXPECT_TRUE(button->Interactable());
}

// Frames are 500 ms apart. The first reaches 18:47:51.5, which leaves 05:12:08.5 and shows
// 05:12:08. Four frames after the tap, two seconds have gone and the message reads 05:12:06. Three
// more make it 3.5 seconds, past the end of the message.
TEST_F(DailyPuzzleButtonTest, ATapWhileLockedSaysHowLongIsLeftForAFewSeconds) {
    Engine::Clock::Get().SetManual(500.0, Engine::LocalDateTime{2026, 3, 1, 18, 47, 51, 0});
    SaveData data = Completed({});
    data.nextDailyPuzzleAt = Engine::LocalDateTime{2026, 3, 2, 0, 0, 0, 0};
    Save(data);
    Wake();
    GameObject* object = GameObject::CreateUI("DailyPuzzleButton", canvas->transform());
    auto* button = object->AddComponent<Engine::Button>();
    auto* daily = object->AddComponent<DailyPuzzleButton>();
    daily->gameManager = manager;
    daily->timeText = AddLabel("DailyPuzzleTimeText", object->transform());
    ui.Frame();
    EXPECT_EQ(daily->timeText->text(), "05:12:08");
    button->onClick.Invoke();
    EXPECT_EQ(daily->timeText->text(), "NEXT PUZZLE IN 05:12:08");
    for (int frame = 0; frame < 4; ++frame) ui.Frame();
    EXPECT_EQ(daily->timeText->text(), "NEXT PUZZLE IN 05:12:06") << "it counts on";
    for (int frame = 0; frame < 3; ++frame) ui.Frame();
    // rfind from position 0 can match only at the start, so this fails while the NEXT PUZZLE IN
    // prefix is still there. The last digit is left open.
    EXPECT_EQ(daily->timeText->text().rfind("05:12:0", 0), 0u) << "after three seconds the count-down stands alone";
    EXPECT_EQ(GameManager::Instance()->ActiveCategory(), "") << "and no puzzle started";
}

}  // namespace
}  // namespace Tollgrove::WordGame
