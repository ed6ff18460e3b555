/*
 * Checks the tweens that fade an image or a text label, and how a colour tween behaves when its
 * target has nothing to colour. The fixture puts both components on one object and gives them a
 * known colour; each test creates tweens, uses an argument-less Frame to start their clock, then
 * compares colours channel by channel. Tweens are told apart by object and kind, so an image and a
 * text tween can share the object.
 */
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/game/UI/TweenTestFixture.h"

namespace Tollgrove::WordGame {
namespace {

using Engine::Color;
using Engine::GameObject;

void ExpectNear(Color actual, Color expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-5f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-5f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-5f) << what;
}

constexpr Color kFrom{1.0f, 0.0f, 0.5f, 1.0f};
constexpr Color kTo{0.0f, 1.0f, 0.5f, 0.0f};
// Any blend of kFrom and kTo keeps blue at 0.5, so this blue of 0.4 cannot be mistaken for a
// half-run tween.
constexpr Color kUntouched{0.2f, 0.3f, 0.4f, 1.0f};

// An image and a text label on one object: each colour kind must reach its own component only.
class TweenColourTest : public TweenFixture {
protected:
    TweenColourTest() {
        labelled = GameObject::CreateUI("Labelled");
        image = labelled->AddComponent<Engine::Image>();
        text = labelled->AddComponent<Engine::Text>();
        image->SetColor(kUntouched);
        text->SetColor(kUntouched);
    }
    GameObject* labelled = nullptr;
    Engine::Image* image = nullptr;
    Engine::Text* text = nullptr;
};

TEST_F(TweenColourTest, ImageAndTextKindsEaseTheirOwnComponentsColour) {
    struct Case {
        const char* name;
        bool onText;
    };
    for (const Case c : {Case{"image", false}, Case{"text", true}}) {
        image->SetColor(kUntouched);
        text->SetColor(kUntouched);
        Tween* tween = c.onText ? Tween::Colour(text, TweenStyle::EaseOut, kFrom, kTo, 100.0f, LoopType::None)
                                : Tween::Colour(image, TweenStyle::EaseOut, kFrom, kTo, 100.0f, LoopType::None);
        ASSERT_NE(tween, nullptr);
        const TweenType kind = c.onText ? TweenType::ColourText : TweenType::ColourImage;
        EXPECT_EQ(tween->tweenType, kind);
        Engine::Graphic* animated = c.onText ? static_cast<Engine::Graphic*>(text) : image;
        Engine::Graphic* other = c.onText ? static_cast<Engine::Graphic*>(image) : text;
        Frame();
        ExpectNear(animated->color(), kFrom, c.name);
        Frame(50.0);
        // EaseOut is 0.875 of the way at half time, as 1 - 0.5^3 gives: red is down to 0.125 and
        // green up to 0.875.
        ExpectNear(animated->color(), Color::Lerp(kFrom, kTo, 0.875f), c.name);
        Frame(50.0);
        ExpectNear(animated->color(), kTo, c.name);
        ExpectNear(other->color(), kUntouched, c.name);
        // A tween that does not loop is no longer found once its pass has ended, so the next case
        // starts with none.
        EXPECT_EQ(Tween::GetTween(labelled, kind), nullptr);
        scene.FlushDestroyed();
    }
}

TEST_F(TweenColourTest, ImageAndTextTweensRunSideBySideAndLoop) {
    Tween* fade = Tween::Colour(image, TweenStyle::Linear, kFrom, kTo, 100.0f, LoopType::Reverse);
    Tween* flash = Tween::Colour(text, TweenStyle::Linear, kTo, kFrom, 100.0f, LoopType::Reset);
    EXPECT_NE(fade, flash);
    Frame();
    Frame(100.0);
    // At 100 ms the reversing tween stands at its end, while the resetting one, which runs from
    // kTo to kFrom, has jumped back to its start; both read kTo.
    ExpectNear(image->color(), kTo, "reverse: end value");
    ExpectNear(text->color(), kTo, "reset: start value");
    Frame(25.0);
    ExpectNear(image->color(), Color::Lerp(kTo, kFrom, 0.25f), "reverse: running back");
    ExpectNear(text->color(), Color::Lerp(kTo, kFrom, 0.25f), "reset: running forward again");
}

TEST_F(TweenColourTest, MissingComponentOrMaterialWarnsOnceAndStillEnds) {
    struct Case {
        TweenType kind;
        const char* fragment;
    };
    const Case cases[] = {{TweenType::ColourImage, "ColourImage tween on Bare"},
                          {TweenType::ColourText, "ColourText tween on Bare"},
                          {TweenType::ColourMaterial, "ColourMaterial tween on Bare"}};
    for (const Case& c : cases) {
        Engine::LogCapture log;
        GameObject* bare = GameObject::CreateUI("Bare");
        int calls = 0;
        Tween* tween = Tween::CreateColourTween(bare, c.kind, TweenStyle::Linear, kFrom, kTo, 100.0f, LoopType::None);
        tween->SetFinishCallback([&](GameObject*) { ++calls; });
        Frame();
        Frame(50.0);
        Frame(50.0);
        EXPECT_EQ(calls, 1) << c.fragment;
        // The three steps all lack a target, yet one warning is logged and the callback still
        // comes at 100 ms.
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1) << c.fragment;
        EXPECT_TRUE(log.Contains(c.fragment)) << c.fragment;
    }
    Engine::LogCapture log;
    // The object has an image and a text but the kind asks for a material; a length of 0 makes the
    // end value due in the single frame below.
    Tween::CreateColourTween(labelled, TweenType::ColourMaterial, TweenStyle::Linear, kFrom, kTo, 0.0f,
                             LoopType::None);
    Frame();
    ExpectNear(image->color(), kUntouched, "a material tween leaves graphics alone");
    ExpectNear(text->color(), kUntouched, "a material tween leaves graphics alone");
}

}  // namespace
}  // namespace Tollgrove::WordGame
