#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "game/Scene/TurnedLayout.h"
#include "tests/engine/ui/UiTestScene.h"

namespace Tollgrove::WordGame {
namespace {

using Engine::Vector2;
using P = TurnedLayout::Placement;

// A card that sizes its own height (as the completion card does) runs across a turned canvas less its
// insets, keeps that height, is shown smaller when the canvas is too low for it, and is back as built
// when the canvas stands upright again.
TEST(TurnedLayout, APieceTakesItsTurnedPlaceAndComesBackAsBuilt) {
    Engine::Testing::UiTestScene ui({540.0f, 960.0f});
    Engine::Canvas* canvas = ui.MakeCanvas({540.0f, 960.0f});
    // One canvas unit a pixel, whatever the shape.
    canvas->gameObject()->GetComponent<Engine::CanvasScaler>()->SetScaleRule([](Vector2) { return 1.0f; });
    Engine::RectTransform* screen = Engine::Testing::MakeRect("screen", canvas->transform(), {0, 0}, {1, 1},
                                                              {0.5f, 0.5f}, {0, 0}, {0, 0});
    Engine::RectTransform* card = Engine::Testing::MakeRect("Card", screen, {0.5f, 0.5f}, {0.5f, 0.5f},
                                                            {0.5f, 0.5f}, {0, 60}, {400, 300});
    P across = P::Across(30.0f, 0.0f, 0.0f);
    across.keepHeight = true;
    across.fitHeightMargin = 20.0f;
    screen->gameObject()->AddComponent<TurnedLayout>()->Add(card, across);
    struct Case {
        Vector2 window;
        float cardHeight;  // set by its owner before the frame, as the overlay does when it is shown
        Vector2 size;
        Vector2 centre;  // from the canvas's bottom-left
        float scale;
    };
    const Case cases[] = {
        {{540, 960}, 300, {400, 300}, {270, 540}, 1.0f},   {{960, 540}, 300, {900, 300}, {480, 270}, 1.0f},
        {{960, 540}, 500, {900, 500}, {480, 270}, 1.0f},   {{960, 300}, 520, {900, 520}, {480, 150}, 0.5f},
        {{540, 960}, 520, {400, 520}, {270, 540}, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.window.x << " x " << c.window.y << ", " << c.cardHeight);
        ui.backend.SetDrawableSize(c.window);
        card->SetSizeDelta({card->SizeDelta().x, c.cardHeight});
        ui.Frame();
        ui.Frame();
        EXPECT_FLOAT_EQ(card->Size().x, c.size.x);
        EXPECT_FLOAT_EQ(card->Size().y, c.size.y);
        EXPECT_FLOAT_EQ(card->LocalScale().x, c.scale);
        const Engine::Rect world = card->WorldRect();
        EXPECT_NEAR(world.x + world.width / 2.0f, c.centre.x, 0.01f);
        EXPECT_NEAR(world.y + world.height / 2.0f, c.centre.y, 0.01f);
    }
}

}  // namespace
}  // namespace Tollgrove::WordGame
