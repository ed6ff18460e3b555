/*
 * Checks which object gets a pointer event when input runs through a small canvas: the climb to
 * parents, clicks against drags, what lies on top, masks, and the reactions of buttons and
 * toggles. Events handed to ui.Frame() reach handler components, which append to a log shared by
 * the test, and comparing the whole log makes an extra or misplaced event fail as much as a
 * missing one. The raycast tests ask EventSystem directly for the object at a point. The last test
 * builds its own scene to see that a copied button works on its own parts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Toggle.h"
#include "UiTestScene.h"

namespace Engine {
namespace {

using Testing::Down;
using Testing::MakeRect;
using Testing::Move;
using Testing::UiTestScene;
using Testing::Up;

// Writes "name:kind" for every event it receives.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    TG_COMPONENT(Recorder)
    Recorder() = default;
    // A copy keeps the same log pointer and name, so its entries cannot be told from the
    // original's.
    Recorder(const Recorder&) = default;
    Recorder(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}

    void OnPointerDown(const PointerEventData&) override { Write("down"); }
    void OnPointerUp(const PointerEventData&) override { Write("up"); }
    void OnPointerClick(const PointerEventData&) override { Write("click"); }
    void OnBeginDrag(const PointerEventData& e) override {
        Write("begin");
        lastPress = e.pressPosition;
    }
    void OnDrag(const PointerEventData& e) override {
        Write("drag");
        lastPosition = e.position;
        lastDelta = e.delta;
    }
    void OnEndDrag(const PointerEventData&) override { Write("end"); }

    // Taken from the latest begin and drag events; each drag overwrites the values of the one
    // before.
    Vector2 lastPress, lastPosition, lastDelta;

private:
    void Write(const char* kind) { log_->push_back(name_ + ":" + kind); }
    // Not owned. It is null after default construction, and Write() needs it set, so a recorder
    // that is to receive events must get a log that outlives them.
    std::vector<std::string>* log_ = nullptr;
    std::string name_;
};

// Only clicks.
class ClickOnly : public Component, public IPointerClickHandler {
public:
    TG_COMPONENT(ClickOnly)
    ClickOnly() = default;
    ClickOnly(const ClickOnly&) = default;
    explicit ClickOnly(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
    void OnPointerClick(const PointerEventData&) override { log_->push_back(name_ + ":click"); }

private:
    std::vector<std::string>* log_ = nullptr;
    std::string name_;
};

using Log = std::vector<std::string>;

// Compares each component with gtest's float tolerance, so rounding in the layout maths does not
// fail a test.
void ExpectVector(Vector2 actual, Vector2 expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
}

// A pixel canvas (scale 1) on a 1000 x 1000 screen with two 200 x 200 tiles side by side on a board.
struct Routing : ::testing::Test {
    // Members are initialised in the order they stand in: the canvas needs ui, the board needs the
    // canvas, and both tiles need the board. Moving one up would use a pointer that is not set
    // yet.
    UiTestScene ui{{1000, 1000}};
    Log log;
    Canvas* canvas = ui.MakePixelCanvas();
    // Centred on the screen, the board covers x 200 to 800 and y 300 to 700. The tiles' centres
    // are 150 to either side, so (350, 500) is the middle of left, which spans x 250 to 450, and
    // (650, 500) the middle of right, which spans x 550 to 750.
    RectTransform* board = MakeRect("Board", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 400});
    RectTransform* left = MakeRect("Left", board, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-150, 0}, {200, 200});
    RectTransform* right = MakeRect("Right", board, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {150, 0}, {200, 200});

    void SetUp() override {
        board->gameObject()->AddComponent<Image>();
        left->gameObject()->AddComponent<Image>();
        right->gameObject()->AddComponent<Image>();
        ui.Frame();
    }
    // The second frame brings no input, so a log compared afterwards would also show an event sent
    // one frame late.
    void Run(const std::vector<InputEvent>& input) {
        ui.Frame(input);
        ui.Frame();
    }
};

// The pointer moves by (2, 3) between press and release, about 3.6 pixels, which is too little for
// a drag, so no begin or drag entry may appear.
TEST_F(Routing, PressAndReleaseOnOneObjectIsAClick) {
    left->gameObject()->AddComponent<Recorder>(&log, "left");
    Run({Down(350, 500), Move(352, 503), Up(352, 503)});
    EXPECT_EQ(log, (Log{"left:down", "left:up", "left:click"}));
}

// The press lands on left, which has no down handler, and climbs to board. The click is still
// left's, because the handler is looked up separately for each kind of event.
TEST_F(Routing, EachKindGoesUpTheParentsToTheFirstObjectWithThatHandler) {
    board->gameObject()->AddComponent<Recorder>(&log, "board");
    left->gameObject()->AddComponent<ClickOnly>(&log, "left");
    Run({Down(350, 500), Up(350, 500)});
    // The tile handles clicks itself; down and up are the board's.
    EXPECT_EQ(log, (Log{"board:down", "board:up", "left:click"}));
}

// Both tiles handle clicks, so the empty log shows that neither the pressed one nor the one under
// the release gets a click.
TEST_F(Routing, ReleasingOverAnotherObjectIsNoClick) {
    left->gameObject()->AddComponent<ClickOnly>(&log, "left");
    right->gameObject()->AddComponent<ClickOnly>(&log, "right");
    Run({Down(350, 500), Up(650, 500)});
    EXPECT_TRUE(log.empty());
}

TEST_F(Routing, DragEventsStayWithTheObjectThatBeganTheDragAndNoClickFollows) {
    Recorder* recorder = board->gameObject()->AddComponent<Recorder>(&log, "board");
    right->gameObject()->AddComponent<Recorder>(&log, "right");
    // The first move is 50 pixels, enough to start the drag, and gives both begin and drag. The
    // second ends over right, whose own recorder must stay silent.
    Run({Down(350, 500), Move(400, 500), Move(650, 520), Up(650, 520)});
    EXPECT_EQ(log, (Log{"board:down", "board:begin", "board:drag", "board:drag", "board:up", "board:end"}));
    // The begin event carries the point of the press, not the point where the drag was noticed.
    // The last delta is the step from the previous move: 650 - 400 = 250 and 520 - 500 = 20.
    ExpectVector(recorder->lastPress, {350, 500});
    ExpectVector(recorder->lastPosition, {650, 520});
    ExpectVector(recorder->lastDelta, {250, 20});
}

// Cases of 19 and 21 pixels lie on either side of the threshold of 20, which is 10 canvas units
// times the scale of 2. The tile is 100 units wide, so it covers x 400 to 600 on the screen, and
// even a move of 60 is released over it. A missing click is therefore due to the drag and not to
// leaving the tile.
TEST(DragThreshold, ScalesWithTheCanvasAndMovementBelowItKeepsTheClick) {
    struct Case {
        float move;
        bool drags;
    };
    // Reference 500 x 500 on a 1000 x 1000 screen: scale factor 2, threshold 20 pixels.
    const Case cases[] = {{5, false}, {19, false}, {21, true}, {60, true}};
    for (const Case& c : cases) {
        // Scene and log are new for each case, so the log holds the events of one gesture only.
        UiTestScene ui({1000, 1000});
        Log log;
        Canvas* canvas = ui.MakeCanvas({500, 500});
        RectTransform* tile = MakeRect("Tile", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
        tile->gameObject()->AddComponent<Image>();
        tile->gameObject()->AddComponent<Recorder>(&log, "tile");
        ui.Frame();
        ui.Frame({Down(500, 500), Move(500 + c.move, 500), Up(500 + c.move, 500)});
        const Log drag{"tile:down", "tile:begin", "tile:drag", "tile:up", "tile:end"};
        const Log click{"tile:down", "tile:up", "tile:click"};
        EXPECT_EQ(log, c.drags ? drag : click) << "moved " << c.move;
    }
}

// The small tile covers x 300 to 400 over left's 250 to 450, so x 350 hits both and x 270 only
// left. Each step then takes the current winner out of the running, and the ray must fall to the
// next object below. Raycast answers from the current state: no frame runs between a change and
// its check.
TEST_F(Routing, TopmostRaycastTargetWins) {
    // The later sibling is drawn on top.
    RectTransform* over = MakeRect("Over", board, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-150, 0}, {100, 100});
    Image* overImage = over->gameObject()->AddComponent<Image>();
    ui.Frame();
    EXPECT_EQ(EventSystem::Raycast(ui.scene, {350, 500}), over->gameObject());
    EXPECT_EQ(EventSystem::Raycast(ui.scene, {270, 500}), left->gameObject()) << "outside the smaller one";
    overImage->SetRaycastTarget(false);
    EXPECT_EQ(EventSystem::Raycast(ui.scene, {350, 500}), left->gameObject()) << "not a target";
    // The small tile is board's child, not left's, so it stays active; it is passed over because
    // it is no longer a raycast target.
    left->gameObject()->SetActive(false);
    EXPECT_EQ(EventSystem::Raycast(ui.scene, {350, 500}), board->gameObject()) << "inactive";
    EXPECT_EQ(EventSystem::Raycast(ui.scene, {10, 10}), nullptr);

    // A canvas of higher sort order is on top whatever the scene order.
    Canvas* front = ui.MakePixelCanvas("Front");
    // The front canvas is made later but has the lower order, 5 against 10, so right still wins.
    // With 11 its popup, which covers the whole screen, takes the same point.
    front->SetSortOrder(5);
    canvas->SetSortOrder(10);
    RectTransform* popup = MakeRect("Popup", front->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1000, 1000});
    popup->gameObject()->AddComponent<Image>();
    ui.Frame();
    EXPECT_EQ(EventSystem::Raycast(ui.scene, {650, 500}), right->gameObject());
    front->SetSortOrder(11);
    EXPECT_EQ(EventSystem::Raycast(ui.scene, {650, 500}), popup->gameObject());
}

TEST_F(Routing, MasksHideTheirChildrenFromThePointer) {
    board->gameObject()->AddComponent<RectMask>();
    // The tile's centre moves to x 500 - 350 = 150, so it spans 50 to 250 while the board begins
    // at 200. Hence 220 lies in both, and 180 lies on the tile but outside the mask, where nothing
    // else can be hit.
    left->SetAnchoredPosition({-350, 0});  // now half outside the 600 wide board
    ui.Frame();
    EXPECT_EQ(EventSystem::Raycast(ui.scene, {220, 500}), left->gameObject());
    EXPECT_EQ(EventSystem::Raycast(ui.scene, {180, 500}), nullptr);
}

TEST_F(Routing, ButtonsAndTogglesReactToClicksOnly) {
    Button* button = left->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.Add([&clicks] { ++clicks; });
    Toggle* toggle = right->gameObject()->AddComponent<Toggle>();
    std::vector<bool> values;
    toggle->onValueChanged.Add([&values](bool on) { values.push_back(on); });

    // Press and release come in separate frames so that the pressed tint can be read in between.
    ui.Frame({Down(350, 500)});
    EXPECT_EQ(left->gameObject()->GetComponent<Image>()->Tint(), button->PressedColor()) << "pressed look";
    ui.Frame({Up(350, 500)});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(left->gameObject()->GetComponent<Image>()->Tint(), button->NormalColor());
    button->SetInteractable(false);
    Run({Down(350, 500), Up(350, 500)});
    EXPECT_EQ(clicks, 1) << "not interactable";

    // The toggle starts off, so two clicks report true and then false. Setting it without notice
    // afterwards changes its state but leaves the two reported values as they are.
    Run({Down(650, 500), Up(650, 500)});
    Run({Down(650, 500), Up(650, 500)});
    EXPECT_EQ(values, (std::vector<bool>{true, false}));
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_EQ(values.size(), 2u);
}

// The recorder is destroyed after its first drag event, while the pointer is still down. The later
// move and release must add nothing to the log, yet the release must still end the press.
TEST_F(Routing, DestroyingTheDragTargetMidDragSendsNothingMore) {
    board->gameObject()->AddComponent<Recorder>(&log, "board");
    ui.Frame({Down(350, 500), Move(400, 500)});
    Destroy(board->gameObject());
    ui.Frame({Move(450, 500), Up(450, 500)});
    EXPECT_EQ(log, (Log{"board:down", "board:begin", "board:drag"}));
    EXPECT_FALSE(EventSystem::Get().IsPointerDown());
}

// The flag holds for the frame that carried the key, and the next frame without it clears it. Code
// that reacts to the key has to ask in that same frame.
TEST_F(Routing, BackKeyIsReportedForOneFrame) {
    ui.Frame({{InputType::BackKey, {}, 0.0f}});
    EXPECT_TRUE(UiSystem::BackKeyReleased());
    EXPECT_TRUE(EventSystem::BackKeyReleased());
    ui.Frame();
    EXPECT_FALSE(UiSystem::BackKeyReleased());
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

// The button tints an image on a child, so copying the card must point the copy's target graphic
// at the copy's own child. If it still pointed at the original, pressing the copy would colour the
// wrong card.
TEST(CopiedControls, ACopiedButtonTintsAndClicksItsOwnParts) {
    UiTestScene ui({1000, 1000});
    Canvas* canvas = ui.MakePixelCanvas();
    RectTransform* templ = MakeRect("Card", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-200, 0}, {100, 100});
    RectTransform* background = MakeRect("Background", templ, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    background->gameObject()->AddComponent<Image>();
    Button* button = templ->gameObject()->AddComponent<Button>();
    button->SetTargetGraphic(background->gameObject()->GetComponent<Image>());
    GameObject* copy = Instantiate(templ->gameObject(), canvas->transform());
    // Moves the copy's centre to x 700 while the original stays at 300. Both are 100 wide, so a
    // press at 700 cannot touch the original.
    copy->GetRectTransform()->SetAnchoredPosition({200, 0});
    Button* copied = copy->GetComponent<Button>();
    int clicks = 0;
    copied->onClick.Add([&clicks] { ++clicks; });
    ui.Frame();
    ASSERT_NE(copied->TargetGraphic(), button->TargetGraphic());
    EXPECT_EQ(copied->TargetGraphic()->gameObject()->Parent(), copy);
    ui.Frame({Down(700, 500)});
    EXPECT_EQ(copied->TargetGraphic()->Tint(), copied->PressedColor());
    EXPECT_EQ(button->TargetGraphic()->Tint(), button->NormalColor());
    ui.Frame({Up(700, 500)});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace Engine
