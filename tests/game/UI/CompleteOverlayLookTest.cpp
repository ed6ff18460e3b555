/*
 * Checks the look of the completion overlay in motion and at rest: the dim fades with the slide
 * while staying in place, and the card's height follows its last line. Setup wakes the manager,
 * builds the overlay on the canvas and shows the game screen; the tests then show and hide the
 * overlay through the controller and read colours and sizes between frames.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <vector>

#include "engine/ui/Image.h"
#include "game/Scene/OverlayBuilder.h"
#include "game/UI/OverlayDim.h"
#include "game/UI/UIScreenCompleteOverlay.h"
#include "tests/game/UI/MenuFixture.h"

namespace Tollgrove::WordGame {
namespace {

// The overlay as the game builds it, over a plain game screen.
class CompleteOverlayLookTest : public MenuFixture {
protected:
    void SetUp() override {
        // Must come first: starting the controller hands this manager to every screen.
        Wake();
        game = AddScreen("game");
        overlay = OverlayBuilder::Build(canvas->gameObject());
        // The builder returns only the overlay, so the dim is looked up by name among the canvas's
        // direct children once the build is done.
        for (int i = 0; i < canvas->transform()->ChildCount(); ++i) {
            Engine::GameObject* child = canvas->transform()->GetChild(i)->gameObject();
            if (child->Name() == "CompleteDim") dimObject = child;
        }
        dim = dimObject->GetComponent<Engine::Image>();
        StartController({AddScreen("main"), game, overlay});
        controller->Show("game", false, false, false, TweenStyle::EaseOut);
        Frames(1);
    }
    // A disabled image paints nothing, so it counts as fully clear whatever its colour.
    float DimAlpha() const { return dim->Enabled() ? dim->color().a : 0.0f; }

    JournalScreen* game = nullptr;
    UIScreenCompleteOverlay* overlay = nullptr;
    Engine::GameObject* dimObject = nullptr;
    Engine::Image* dim = nullptr;
};

TEST_F(CompleteOverlayLookTest, TheDimCoversTheWholeScreenAndDarkensAsTheCardSlidesInAndOut) {
    EXPECT_EQ(DimAlpha(), 0.0f);
    controller->Show("complete", {.overlay = true, .data = CompleteOverlayData{false}});
    std::vector<float> in;
    // Counts 16 ms a frame plus three spare, so the last sample falls after the slide: 320 ms
    // would give 23 samples.
    for (int i = 0; i < static_cast<int>(kSlideMs / 16.0f) + 3; ++i) {
        Frames(1);
        in.push_back(DimAlpha());
        // The dim never travels: the card does.
        EXPECT_EQ(dimObject->GetRectTransform()->AnchoredPosition().x, 0.0f);
        EXPECT_EQ(dimObject->GetRectTransform()->Size().x, kWidth);
    }
    EXPECT_TRUE(std::is_sorted(in.begin(), in.end())) << "the dim only deepens while the card comes in";
    EXPECT_LT(in.front(), 0.45f);
    EXPECT_FLOAT_EQ(in.back(), 0.45f);
    EXPECT_FALSE(dim->RaycastTarget()) << "the overlay takes the taps, not its backdrop";

    controller->HideOverlay("complete", false, TweenStyle::EaseIn, {});
    // About half the slide's frames, to catch the dim strictly between clear and full.
    Frames(static_cast<int>(kSlideMs / 16.0f) / 2);
    const float leaving = DimAlpha();
    EXPECT_GT(leaving, 0.0f);
    EXPECT_LT(leaving, 0.45f);
    FinishSlides();
    EXPECT_EQ(DimAlpha(), 0.0f);
    EXPECT_FALSE(dim->Enabled());
}

TEST_F(CompleteOverlayLookTest, TheCardEndsBelowItsLastLine) {
    struct Case {
        bool earned;
    };
    for (const Case& c : {Case{true}, Case{false}}) {
        SCOPED_TRACE(c.earned);
        controller->Show("complete", {.animate = false, .overlay = true, .data = CompleteOverlayData{c.earned}});
        // Both lines hang from the card's top.
        const Engine::RectTransform* last = c.earned ? overlay->plusOneHintText->GetRectTransform()
                                                     : overlay->categoryLevelText->gameObject()->GetRectTransform();
        // Positions below the top are negative, so the sign is flipped before the height is added:
        // a line at -200 that is 40 high ends at 240, and the card must then be 290 high.
        const float lastBottom = -last->AnchoredPosition().y + last->SizeDelta().y;
        // The same margin under the badge as under the level line: no empty band in either case.
        EXPECT_FLOAT_EQ(overlay->card->GetRectTransform()->SizeDelta().y - lastBottom, 50.0f);
        // Hidden again before the next case; both use the same overlay, so a height left over from
        // the first would show in the second.
        controller->HideOverlay("complete", false, TweenStyle::EaseIn, {});
        FinishSlides();
    }
}

}  // namespace
}  // namespace Tollgrove::WordGame
