/*
 * Puts a screen controller through its start, slides, overlays, the back key and a change of
 * drawable size. A test stores the "privacy" answer first and then calls Build, because that
 * answer decides which screen the controller starts on. Show makes its target current at once,
 * unless it is an overlay, and moves the screens over the following ticks or places them directly.
 * The tests then look at x positions, at a world object that moves with its screen, and at the
 * journal, where screens record the calls they get in order.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "game/UI/UIScreenPrivacyPolicy.h"
#include "tests/game/UI/ScreenTestScene.h"

namespace Tollgrove::WordGame {
namespace {

using ::testing::ElementsAre;

class UIScreenControllerTest : public ScreenTest {
protected:
    // main, game, complete and a privacy screen, in that order.
    void Build() {
        mainScreen = AddScreen("main");
        game = AddScreen("game");
        complete = AddScreen("complete");
        privacy = AddScreen<UIScreenPrivacyPolicy>("privacypolicy");
        world = Engine::GameObject::Create("GameWorld");
        world->transform()->SetPosition({0.0f, 1.5f, 2.0f});
        // Attached before the controller starts, so that parking the game screen at the start also
        // moves this object out of view.
        game->worldObjects.emplace_back(world);
        StartController({mainScreen, game, complete, privacy});
    }

    JournalScreen* mainScreen = nullptr;
    JournalScreen* game = nullptr;
    JournalScreen* complete = nullptr;
    UIScreenPrivacyPolicy* privacy = nullptr;
    Engine::GameObject* world = nullptr;
};

struct StartCase {
    int stored;  // the "privacy" value; -1 for none
    const char* shown;
};

class UIScreenControllerStartTest : public UIScreenControllerTest,
                                    public ::testing::WithParamInterface<StartCase> {};

TEST_P(UIScreenControllerStartTest, ParksEveryScreenAndShowsPrivacyUntilAccepted) {
    const StartCase c = GetParam();
    if (c.stored >= 0) Engine::Settings::SetInt("privacy", c.stored);
    Build();
    EXPECT_EQ(controller->CurrentUIScreen()->id, c.shown);
    EXPECT_FALSE(controller->IsAnimating());
    for (UIScreen* screen : std::vector<UIScreen*>{mainScreen, game, complete, privacy}) {
        EXPECT_FLOAT_EQ(X(screen), screen->id == c.shown ? 0.0f : -kWidth) << screen->id;
    }
    // The game screen is parked in every start case, and its world object lies one camera width to
    // the left with it.
    EXPECT_FLOAT_EQ(world->transform()->Position().x, -kWorldWidth);
    std::vector<std::string> expected{"main:Initialize", "game:Initialize", "complete:Initialize"};
    // The privacy screen leaves no journal entries: neither its initialising nor its showing is
    // expected here.
    if (std::string(c.shown) == "main") expected.push_back("main:OnShowing");
    EXPECT_EQ(journal, expected);
}

// A stored 0 counts the same as no stored value: both start on the privacy screen.
INSTANTIATE_TEST_SUITE_P(PrivacyAnswer, UIScreenControllerStartTest,
                         ::testing::Values(StartCase{-1, "privacypolicy"}, StartCase{0, "privacypolicy"},
                                           StartCase{1, "main"}));

TEST_F(UIScreenControllerTest, SlidesComeFromTwoWidthsAndLeaveByOneWithTheWorldObjectsInStep) {
    Engine::Settings::SetInt("privacy", 1);
    Build();
    struct Case {
        bool fromLeft;
        float inStart;
        float outEnd;
    };
    // Forward from main to game, then back from game to main.
    const Case cases[] = {{false, 2.0f * kWidth, -kWidth}, {true, -2.0f * kWidth, kWidth}};
    // The second case starts from where the first ends: game is current then, so the ternary picks
    // main as the target.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fromLeft ? "back" : "forward");
        UIScreen* from = controller->CurrentUIScreen();
        UIScreen* to = from == mainScreen ? static_cast<UIScreen*>(game) : mainScreen;
        controller->Show(to->id, c.fromLeft, true, false, TweenStyle::EaseOut);
        EXPECT_TRUE(controller->IsAnimating());
        EXPECT_EQ(controller->CurrentUIScreen(), to);
        // No tick has run since Show, so the incoming screen must already be set to its starting
        // place, while the outgoing one has not moved yet. Two widths in against one width out
        // means that it travels twice as far in the same slide.
        EXPECT_FLOAT_EQ(X(to), c.inStart);
        EXPECT_FLOAT_EQ(X(from), 0.0f);
        for (int frame = 0; frame < 12; ++frame) {
            Frames(1);
            // The game's world object travels one camera width per screen width of its rectangle.
            EXPECT_NEAR(world->transform()->Position().x / kWorldWidth, X(game) / kWidth, 1e-4f);
        }
        EXPECT_FALSE(controller->IsAnimating());
        EXPECT_FLOAT_EQ(X(to), 0.0f);
        EXPECT_FLOAT_EQ(X(from), c.outEnd);
        EXPECT_FLOAT_EQ(world->transform()->Position().y, 1.5f);
        EXPECT_FLOAT_EQ(world->transform()->Position().z, 2.0f);
    }
}

TEST_F(UIScreenControllerTest, ShowDuringASlideIsDroppedAndOnlyTheFirstCallbackRuns) {
    Engine::Settings::SetInt("privacy", 1);
    Build();
    int first = 0;
    int second = 0;
    controller->Show("game", false, true, false, TweenStyle::EaseOut, [&] { ++first; });
    Frames(3);
    controller->Show("complete", false, true, false, TweenStyle::EaseOut, [&] { ++second; });
    // The first Show made game current when its slide began. The one for complete came in
    // mid-slide and is ignored, its callback included, not queued for later.
    EXPECT_EQ(controller->CurrentUIScreen(), game);
    FinishSlides();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_FLOAT_EQ(X(complete), -kWidth);
    // Once the slide is over, the next show goes through; one placed at once never calls back.
    controller->Show("main", true, false, false, TweenStyle::EaseOut, [&] { ++second; });
    FinishSlides();
    EXPECT_EQ(controller->CurrentUIScreen(), mainScreen);
    EXPECT_FLOAT_EQ(X(mainScreen), 0.0f);
    EXPECT_FLOAT_EQ(X(game), kWidth);
    EXPECT_EQ(second, 0);
}

TEST_F(UIScreenControllerTest, OverlayKeepsTheCurrentScreenForTheBackKeyAndRefreshesItWhenHidden) {
    Engine::Settings::SetInt("privacy", 1);
    Build();
    controller->Show("game", false, false, false, TweenStyle::EaseOut);
    // An overlay comes into view without becoming current, so game stays at x 0 and still gets the
    // back key.
    controller->Show("complete", {.overlay = true, .data = CompleteOverlayData{true}});
    ASSERT_TRUE(std::holds_alternative<CompleteOverlayData>(complete->lastData));
    EXPECT_TRUE(std::get<CompleteOverlayData>(complete->lastData).hintAwarded);
    FinishSlides();
    EXPECT_FLOAT_EQ(X(complete), 0.0f);
    EXPECT_FLOAT_EQ(X(game), 0.0f);
    journal.clear();
    PressBack();
    EXPECT_THAT(journal, ElementsAre("game:OnBackClicked"));

    journal.clear();
    int hidden = 0;
    controller->HideOverlay("complete", true, TweenStyle::EaseIn, [&] { ++hidden; });
    // Checked before a tick runs: the screen underneath hears of its showing when hiding starts,
    // not when the slide is over, and gets no data with it (std::monostate).
    EXPECT_THAT(journal, ElementsAre("game:OnShowing"));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(game->lastData));
    FinishSlides();
    EXPECT_EQ(hidden, 1);
    EXPECT_FLOAT_EQ(X(complete), kWidth);
    EXPECT_EQ(controller->CurrentUIScreen(), game);
}

TEST_F(UIScreenControllerTest, AnUnknownIdIsLoggedAndChangesNothing) {
    Engine::Settings::SetInt("privacy", 1);
    Build();
    Engine::LogCapture log;
    controller->Show("nowhere", false, true, false, TweenStyle::EaseOut);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "[UIScreenController] No UIScreen exists with the id nowhere"), 1);
    EXPECT_EQ(controller->CurrentUIScreen(), mainScreen);
    EXPECT_FALSE(controller->IsAnimating());
    journal.clear();
    // Unlike Show, HideOverlay with an unknown id still tells the current screen that it is
    // showing.
    controller->HideOverlay("nowhere", false, TweenStyle::EaseIn);
    EXPECT_THAT(journal, ElementsAre("main:OnShowing"));
}

// Showing the screen that is already current must not slide it out again behind its own slide-in.
TEST_F(UIScreenControllerTest, ShowingTheCurrentScreenLeavesItInView) {
    Engine::Settings::SetInt("privacy", 1);
    Build();
    for (bool animate : {false, true}) {
        controller->Show("main", false, animate, false, TweenStyle::EaseOut);
        FinishSlides();
        EXPECT_FLOAT_EQ(X(mainScreen), 0.0f) << animate;
        EXPECT_EQ(controller->CurrentUIScreen(), mainScreen);
    }
}

// Parked screens are switched off, and on again before they hear of their showing. A screen placed at
// once while it was still sliding out must stay where it was placed, and stay on.
TEST_F(UIScreenControllerTest, ParkedScreensAreOffAndAScreenPlacedAtOnceStaysPut) {
    Engine::Settings::SetInt("privacy", 1);
    Build();
    EXPECT_TRUE(mainScreen->gameObject()->ActiveSelf());
    EXPECT_FALSE(game->gameObject()->ActiveSelf());
    EXPECT_FALSE(complete->gameObject()->ActiveSelf());
    controller->Show("game", false, true, false, TweenStyle::EaseOut);
    EXPECT_TRUE(game->gameObject()->ActiveSelf());
    EXPECT_TRUE(mainScreen->gameObject()->ActiveSelf());  // still sliding out
    FinishSlides();
    EXPECT_FALSE(mainScreen->gameObject()->ActiveSelf());

    controller->Show("complete", false, false, true, TweenStyle::EaseOut);
    // This slide out is still running three frames later, when complete is placed at once. Left
    // alive, it would carry the screen one width away and switch it off, which the checks after
    // FinishSlides would catch.
    controller->HideOverlay("complete", true, TweenStyle::EaseIn);
    Frames(3);
    controller->ShowUIScreen(complete, false, false, TweenStyle::EaseOut);
    FinishSlides();
    EXPECT_FLOAT_EQ(X(complete), 0.0f);
    EXPECT_TRUE(complete->gameObject()->ActiveSelf());
}

TEST_F(UIScreenControllerTest, AResizeKeepsParkedAndSlidingScreensAWidthAway) {
    Engine::Settings::SetInt("privacy", 1);
    Build();
    controller->Show("game", false, true, false, TweenStyle::EaseOut);
    Frames(3);
    journal.clear();
    // The width changes three frames into the slide, so places worked out from the old width would
    // no longer match the new one. The resize is reported to game once, although two frames
    // follow.
    ui.backend.SetDrawableSize({1440.0f, 1920.0f});
    Frames(2);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "game:OnScreenResized"), 1);
    FinishSlides();
    const float wide = 1440.0f;
    EXPECT_FLOAT_EQ(X(game), 0.0f);
    EXPECT_FLOAT_EQ(X(mainScreen), -wide);
    EXPECT_FLOAT_EQ(X(complete), -wide);
    EXPECT_FLOAT_EQ(X(privacy), -wide);
    // Game has come to rest in view, so its world object belongs at the centre too.
    EXPECT_NEAR(world->transform()->Position().x, 0.0f, 1e-5f);
}

}  // namespace
}  // namespace Tollgrove::WordGame
