/*
 * Checks input, scrolling, clipping, drawing and sprite textures, with NullBackend recording
 * textures and draw calls in place of a real screen. The ScrollView tests feed pointer and wheel
 * events into Frame, which handles input before it ticks and lays out the scene, and then read the
 * content's offset or the clicked items. The drawing tests call DrawFrame after Frame, because
 * drawing needs the positions the layout has settled, and inspect the recorded calls. The last two
 * sprite tests use no scene and switch the current backend themselves.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "UiTestScene.h"

namespace Engine {
namespace {

using Testing::Down;
using Testing::MakeRect;
using Testing::Move;
using Testing::UiTestScene;
using Testing::Up;
using Testing::Wheel;

// A 400 x 300 viewport centred on a 1000 x 1000 pixel canvas (y 350 to 650), holding ten buttons 100 high
// in a content column that a size fitter makes 1000 high.
struct ScrollView : ::testing::Test {
    // The scene has to stay the first member: members are initialised in the order of declaration,
    // and the canvas and rects below are created in it.
    UiTestScene ui{{1000, 1000}};
    Canvas* canvas = ui.MakePixelCanvas();
    RectTransform* view = MakeRect("List", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300});
    // Anchored along the view's top edge with the pivot on its own top, the content has an
    // anchored y equal to the distance scrolled: 0 at the start, positive as it moves up.
    RectTransform* content = MakeRect("Content", view, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    ScrollRect* scroll = nullptr;
    std::vector<int> clicked;

    void SetUp() override {
        view->gameObject()->AddComponent<Image>();
        view->gameObject()->AddComponent<RectMask>();
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->SetContent(content);
        auto* column = content->gameObject()->AddComponent<VerticalLayoutGroup>();
        column->SetChildForceExpandWidth(true);
        content->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
        for (int i = 0; i < 10; ++i) {
            GameObject* item = GameObject::CreateUI("Item", content);
            item->AddComponent<LayoutElement>()->SetPreferredHeight(100);
            item->AddComponent<Image>();
            item->AddComponent<Button>()->onClick.Add([this, i] { clicked.push_back(i); });
        }
        ui.Frame();
    }
    float Y() const { return content->AnchoredPosition().y; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) ui.Frame();
    }
};

// The wobble of (3, -5) is under 6 pixels, too short to become a drag, so the press still ends as
// a click. The recorded indices count from 0: item 2 is the third and covers y 350 to 450.
TEST_F(ScrollView, TapsReachTheItems) {
    ASSERT_FLOAT_EQ(content->Size().y, 1000.0f);
    ui.Frame({Down(500, 640), Up(500, 640)});   // first item: y 550 to 650
    ui.Frame({Down(500, 400), Move(503, 395), Up(503, 395)});  // third item, a small wobble
    EXPECT_EQ(clicked, (std::vector<int>{0, 2}));
}

// The whole 200 pixels from the press to the last move count, including the part that first turned
// the press into a drag. Item 2 moves from y 350 to 450 up to 550 to 650 and takes the tap at 640.
TEST_F(ScrollView, ADragScrollsTheContentAndClicksNothing) {
    ui.Frame({Down(500, 400), Move(500, 450), Move(500, 600)});
    EXPECT_FLOAT_EQ(Y(), 200.0f) << "content follows the finger";
    ui.Frame({Up(500, 600)});
    EXPECT_TRUE(clicked.empty());
    // The item now under the point where the first one was is the third.
    ui.Frame({Down(500, 640), Up(500, 640)});
    EXPECT_EQ(clicked, (std::vector<int>{2}));
}

TEST_F(ScrollView, AFlungListKeepsMovingThenSlowsDownAndStopsAtTheEnd) {
    // 40 pixels a frame of 16 ms is 2500 units a second upwards.
    std::vector<InputEvent> press{Down(500, 360)};
    ui.Frame(press);
    // One move per frame lets the clock advance between them, so the release speed reflects steady
    // motion rather than a single jump.
    for (int i = 1; i <= 5; ++i) ui.Frame({Move(500, 360.0f + 40.0f * static_cast<float>(i))});
    ui.Frame({Up(500, 560)});
    const float released = Y();
    EXPECT_GT(scroll->Velocity(), 1000.0f);
    Frames(5);
    EXPECT_GT(Y(), released + 50.0f) << "inertia";
    Frames(400);
    EXPECT_FLOAT_EQ(scroll->Velocity(), 0.0f);
    EXPECT_LE(Y(), 700.0f + 0.01f) << "back within the end (content 1000, view 300)";
    EXPECT_GE(Y(), 0.0f);
}

// The finger goes down by 200 with the list already at its top. The offset turns negative but
// stays short of -200, and 120 frames (1.92 seconds) after the release it has settled at 0 with no
// speed left.
TEST_F(ScrollView, PullingPastTheTopResistsAndSpringsBack) {
    ui.Frame({Down(500, 400), Move(500, 300), Move(500, 200)});
    EXPECT_LT(Y(), 0.0f);
    EXPECT_GT(Y(), -200.0f) << "the content moves less than the finger past an end";
    ui.Frame({Up(500, 200)});
    Frames(120);
    EXPECT_NEAR(Y(), 0.0f, 0.01f);
    EXPECT_FLOAT_EQ(scroll->Velocity(), 0.0f);
}

// The offset changes by the wheel value times the sensitivity, with the sign reversed: -2 x 60
// gives 120. From there 5 would lead to -180, and -100 would lead to 6000, so both are cut off, at
// 0 and 700, in the same frame, without the spring a drag has.
TEST_F(ScrollView, TheWheelScrollsAndIsClampedToTheEnds) {
    scroll->SetScrollSensitivity(60);
    ui.Frame({Wheel(500, 500, -2)});
    EXPECT_FLOAT_EQ(Y(), 120.0f) << "wheel down moves the content up";
    ui.Frame({Wheel(500, 500, 5)});
    EXPECT_FLOAT_EQ(Y(), 0.0f);
    ui.Frame({Wheel(500, 500, -100)});
    EXPECT_FLOAT_EQ(Y(), 700.0f);
    ui.Frame({Wheel(900, 900, 1)});
    EXPECT_FLOAT_EQ(Y(), 700.0f) << "outside the view";
}

TEST_F(ScrollView, ItemsScrolledOutOfTheViewAreNeitherHitNorDrawnUnclipped) {
    ui.Frame({Wheel(500, 500, -5)});  // content up by 300: items 0 to 2 are above the view
    ui.Frame({Down(500, 700), Up(500, 700)});
    EXPECT_TRUE(clicked.empty()) << "item 2 sits at y 650 to 750, outside the mask";
    ui.DrawFrame();
    int clippedDraws = 0;
    for (const auto& call : ui.backend.DrawCalls()) {
        if (call.clip) {
            ++clippedDraws;
            EXPECT_EQ(*call.clip, (Rect{300, 350, 400, 300}));
        }
    }
    // One clipped call for each item: rows out of view are still submitted and left to the clip,
    // although just three of the ten lie inside it. The view's own image is not clipped by its
    // mask and so is not counted.
    EXPECT_EQ(clippedDraws, 10);
}

// How far a row lies outside the view (300 high), whichever side it is on: 0 once any of it shows.
TEST_F(ScrollView, RowsTellHowFarTheyAreFromTheView) {
    struct Case {
        float contentY;
        int item;
        float distance;
    };
    const std::vector<RectTransform*> items = [this] {
        std::vector<RectTransform*> rows;
        for (std::size_t i = 0; i < content->gameObject()->ChildCount(); ++i)
            rows.push_back(content->gameObject()->Child(i)->GetRectTransform());
        return rows;
    }();
    // Row i covers 100i to 100i + 100 down the content, and the view shows contentY to contentY +
    // 300. With the content at 350, item 9 starts at 900, 250 past the lower edge at 650, and item
    // 0 ends at 100, 250 before the upper edge. Item 3 at offset 0 just touches the edge and
    // counts as 0.
    for (const Case& c : {Case{0, 0, 0}, Case{0, 3, 0}, Case{0, 4, 100}, Case{0, 9, 600}, Case{350, 9, 250},
                          Case{700, 9, 0}, Case{700, 0, 600}, Case{350, 0, 250}}) {
        // No frame runs between this and the query, so the distance has to come from the rects as
        // they stand now, not from the last layout.
        content->SetAnchoredPosition({0.0f, c.contentY});
        EXPECT_FLOAT_EQ(scroll->DistanceFromView(*items[static_cast<std::size_t>(c.item)]), c.distance)
            << "item " << c.item << " with the content at " << c.contentY;
    }
    EXPECT_FLOAT_EQ(scroll->ViewHeight(), 300.0f);
}

TEST(Drawing, ParentsBeforeChildrenCanvasesBySortOrderAndMaskedClips) {
    UiTestScene ui({1000, 1000});
    Canvas* back = ui.MakePixelCanvas("Back");
    Canvas* front = ui.MakePixelCanvas("Front");
    // Lower orders are drawn first, so the canvas named Back is drawn last, on top of Front.
    back->SetSortOrder(2);
    front->SetSortOrder(1);
    auto colored = [](Transform* parent, const char* name, float red) {
        RectTransform* r = MakeRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
        r->gameObject()->AddComponent<Image>()->SetColor({red, 0, 0, 1});
        return r;
    };
    RectTransform* a = colored(back->transform(), "A", 0.1f);
    RectTransform* a1 = colored(a, "A1", 0.2f);
    a->gameObject()->AddComponent<RectMask>();
    colored(a1, "A11", 0.3f);
    colored(a, "A2", 0.4f);
    colored(front->transform(), "B", 0.5f);
    RectTransform* hidden = colored(a, "Hidden", 0.9f);
    hidden->gameObject()->SetActive(false);
    ui.Frame();
    ui.DrawFrame();
    std::vector<float> reds;
    // Each image has its own red, which identifies its draw call: B first, then A with its subtree
    // depth first, so A11 comes before A2. The inactive image leaves no call.
    for (const auto& call : ui.backend.DrawCalls()) reds.push_back(call.vertices[0].color.r);
    EXPECT_EQ(reds, (std::vector<float>{0.5f, 0.1f, 0.2f, 0.3f, 0.4f}));
    const auto& calls = ui.backend.DrawCalls();
    EXPECT_FALSE(calls[1].clip.has_value()) << "a mask does not clip its own graphic";
    ASSERT_TRUE(calls[2].clip.has_value());
    EXPECT_EQ(*calls[2].clip, (Rect{450, 450, 100, 100}));
}

TEST(Drawing, SlicedImageKeepsItsCornersAndTextIsRasterisedAtItsShownSize) {
    UiTestScene ui({1000, 1000});
    Canvas* canvas = ui.MakeCanvas({500, 500});  // scale factor 2
    RectTransform* card = MakeRect("Card", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
    Image* image = card->gameObject()->AddComponent<Image>();
    auto sprite = SpriteFactory::RoundedRect(20, 1);  // corners of 21 units
    image->SetSprite(sprite);
    image->SetType(Image::Type::Sliced);
    RectTransform* label = MakeRect("Label", card, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    label->SetLocalScale({1.5f, 1.5f, 1});
    Text* text = label->gameObject()->AddComponent<Text>();
    text->SetFontSize(20);
    text->SetText("HI");
    text->SetAlignment(TextAnchor::MiddleCenter);
    ui.Frame();
    ui.DrawFrame();
    const auto& calls = ui.backend.DrawCalls();
    ASSERT_EQ(calls.size(), 2u);
    // Each quad is two triangles of three vertices, so 9 x 6 = 54. Within a quad, vertex 0 is the
    // lower-left corner and vertex 2 the one opposite.
    EXPECT_EQ(calls[0].vertices.size(), 54u) << "nine quads";
    EXPECT_EQ(calls[0].texture, sprite->Texture());
    // The lower-left corner quad: 21 units (42 pixels) square from the card's corner at (300, 400).
    EXPECT_FLOAT_EQ(calls[0].vertices[0].position.x, 300.0f);
    EXPECT_FLOAT_EQ(calls[0].vertices[0].position.y, 400.0f);
    EXPECT_FLOAT_EQ(calls[0].vertices[2].position.x, 342.0f);
    EXPECT_FLOAT_EQ(calls[0].vertices[2].position.y, 442.0f);
    const NullBackend::Texture* letters = ui.backend.FindTexture(calls[1].texture);
    ASSERT_NE(letters, nullptr);
    EXPECT_EQ(letters->text, "HI");
    EXPECT_EQ(letters->pixelSize, 60) << "20 units x canvas 2 x tile 1.5";
    // Centred on the card: 2 letters of 36 pixels, 72 pixels high.
    EXPECT_FLOAT_EQ(calls[1].vertices[0].position.x, 500.0f - 36.0f);
    EXPECT_FLOAT_EQ(calls[1].vertices[0].position.y, 500.0f - 36.0f);
}

// The block is aligned vertically as a whole, but each line horizontally on its own. Middle leaves
// (100 - 48) / 2 = 26 above; centre puts the first line at (200 - 36) / 2 = 82 and the shorter
// second one at (200 - 12) / 2 = 94.
TEST(Drawing, TextAlignsItsLinesInNineWays) {
    struct Case {
        TextAnchor alignment;
        float left;  // of the first line, from the box's left edge
        float top;   // of the first line, from the box's top edge (downwards)
    };
    // Box 200 x 100; lines "ABC" (36 wide) and "A" (12 wide), 24 high each at size 20: block 48 high.
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0, 0},    {TextAnchor::UpperCenter, 82, 0},  {TextAnchor::UpperRight, 164, 0},
        {TextAnchor::MiddleLeft, 0, 26},  {TextAnchor::MiddleCenter, 82, 26}, {TextAnchor::MiddleRight, 164, 26},
        {TextAnchor::LowerLeft, 0, 52},   {TextAnchor::LowerCenter, 82, 52},  {TextAnchor::LowerRight, 164, 52},
    };
    for (const Case& c : cases) {
        UiTestScene ui({1000, 1000});
        Canvas* canvas = ui.MakePixelCanvas();
        RectTransform* box = MakeRect("Box", canvas->transform(), {0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 100});
        Text* text = box->gameObject()->AddComponent<Text>();
        text->SetFontSize(20);
        text->SetText("ABC\nA");
        text->SetAlignment(c.alignment);
        ui.Frame();
        ui.DrawFrame();
        const auto& calls = ui.backend.DrawCalls();
        ASSERT_EQ(calls.size(), 2u);
        // Vertex 1 is the quad's top-left corner.
        const Vector2 topLeft = calls[0].vertices[1].position;
        EXPECT_FLOAT_EQ(topLeft.x, 100 + c.left) << static_cast<int>(c.alignment);
        EXPECT_FLOAT_EQ(topLeft.y, 200 - c.top) << static_cast<int>(c.alignment);
        const Vector2 second = calls[1].vertices[1].position;
        EXPECT_FLOAT_EQ(second.y, 200 - c.top - 24) << "next line below";
        const float secondLeft = c.left == 0 ? 0 : c.left == 82 ? 94 : 188;
        EXPECT_FLOAT_EQ(second.x, 100 + secondLeft);
    }
}

TEST(Sprites, ShapesAreWhiteWithAntiAliasedEdgesWhereTheDesignPutsThem) {
    auto alpha = [](const std::shared_ptr<Sprite>& s, int x, int y) { return s->PixelAt(x, y)[3]; };
    auto circle = SpriteFactory::Circle(64);
    EXPECT_EQ(alpha(circle, 32, 32), 255);
    EXPECT_EQ(alpha(circle, 0, 0), 0);
    int partial = 0;
    // Row 10 crosses the circle's edge twice, so a soft edge has to show at least one partly
    // covered pixel on each side.
    for (int x = 0; x < 64; ++x) {
        const int a = alpha(circle, x, 10);
        if (a > 0 && a < 255) ++partial;
    }
    EXPECT_GE(partial, 2) << "soft edge";
    EXPECT_EQ(circle->PixelAt(32, 32)[0], 255);

    auto cap = SpriteFactory::LineEnd(40, 1);
    EXPECT_EQ(cap->Width(), 20);
    EXPECT_EQ(cap->Height(), 40);
    EXPECT_EQ(alpha(cap, 19, 20), 255) << "flat side on +x";
    EXPECT_LT(alpha(cap, 0, 2), 20) << "round on -x";

    auto half = SpriteFactory::RingHalf(100, 10, 1);
    EXPECT_EQ(alpha(half, 95, 50), 255) << "right side of the ring";
    EXPECT_EQ(alpha(half, 4, 50), 0) << "left side cut away";
    EXPECT_EQ(alpha(half, 50, 50), 0) << "hole";

    auto rounded = SpriteFactory::RoundedRect(8, 2);
    // The border is in pixels, 8 x 2 + 1 = 17, while Size is in units, two pixels to each.
    EXPECT_EQ(rounded->Border().left, 17.0f);
    EXPECT_EQ(alpha(rounded, 0, 0), 0) << "rounded corner";
    EXPECT_EQ(alpha(rounded, rounded->Width() / 2, 0), 255) << "straight edge";
    EXPECT_FLOAT_EQ(rounded->Size().x, static_cast<float>(rounded->Width()) / 2.0f);
}

TEST(Sprites, UploadLazilyToTheCurrentBackendAndAgainAfterItChanges) {
    auto sprite = SpriteFactory::White();
    Backend::SetCurrent(nullptr);
    EXPECT_EQ(sprite->Texture(), 0u);
    NullBackend first;
    Backend::SetCurrent(&first);
    const TextureId id = sprite->Texture();
    EXPECT_NE(id, 0u);
    EXPECT_EQ(sprite->Texture(), id) << "uploaded once";
    EXPECT_EQ(first.LiveTextureCount(), 1u);
    NullBackend second;
    Backend::SetCurrent(&second);
    EXPECT_NE(sprite->Texture(), 0u);
    EXPECT_EQ(second.LiveTextureCount(), 1u);
    // The count falls to 0 only if this was the last owner, so White has to hand out a sprite that
    // it keeps no reference to.
    sprite.reset();
    EXPECT_EQ(second.LiveTextureCount(), 0u) << "released with the sprite";
    Backend::SetCurrent(nullptr);
}

// A painted sprite's pixels live in its texture once drawn; a sprite made of bytes keeps them.
TEST(Sprites, PaintedOnesLetTheirPixelsGoOnceUploadedAndPaintTheSameAgain) {
    Backend::SetCurrent(nullptr);
    auto painted = SpriteFactory::Circle(64);
    auto bytes = std::make_shared<Sprite>(2, 1, std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8});
    // A copy, since the sprite drops its own pixels at the first upload.
    const std::vector<std::uint8_t> before = painted->Pixels();
    EXPECT_EQ(painted->Texture(), 0u) << "no backend";
    EXPECT_TRUE(painted->HoldsPixels()) << "nothing holds them yet";

    NullBackend first;
    Backend::SetCurrent(&first);
    const NullBackend::Texture* uploaded = first.FindTexture(painted->Texture());
    ASSERT_NE(uploaded, nullptr);
    EXPECT_TRUE(uploaded->rgba == before);
    EXPECT_FALSE(painted->HoldsPixels());
    bytes->Texture();
    EXPECT_TRUE(bytes->HoldsPixels()) << "nothing could make them again";

    NullBackend second;
    Backend::SetCurrent(&second);
    const NullBackend::Texture* again = second.FindTexture(painted->Texture());
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->rgba == before) << "painted again for the new backend";
    EXPECT_FALSE(painted->HoldsPixels());
    EXPECT_TRUE(painted->Pixels() == before) << "asked for, painted again";
    EXPECT_EQ(painted->PixelAt(32, 32)[3], 255);
    // The backends are locals, and the sprites, declared earlier, are destroyed after them;
    // clearing the current backend first leaves no pointer to a dead one.
    Backend::SetCurrent(nullptr);
}

}  // namespace
}  // namespace Engine
