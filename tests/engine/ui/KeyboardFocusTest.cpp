/*
 * Checks that the interface can be used by keyboard: the order of Tab stops, arrows and letters
 * inside a group, taps by Enter and Space, and the ring drawn around the focused control. Each key
 * press runs as a frame of its own on a pixel canvas, and the name of the object held by
 * KeyboardFocus is compared afterwards. Stops are worked out from where controls lie and whether
 * they can be tapped, so the positions and the covering panels in each test decide the expected
 * order. Here y grows upwards, so a larger y comes earlier.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Focusable.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/Toggle.h"
#include "UiTestScene.h"

namespace Engine {
namespace {

using Testing::MakeRect;
using Testing::UiTestScene;

// Sets only what a key event needs; the other fields keep their defaults.
InputEvent KeyEvent(Key key, bool shift = false) {
    InputEvent e;
    e.type = InputType::Key;
    e.key = key;
    e.shift = shift;
    return e;
}

InputEvent LetterEvent(char32_t letter) {
    InputEvent e;
    e.type = InputType::Letter;
    e.letter = letter;
    return e;
}

// A board-like group: its cells take the focus, it takes their taps, and a letter sends the focus to the
// cell named after it.
class Cell : public Component, public IFocusable {
public:
    TG_COMPONENT(Cell)
    bool CanTakeFocus() const override { return true; }
};

// Stands in for a game board: it records where taps land and finds cells by their names.
class Board : public Component, public IFocusGroup, public IPointerClickHandler {
public:
    TG_COMPONENT_NOCOPY(Board)
    void OnPointerClick(const PointerEventData& e) override { taps.push_back(e.pressPosition); }
    // Returns the first child whose name is exactly that one letter, so U'H' finds the cell "H",
    // or null when no child matches. The cast to char suits the plain ASCII names used here.
    GameObject* FocusForLetter(char32_t letter, const GameObject*) override {
        const std::string name(1, static_cast<char>(letter));
        for (std::size_t i = 0; i < gameObject()->ChildCount(); ++i) {
            if (gameObject()->Child(i)->Name() == name) return gameObject()->Child(i);
        }
        return nullptr;
    }
    // Press positions in the order of the taps, kept so that a test can check where a keyboard tap
    // landed.
    std::vector<Vector2> taps;
};

class KeyboardFocusTest : public ::testing::Test {
protected:
    // A control with a raycast-target image; x, y are its lower-left corner in screen pixels.
    template <class Control>
    Control* Add(const std::string& name, Transform* parent, float x, float y, float w, float h) {
        RectTransform* rect = MakeRect(name, parent, {0, 0}, {0, 0}, {0, 0}, {x, y}, {w, h});
        rect->gameObject()->AddComponent<Image>();
        return rect->gameObject()->template AddComponent<Control>();
    }
    void Press(Key key, bool shift = false) { ui.Frame({KeyEvent(key, shift)}); }
    // Gives the focused object's name, or "none" without a focus, so that a failed check prints
    // something readable.
    std::string Focused() const {
        const GameObject* o = KeyboardFocus::Get().Focused();
        return o != nullptr ? o->Name() : "none";
    }

    UiTestScene ui;
    Canvas* canvas = ui.MakePixelCanvas();
};

TEST_F(KeyboardFocusTest, TabGoesByRowsFromTheTopLeftAndSkipsWhatCannotBeTapped) {
    Add<Button>("Low", canvas->transform(), 400, 1000, 300, 100);
    // One row although their tops differ: each centre lies within the other's height.
    Add<Button>("Right", canvas->transform(), 600, 1680, 200, 160);
    Add<Toggle>("Left", canvas->transform(), 100, 1700, 200, 100);
    // Each of the next four is left out for a reason of its own: one cannot be used, one is
    // inactive, one spans x -500 to -300 and so lies left of the screen, and one lies under the
    // cover, a later sibling that spans y 300 to 600.
    Add<Button>("Disabled", canvas->transform(), 100, 1300, 200, 100)->SetInteractable(false);
    Add<Button>("Hidden", canvas->transform(), 100, 1200, 200, 100)->gameObject()->SetActive(false);
    Add<Button>("OffScreen", canvas->transform(), -500, 1500, 200, 100);
    Add<Button>("Covered", canvas->transform(), 100, 400, 200, 100);
    MakeRect("Cover", canvas->transform(), {0, 0}, {0, 0}, {0, 0}, {0, 300}, {1080, 300})
        ->gameObject()->AddComponent<Image>();
    ui.Frame();
    EXPECT_EQ(Focused(), "none");
    EXPECT_FALSE(KeyboardFocus::Get().RingShown());

    std::vector<std::string> order;
    // Four presses for three stops show that Tab wraps from the last to the first. Left's centre
    // is at 1750 and Right's at 1760, each inside the other's height, so they form one row ordered
    // by x, although Right reaches higher. Shift and Tab from Left then wraps back to Low.
    for (int i = 0; i < 4; ++i) {
        Press(Key::Tab);
        order.push_back(Focused());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Left", "Right", "Low", "Left"}));
    Press(Key::Tab, true);
    EXPECT_EQ(Focused(), "Low");
    EXPECT_TRUE(KeyboardFocus::Get().RingShown());
    // The point lies below the cover and on no control, so it is the pointer itself that hides the
    // ring, not a new focus.
    ui.Frame({Testing::Down(10, 10), Testing::Up(10, 10)});
    EXPECT_FALSE(KeyboardFocus::Get().RingShown()) << "the pointer hides the ring";
}

TEST_F(KeyboardFocusTest, EnterAndSpaceTapTheFocusedControlAndBackspaceIsBack) {
    Button* button = Add<Button>("Button", canvas->transform(), 100, 1700, 200, 100);
    Toggle* toggle = Add<Toggle>("Toggle", canvas->transform(), 100, 1000, 200, 100);
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    ui.Frame();
    Press(Key::Enter);
    EXPECT_EQ(clicks, 0) << "nothing has the focus yet";
    Press(Key::Tab);
    Press(Key::Enter);
    Press(Key::Space);
    // One click for each of the two keys; the Enter sent before anything had the focus did not
    // count.
    EXPECT_EQ(clicks, 2);
    Press(Key::Tab);
    Press(Key::Space);
    EXPECT_TRUE(toggle->IsOn());
    Press(Key::Backspace);
    EXPECT_TRUE(UiSystem::BackKeyReleased());
}

TEST_F(KeyboardFocusTest, APanelTakesTheFocusWhileShownAndGivesItBack) {
    Add<Button>("Top", canvas->transform(), 100, 1700, 200, 100);
    Add<Button>("Second", canvas->transform(), 100, 1500, 200, 100);
    RectTransform* panel = MakeRect("Panel", canvas->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    panel->gameObject()->AddComponent<Image>();
    // The button is made while its panel is still active, and the panel is hidden before the first
    // frame, so at first the stops are only the two buttons behind it.
    Add<Button>("Ok", panel, 400, 900, 200, 100);
    panel->gameObject()->SetActive(false);
    ui.Frame();
    Press(Key::Tab);
    // A second Tab moves on to Second, so that the return of the focus at the end cannot be
    // mistaken for a fresh start at the first stop.
    Press(Key::Tab);
    ASSERT_EQ(Focused(), "Second");

    panel->gameObject()->SetActive(true);
    // One frame without a key is enough to move the focus into the panel, since the panel now
    // covers both buttons behind it.
    ui.Frame();
    EXPECT_EQ(Focused(), "Ok");
    Press(Key::Tab);
    EXPECT_EQ(Focused(), "Ok") << "Tab stays inside the panel";
    panel->gameObject()->SetActive(false);
    ui.Frame();
    EXPECT_EQ(Focused(), "Second");
}

TEST_F(KeyboardFocusTest, ArrowsAndLettersMoveInsideAGroupThatTabTakesAsOneStop) {
    RectTransform* boardRect = MakeRect("Board", canvas->transform(), {0, 0}, {0, 0}, {0, 0}, {0, 700}, {900, 900});
    boardRect->gameObject()->AddComponent<Image>();
    Board* board = boardRect->gameObject()->AddComponent<Board>();
    const char* names[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I"};  // rows from the top
    // Cells fill three columns from the left and three rows from the top, 200 apart. For H, i is
    // 7, so it is in column 1 and row 2, at (350, 250) on the board. The board starts at y 700, so
    // the cell's corner on the screen is (350, 950), and half of 150 more gives its centre at
    // (425, 1025).
    for (int i = 0; i < 9; ++i) {
        RectTransform* cell = MakeRect(names[i], boardRect, {0, 0}, {0, 0}, {0, 0},
                                       {150.0f + 200.0f * static_cast<float>(i % 3), 650.0f - 200.0f * static_cast<float>(i / 3)},
                                       {150, 150});
        cell->gameObject()->AddComponent<Cell>();
    }
    Add<Button>("Below", canvas->transform(), 100, 300, 200, 100);
    ui.Frame();
    Press(Key::Tab);
    ASSERT_EQ(Focused(), "A");
    // Each move starts where the one before ended: from A right to B, diagonally down to F, down
    // to I, and so on. The order of the entries matters, and a new one must fit the cell reached
    // just before it.
    const struct {
        Key key;
        const char* expected;
    } moves[] = {
        {Key::Right, "B"}, {Key::DownRight, "F"}, {Key::Down, "I"}, {Key::Down, "I"},  // the edge keeps it
        {Key::UpLeft, "E"}, {Key::Left, "D"},     {Key::UpRight, "B"}, {Key::DownLeft, "D"},
    };
    for (const auto& move : moves) {
        Press(move.key);
        EXPECT_EQ(Focused(), move.expected);
    }
    ui.Frame({LetterEvent(U'H')});
    EXPECT_EQ(Focused(), "H");
    // Cells have no image or click handler of their own, so the tap falls on the board's image and
    // the board records it.
    Press(Key::Space);
    ASSERT_EQ(board->taps.size(), 1u);
    EXPECT_EQ(board->taps[0], (Vector2{425.0f, 1025.0f})) << "the tap lands on the focused cell's centre";
    Press(Key::Tab);
    EXPECT_EQ(Focused(), "Below") << "the group is one stop";
    // Focus left the group from H, yet coming back even from below lands on A: neither the last
    // cell used nor the nearest one is remembered.
    Press(Key::Tab, true);
    EXPECT_EQ(Focused(), "A") << "entering a group lands on its first member";
}

// A list of twelve rows in a view three rows high, between a button above and one below.
TEST_F(KeyboardFocusTest, RowsScrolledOutOfAListAreStopsAndFocusingOneScrollsItIn) {
    Add<Button>("Above", canvas->transform(), 100, 1700, 200, 100);
    RectTransform* list = MakeRect("List", canvas->transform(), {0, 0}, {0, 0}, {0, 0}, {100, 900}, {400, 600});
    list->gameObject()->AddComponent<Image>();
    auto* scroll = list->gameObject()->AddComponent<ScrollRect>();
    list->gameObject()->AddComponent<RectMask>();
    // The content hangs from the top edge of the list and is 12 x 200 = 2400 high, four times the
    // view's 600. Each row is 180 high with a gap of 20, so unscrolled the view shows rows 0 to 2,
    // and row 3 starts just below it.
    RectTransform* content = MakeRect("Content", list, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 2400});
    scroll->SetContent(content);
    std::vector<int> clicks(12, 0);
    std::vector<RectTransform*> rows;
    for (int i = 0; i < 12; ++i) {
        RectTransform* row = MakeRect("Row" + std::to_string(i), content, {0, 1}, {1, 1}, {0.5f, 1},
                                      {0, -200.0f * static_cast<float>(i)}, {0, 180});
        row->gameObject()->AddComponent<Image>();
        // The index is captured by value because the loop variable is gone when the click comes.
        // The counter list has its full size from the start.
        row->gameObject()->AddComponent<Button>()->onClick.Add([&clicks, i] { ++clicks[static_cast<std::size_t>(i)]; });
        rows.push_back(row);
    }
    Add<Button>("Below", canvas->transform(), 100, 500, 200, 100);
    ui.Frame();

    std::vector<std::string> order;
    // Fifteen presses make one full round: Above, twelve rows, Below, and Above again.
    for (int i = 0; i < 15; ++i) {
        Press(Key::Tab);
        order.push_back(Focused());
        if (Focused().starts_with("Row")) {
            const Rect view = list->WorldRect();
            const Rect row = KeyboardFocus::Get().Focused()->GetRectTransform()->WorldRect();
            // The whole row must lie within the list, not just a part of it; the 0.01 allows for
            // rounding in the scroll position.
            EXPECT_TRUE(row.y >= view.y - 0.01f && row.yMax() <= view.yMax() + 0.01f) << Focused() << " is not in view";
        }
    }
    std::vector<std::string> expected{"Above"};
    for (int i = 0; i < 12; ++i) expected.push_back("Row" + std::to_string(i));
    expected.insert(expected.end(), {"Below", "Above"});
    EXPECT_EQ(order, expected) << "the list keeps its place in the order, scrolled however far";

    // Enter on a row far from the view presses that row, and only it; so does the arrow key's way there.
    const struct {
        // The keys start from wherever the focus was left. From Above, ten Tabs reach row 9, since
        // the first one lands on row 0; seven steps up lead to row 2, and nine down to row 11.
        std::vector<Key> keys;
        int row;
    } presses[] = {
        {{Key::Tab, Key::Tab, Key::Tab, Key::Tab, Key::Tab, Key::Tab, Key::Tab, Key::Tab, Key::Tab, Key::Tab}, 9},
        {{Key::Up, Key::Up, Key::Up, Key::Up, Key::Up, Key::Up, Key::Up}, 2},
        {{Key::Down, Key::Down, Key::Down, Key::Down, Key::Down, Key::Down, Key::Down, Key::Down, Key::Down}, 11},
    };
    for (const auto& press : presses) {
        for (Key key : press.keys) Press(key);
        Press(Key::Enter);
        std::vector<int> want(12, 0);
        want[static_cast<std::size_t>(press.row)] = 1;
        EXPECT_EQ(clicks, want) << "pressed row " << press.row;
        // Cleared for the next turn, so each comparison covers a single press.
        std::fill(clicks.begin(), clicks.end(), 0);
    }

    // Row 11 was focused last and so has been scrolled into view; its rectangle gives the place
    // where it is now.
    const Vector2 shown = rows[11]->WorldRect().center();
    ui.Frame({Testing::Down(shown.x, shown.y), Testing::Up(shown.x, shown.y)});
    EXPECT_EQ(clicks[11], 1) << "a tap reaches a row the list shows after scrolling";

    // The wheel scrolls the focused row away: no ring stands over what is beside the list.
    ui.Frame({Testing::Wheel(300, 1200, 40)});
    ui.DrawFrame();
    // Count of a frame without the ring. Giving the row the focus again must add exactly one call,
    // because the whole ring is drawn in a single one.
    const std::size_t drawn = ui.backend.DrawCalls().size();
    KeyboardFocus::Get().SetFocus(rows[11]->gameObject());
    ui.DrawFrame();
    EXPECT_EQ(ui.backend.DrawCalls().size(), drawn + 1) << "focused again, it is back in view with its ring";

    // Covered by a panel, the list offers none of its rows.
    MakeRect("Panel", canvas->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})->gameObject()->AddComponent<Image>();
    std::vector<GameObject*> targets;
    ui.Frame();
    // The panel spans the canvas and holds no control, so the buttons above and below the list
    // drop out along with the rows, and nothing is left to focus.
    KeyboardFocus::CollectTargets(ui.scene, targets);
    EXPECT_TRUE(targets.empty());
}

TEST_F(KeyboardFocusTest, TheRingIsDrawnInTwoContrastingBandsAroundTheTarget) {
    Add<Button>("Button", canvas->transform(), 100, 1700, 200, 100);
    ui.Frame();
    ui.DrawFrame();
    // Kept as a number, because the backend's list of calls is different after the next frame is
    // drawn.
    const std::size_t before = ui.backend.DrawCalls().size();
    Press(Key::Tab);
    ui.DrawFrame();
    const auto& calls = ui.backend.DrawCalls();
    ASSERT_EQ(calls.size(), before + 1);
    const auto& ring = calls.back().vertices;
    // Two bands of four sides, each side a quad of two triangles with six vertices: 2 x 4 x 6 =
    // 48. The dark band comes first and the light one last, so the first and the last vertex give
    // the two colours.
    ASSERT_EQ(ring.size(), 48u);  // two frames of four quads
    const Color dark = ring.front().color;
    const Color light = ring.back().color;
    // The two bands' contrast is the product of each one's contrast with any colour between them, so 9:1
    // between the bands means 3:1 for one of them against anything beside the ring.
    auto linear = [](float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
    // Relative luminance weighs the linear values of red, green and blue. White gives 1 and black
    // 0, so their ratio below would be 1.05 / 0.05 = 21, the highest possible.
    auto luminance = [&](Color c) { return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b); };
    EXPECT_GE((luminance(light) + 0.05f) / (luminance(dark) + 0.05f), 9.0f);
    // Starts far to the right of the screen so that the first vertex replaces it. The button's
    // left edge is at x 100, and the smallest vertex x has to be below that.
    float left = 1e9f;
    for (const Vertex& v : ring) left = std::min(left, v.position.x);
    EXPECT_LT(left, 100.0f) << "outside the target";
}

}  // namespace
}  // namespace Engine
