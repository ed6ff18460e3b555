/*
 * Checks rect placement, canvas scaling, layout groups, the size fitter and text wrapping against
 * values worked out by hand. The tests build a small tree in a UiTestScene, run Frame, which ends
 * in the layout pass, and read sizes and positions back. The layout tests share LayoutFixture,
 * which owns the scene and creates the group and its children. Children placed by a group hang
 * from its top-left corner with their pivot in the middle, so a position names the child's centre
 * and y is negative downwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "UiTestScene.h"

namespace Engine {
namespace {

using Testing::MakeRect;
using Testing::UiTestScene;

void ExpectNear(Vector2 actual, Vector2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// The size is the anchor span plus sizeDelta, and the pivot sits at the anchor point plus the
// position. For centre, the anchors meet at (200, 150), the pivot lands at (210, 170), and half of
// 100 x 50 back from there gives the corner (160, 145). For stretch, the span is the whole 400 x
// 300, so a sizeDelta of (-20, -40) leaves 380 x 260.
TEST(RectTransformPlacement, WorkedExamplesInA400By300Parent) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
        Rect expected;  // left, bottom, width, height from the parent's lower-left corner
    };
    // In the last case the axes differ: x spans 400 and loses 10, while y has both anchors at 150
    // and takes its height of 60 from sizeDelta alone. With the pivot on the top edge at 150 + 30
    // = 180, the bottom is at 120.
    const Case cases[] = {
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {160, 145, 100, 50}},
        {"top-left", {0, 1}, {0, 1}, {0, 1}, {5, -5}, {100, 50}, {5, 245, 100, 50}},
        {"stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20, 380, 260}},
        {"stretch x", {0, 0.5f}, {1, 0.5f}, {0.5f, 1}, {0, 30}, {-10, 60}, {5, 120, 390, 60}},
    };
    UiTestScene ui;
    // A parent with an off-centre pivot and a position, so that nothing depends on the parent's origin.
    RectTransform* parent = MakeRect("Parent", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.75f}, {33, -7}, {400, 300});
    const Rect parentWorld = parent->WorldRect();
    for (const Case& c : cases) {
        RectTransform* child = MakeRect(c.name, parent, c.anchorMin, c.anchorMax, c.pivot, c.position, c.sizeDelta);
        const Rect world = child->WorldRect();
        ExpectNear({world.x - parentWorld.x, world.y - parentWorld.y}, {c.expected.x, c.expected.y}, c.name);
        ExpectNear(world.size(), c.expected.size(), c.name);
        // The object's position is its pivot.
        const Vector2 pivotWorld{world.x + c.pivot.x * world.width, world.y + c.pivot.y * world.height};
        ExpectNear(child->Position().XY(), pivotWorld, c.name);
        // The local rectangle is measured from the pivot: its corner is (-50, -25) for a 100 x 50
        // child with a centred pivot and (0, -50) for the top-left one.
        const Rect local = child->GetRect();
        ExpectNear({local.x, local.y}, {-c.pivot.x * world.width, -c.pivot.y * world.height}, c.name);
    }
}

// The match value blends the width and height ratios as powers, not as a plain average. For 1080 x
// 2340 the ratios are 1 and 1.21875, so a match of 0.5 gives sqrt(1.21875) = 1.10397, where an
// average would give 1.10938. At 0 the width decides alone, at 1 the height.
TEST(CanvasScale, FactorsAndCanvasSizeFollowTheScreen) {
    struct Case {
        Vector2 screen;
        float match;
        float expected;
    };
    const Case cases[] = {
        {{1080, 2340}, 0.0f, 1.0f},      {{1080, 2340}, 0.5f, 1.10397f}, {{1080, 2340}, 1.0f, 1.21875f},
        {{1536, 2048}, 0.0f, 1.422222f}, {{1536, 2048}, 0.5f, 1.231681f}, {{1536, 2048}, 1.0f, 1.066667f},
    };
    for (const Case& c : cases) {
        UiTestScene ui(c.screen);
        Canvas* canvas = ui.MakeCanvas({1080, 1920});
        canvas->gameObject()->GetComponent<CanvasScaler>()->SetMatchWidthOrHeight(c.match);
        ui.Frame();
        EXPECT_NEAR(canvas->ScaleFactor(), c.expected, 1e-5f) << c.screen.x << "x" << c.screen.y << " m " << c.match;
        RectTransform* rect = canvas->gameObject()->GetRectTransform();
        ExpectNear(rect->Size(), c.screen / c.expected, "canvas size");
        // World units are screen pixels: the canvas covers the screen exactly.
        const Rect world = rect->WorldRect();
        ExpectNear({world.x, world.y}, {0, 0}, "canvas corner");
        ExpectNear(world.size(), c.screen, "canvas world size");
    }
}

// The child stretches over the canvas with no sizeDelta. Halving the screen halves the factor, so
// the canvas and the child keep 1080 x 1920 in canvas units, while the child's world rectangle
// shrinks to 540 x 960 pixels.
TEST(CanvasScale, ResizingTheScreenRefitsTheCanvasAndItsChildren) {
    UiTestScene ui({1080, 1920});
    Canvas* canvas = ui.MakeCanvas({1080, 1920});
    RectTransform* full = MakeRect("Full", canvas->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    ui.Frame();
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.0f);
    ui.backend.SetDrawableSize({540, 960});
    ui.Frame();
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
    ExpectNear(full->Size(), {1080, 1920}, "child in canvas units");
    ExpectNear(full->WorldRect().size(), {540, 960}, "child in pixels");
}

// A rule of the caller's decides the factor from the first layout at a new size on; a useless answer is 1.
TEST(CanvasScale, AScaleRuleFitsTheCanvasInTheFrameThatSeesTheSize) {
    UiTestScene ui({1080, 1920});
    Canvas* canvas = ui.MakeCanvas({1080, 1920});
    // The rule gives landscape screens height / 780, portrait ones 0.25, and those narrower than
    // 100 a negative factor on purpose. So 844 x 390 yields 390 / 780 = 0.5, and 50 x 800 yields
    // -1, which has to come out as 1.
    canvas->gameObject()->GetComponent<CanvasScaler>()->SetScaleRule(
        [](Vector2 screen) { return screen.x > screen.y ? screen.y / 780.0f : (screen.x < 100 ? -1.0f : 0.25f); });
    struct Case {
        Vector2 screen;
        float factor;
    };
    for (const Case& c : {Case{{844, 390}, 0.5f}, Case{{400, 800}, 0.25f}, Case{{50, 800}, 1.0f}}) {
        ui.backend.SetDrawableSize(c.screen);
        ui.Frame();
        EXPECT_FLOAT_EQ(canvas->ScaleFactor(), c.factor) << c.screen.x << "x" << c.screen.y;
        ExpectNear(canvas->gameObject()->GetRectTransform()->Size(), c.screen / c.factor, "canvas size");
    }
}

// GoogleTest builds a new fixture for each test, so each starts with its own scene. Children made
// by AddChild state their preferred size through a LayoutElement, which is where the group gets it
// from.
struct LayoutFixture : ::testing::Test {
    UiTestScene ui;
    RectTransform* MakeGroupRect(Vector2 size) {
        return MakeRect("Group", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    }
    RectTransform* AddChild(RectTransform* parent, float preferredWidth, float preferredHeight) {
        RectTransform* child = GameObject::CreateUI("Child", parent)->GetRectTransform();
        auto* element = child->gameObject()->AddComponent<LayoutElement>();
        element->SetPreferredWidth(preferredWidth);
        element->SetPreferredHeight(preferredHeight);
        return child;
    }
};

// The block is 4 x 100 + 3 x 10 = 430 wide and 2 x 80 + 10 = 170 high, so centring leaves 35 on
// the left and 115 above. The first centre is at 35 + 50 = 85 and -(115 + 40) = -155. The second
// row starts at 85 too: its two cells are not centred on their own.
TEST_F(LayoutFixture, GridPlacesSixCellsInAFourColumnBlockCentredAsAWhole) {
    RectTransform* rect = MakeGroupRect({500, 400});
    auto* grid = rect->gameObject()->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({100, 80});
    grid->SetSpacing({10, 10});
    grid->SetConstraintCount(4);
    grid->SetChildAlignment(TextAnchor::MiddleCenter);
    std::vector<RectTransform*> children;
    for (int i = 0; i < 6; ++i) children.push_back(GameObject::CreateUI("Cell", rect)->GetRectTransform());
    ui.Frame();
    const Vector2 expected[] = {{85, -155}, {195, -155}, {305, -155}, {415, -155}, {85, -245}, {195, -245}};
    for (int i = 0; i < 6; ++i) {
        ExpectNear(children[i]->AnchoredPosition(), expected[i], "cell " + std::to_string(i));
        ExpectNear(children[i]->Size(), {100, 80}, "cell size");
        ExpectNear(children[i]->AnchorMin(), {0, 1}, "anchored at the top-left corner");
    }
    EXPECT_FLOAT_EQ(grid->PreferredLayoutSize(0), 430.0f);
    EXPECT_FLOAT_EQ(grid->PreferredLayoutSize(1), 170.0f);
}

// Three columns of 100 fill the width, with centres at 50, 150 and 250. Slots are counted over
// active children, so with the second cell off the fourth moves from the second row into the last
// slot of the first.
TEST_F(LayoutFixture, GridKeepsRowsAndColumnsWhenAChildIsInactive) {
    RectTransform* rect = MakeGroupRect({300, 300});
    auto* grid = rect->gameObject()->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({100, 100});
    grid->SetConstraintCount(3);
    std::vector<RectTransform*> children;
    for (int i = 0; i < 4; ++i) children.push_back(GameObject::CreateUI("Cell", rect)->GetRectTransform());
    ui.Frame();
    ExpectNear(children[3]->AnchoredPosition(), {50, -150}, "fourth cell on the second row");
    children[1]->gameObject()->SetActive(false);
    ui.Frame();
    // Inactive children take no part: the later ones close up.
    ExpectNear(children[2]->AnchoredPosition(), {150, -50}, "third cell moved into the gap");
    ExpectNear(children[3]->AnchoredPosition(), {250, -50}, "fourth cell on the first row");
}

// Widths and gaps add up to 100 + 10 + 150 + 10 + 80 = 350, leaving 250 of 600, so the row starts
// at 125 and the centres fall at 175, 310 and 435. In a width of 200, plain centring would start
// the row at -75; it starts at 0 instead, with centres at 50 and 310 for the outer two.
TEST_F(LayoutFixture, HorizontalGroupCentresARowThatFitsAndOverflowsOneThatDoesNot) {
    RectTransform* rect = MakeGroupRect({600, 100});
    auto* row = rect->gameObject()->AddComponent<HorizontalLayoutGroup>();
    row->SetSpacing(10);
    row->SetChildAlignment(TextAnchor::MiddleCenter);
    RectTransform* a = AddChild(rect, 100, 50);
    RectTransform* b = AddChild(rect, 150, 60);
    RectTransform* c = AddChild(rect, 80, 40);
    ui.Frame();
    EXPECT_FLOAT_EQ(row->PreferredLayoutSize(0), 350.0f);
    ExpectNear(a->AnchoredPosition(), {175, -50}, "a");
    ExpectNear(b->AnchoredPosition(), {310, -50}, "b");
    ExpectNear(c->AnchoredPosition(), {435, -50}, "c");
    ExpectNear(b->Size(), {150, 60}, "b keeps its preferred size");

    rect->SetSizeDelta({200, 100});
    ui.Frame();
    // No room: start at the left padding, keep the preferred sizes.
    ExpectNear(a->AnchoredPosition(), {50, -50}, "a overflowing");
    ExpectNear(c->AnchoredPosition(), {310, -50}, "c overflowing");
    ExpectNear(c->Size(), {80, 40}, "c overflowing keeps its size");
}

TEST_F(LayoutFixture, VerticalGroupWithSizeFitterStacksFullWidthChildrenAndTakesTheirHeight) {
    // Taller than its content at first, and centring: children placed before the fitter shrank it would
    // come out lower.
    RectTransform* rect = MakeGroupRect({300, 1000});
    auto* column = rect->gameObject()->AddComponent<VerticalLayoutGroup>();
    column->SetChildAlignment(TextAnchor::MiddleCenter);
    // The first two values are the horizontal padding, the last two the vertical: children get 300
    // - 20 = 280 of width, and the height is 20 + 40 + 5 + 60 + 5 + 30 + 20 = 180.
    column->SetPadding({10, 10, 20, 20});
    column->SetSpacing(5);
    column->SetChildForceExpandWidth(true);
    column->SetChildForceExpandHeight(false);
    auto* fitter = rect->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    RectTransform* children[] = {AddChild(rect, -1, 40), AddChild(rect, -1, 60), AddChild(rect, -1, 30)};
    // Centred in the original 1000, the children would sit (1000 - 180) / 2 = 410 too low. The
    // fitter therefore has to settle the height before the column places them, all within this one
    // frame.
    ui.Frame();
    ExpectNear(rect->Size(), {300, 180}, "fitted height");
    const float tops[] = {20, 65, 130};
    const float heights[] = {40, 60, 30};
    for (int i = 0; i < 3; ++i) {
        const RectTransform* child = children[i];
        EXPECT_FLOAT_EQ(child->Size().x, 280.0f);
        EXPECT_FLOAT_EQ(child->Size().y, heights[i]);
        EXPECT_FLOAT_EQ(-child->AnchoredPosition().y - heights[i] * 0.5f, tops[i]) << "child " << i;
        EXPECT_FLOAT_EQ(child->AnchoredPosition().x - 280.0f * 0.5f, 10.0f);
    }
    // A child switched off gives its room back at the next layout.
    children[1]->gameObject()->SetActive(false);
    ui.Frame();
    // The gap goes with the child: one spacing of 5 is left, and the height drops from 180 to 115.
    EXPECT_FLOAT_EQ(rect->Size().y, 20 + 40 + 5 + 30 + 20);
}

// Preferred sizes have to travel up the tree before any height is handed down: the rows ask their
// children, and the column asks the rows. Row A reports 90 and row B the text's 48, so the fitted
// column ends up 148 high instead of its initial 10.
TEST_F(LayoutFixture, NestedRowsReportTheirTotalsToTheColumnAndTextReportsItsSize) {
    // A column of rows, as a word grid is built: the column reads each row's preferred height.
    RectTransform* rect = MakeGroupRect({1000, 10});
    auto* column = rect->gameObject()->AddComponent<VerticalLayoutGroup>();
    column->SetSpacing(10);
    column->SetChildForceExpandWidth(true);
    rect->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    RectTransform* rowA = GameObject::CreateUI("Row", rect)->GetRectTransform();
    auto* groupA = rowA->gameObject()->AddComponent<HorizontalLayoutGroup>();
    groupA->SetSpacing(4);
    groupA->SetChildAlignment(TextAnchor::MiddleCenter);
    for (int i = 0; i < 3; ++i) AddChild(rowA, 90, 90);
    RectTransform* rowB = GameObject::CreateUI("Row", rect)->GetRectTransform();
    rowB->gameObject()->AddComponent<HorizontalLayoutGroup>();
    RectTransform* label = GameObject::CreateUI("Label", rowB)->GetRectTransform();
    Text* text = label->gameObject()->AddComponent<Text>();
    text->SetFontSize(40);
    text->SetText("ABCDE");  // 5 x 0.6 x 40 = 120 wide, 1.2 x 40 = 48 high
    ui.Frame();
    EXPECT_FLOAT_EQ(groupA->PreferredLayoutSize(0), 3 * 90 + 2 * 4);
    EXPECT_FLOAT_EQ(rowA->Size().y, 90.0f);
    ExpectNear(label->Size(), {120, 48}, "text sized from what it reports");
    EXPECT_FLOAT_EQ(rect->Size().y, 90 + 10 + 48);
    // The first slot of the centred row: start (1000 - 278) / 2 = 361.
    ExpectNear(rowA->gameObject()->Child(0)->GetRectTransform()->AnchoredPosition(), {361 + 45, -45}, "slot");

    // The new string is the one change before this frame, so it has to trigger a layout by itself;
    // ten letters of 24 make 240.
    text->SetText("ABCDEFGHIJ");
    ui.Frame();
    EXPECT_FLOAT_EQ(label->Size().x, 240.0f);
}

// Preferred widths are served first and the remainder is shared by flexible weight: 240 in 1 : 3
// is 60 and 180, which makes 50 + 60 = 110 and 50 + 180 = 230. The child without a weight stays at
// 100.
TEST_F(LayoutFixture, SpareRoomGoesToFlexibleChildrenAndUncontrolledChildrenKeepTheirSize) {
    RectTransform* rect = MakeGroupRect({500, 100});
    auto* row = rect->gameObject()->AddComponent<HorizontalLayoutGroup>();
    row->SetPadding({10, 10, 0, 0});
    row->SetSpacing(20);
    RectTransform* fixed = AddChild(rect, 100, 40);
    RectTransform* one = AddChild(rect, 50, 40);
    RectTransform* two = AddChild(rect, 50, 40);
    one->gameObject()->GetComponent<LayoutElement>()->SetFlexibleWidth(1);
    two->gameObject()->GetComponent<LayoutElement>()->SetFlexibleWidth(3);
    ui.Frame();
    // Room 500 - 20 padding - 40 spacing - 200 preferred = 240, shared 1 : 3.
    EXPECT_FLOAT_EQ(fixed->Size().x, 100.0f);
    EXPECT_FLOAT_EQ(one->Size().x, 110.0f);
    EXPECT_FLOAT_EQ(two->Size().x, 230.0f);
    EXPECT_FLOAT_EQ(two->AnchoredPosition().x, 10 + 100 + 20 + 110 + 20 + 115);

    // Not controlling heights: each keeps its own, aligned at the top by default.
    row->SetChildControlHeight(false);
    one->SetSizeDelta({one->SizeDelta().x, 70});
    ui.Frame();
    EXPECT_FLOAT_EQ(one->Size().y, 70.0f);
    EXPECT_FLOAT_EQ(one->AnchoredPosition().y, -35.0f);
    // Force-expanding heights makes every child as high as the padded rectangle.
    row->SetChildControlHeight(true);
    row->SetChildForceExpandHeight(true);
    ui.Frame();
    EXPECT_FLOAT_EQ(fixed->Size().y, 100.0f);
}

// Three children of 50 are left to stack without gaps, with centres 25, 75 and 125 below the top.
// A place kept for the ignored or the destroyed child would push the later ones down by 50.
TEST_F(LayoutFixture, IgnoredAndDestroyedChildrenTakeNoPart) {
    RectTransform* rect = MakeGroupRect({300, 300});
    rect->gameObject()->AddComponent<VerticalLayoutGroup>();
    RectTransform* a = AddChild(rect, 50, 50);
    RectTransform* ignored = AddChild(rect, 50, 50);
    RectTransform* b = AddChild(rect, 50, 50);
    RectTransform* doomed = AddChild(rect, 50, 50);
    RectTransform* c = AddChild(rect, 50, 50);
    ignored->gameObject()->GetComponent<LayoutElement>()->SetIgnoreLayout(true);
    ignored->SetAnchoredPosition({7, 7});
    Destroy(doomed->gameObject());
    ui.Frame();
    EXPECT_FLOAT_EQ(a->AnchoredPosition().y, -25.0f);
    EXPECT_FLOAT_EQ(b->AnchoredPosition().y, -75.0f);
    EXPECT_FLOAT_EQ(c->AnchoredPosition().y, -125.0f);
    EXPECT_EQ(ignored->AnchoredPosition(), (Vector2{7, 7}));
}

TEST_F(LayoutFixture, LayoutRunsOnlyWhenSomethingChanged) {
    RectTransform* rect = MakeGroupRect({600, 100});
    rect->gameObject()->AddComponent<HorizontalLayoutGroup>();
    RectTransform* a = AddChild(rect, 100, 50);
    ui.Frame();
    ExpectNear(a->AnchoredPosition(), {50, -25}, "placed");
    // Moved by hand, the child stays put while nothing else changes ...
    const unsigned long before = RectTransform::ChangeCount();
    ui.Frame();
    EXPECT_EQ(RectTransform::ChangeCount(), before) << "a steady frame changes nothing";
    // ... and is put back by the next pass that any change triggers.
    a->SetAnchoredPosition({0, 0});
    ui.Frame();
    ExpectNear(a->AnchoredPosition(), {50, -25}, "placed again");
}

// At 12 a letter, "aaa bbb" takes 84 of the 100 and adding " ccc" would make 132, so the line
// breaks there. The last word is 192 wide with no place to break, so it keeps a line to itself and
// sticks out.
TEST_F(LayoutFixture, WrappedTextBreaksBetweenWordsAndGrowsInHeight) {
    RectTransform* rect = MakeGroupRect({100, 10});
    Text* text = rect->gameObject()->AddComponent<Text>();
    text->SetFontSize(20);  // 12 per letter, lines 24 high
    text->SetWrap(true);
    text->SetText("aaa bbb ccc\nlongerthanthebox");
    rect->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    ui.Frame();
    ASSERT_EQ(text->LineCount(), 3u);
    EXPECT_EQ(text->Line(0), "aaa bbb");
    EXPECT_EQ(text->Line(1), "ccc");
    EXPECT_EQ(text->Line(2), "longerthanthebox");
    EXPECT_FLOAT_EQ(rect->Size().y, 72.0f);
    // The preferred width takes no notice of wrapping: it is the longest line as written, 16
    // letters, although the box is 100 wide.
    EXPECT_FLOAT_EQ(text->PreferredLayoutSize(0), 16 * 12.0f);

    // A lone separator stays with the word before it and is left out where the line breaks after it.
    const std::pair<const char*, std::vector<std::string>> separated[] = {
        {"aa \xC2\xB7 bb \xC2\xB7 cc", {"aa \xC2\xB7 bb", "cc"}},
        {"aaaaaaa \xC2\xB7 b", {"aaaaaaa", "b"}},
        {"aaaaaa a\xC2\xB7" "b", {"aaaaaa", "a\xC2\xB7" "b"}},
    };
    // In the third case the separator has letters on both sides, so it is part of the word and
    // moves to the next line with it. The literal is split there because b is a hex digit and
    // would be read as part of the escape.
    for (const auto& [shown, lines] : separated) {
        text->SetText(shown);
        ui.Frame();
        ASSERT_EQ(text->LineCount(), lines.size()) << shown;
        for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(text->Line(i), lines[i]) << shown;
    }

    // In a column that sets the width: widths are settled before heights, so the text wraps at the
    // column's width, not at the width it had before.
    RectTransform* column = MakeGroupRect({100, 10});
    auto* group = column->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->SetChildForceExpandWidth(true);
    column->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    RectTransform* label = GameObject::CreateUI("Label", column)->GetRectTransform();
    // Starting at 1000 makes the order visible: if the height were asked for at this width, the
    // text would need just its two written lines and report 48 instead of 72.
    label->SetSizeDelta({1000, 10});
    Text* wrapped = label->gameObject()->AddComponent<Text>();
    wrapped->SetFontSize(20);
    wrapped->SetWrap(true);
    wrapped->SetText("aaa bbb ccc\nlongerthanthebox");
    ui.Frame();
    EXPECT_FLOAT_EQ(label->Size().x, 100.0f);
    EXPECT_FLOAT_EQ(label->Size().y, 72.0f);
    EXPECT_FLOAT_EQ(column->Size().y, 72.0f);
}

}  // namespace
}  // namespace Engine
