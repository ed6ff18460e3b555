/*
 * Drags a pointer across a letter board and checks the line drawn through the chosen tiles: one
 * segment between each two neighbours in the chain, plus an end image on the last tile. Each test
 * builds the scene, sets up a board, holds a drag open to inspect the line, then releases it in
 * most cases. Holding and releasing are separate steps because the line disappears when the drag
 * ends. Between them the tests cover direction, size, pool growth, a board replaced in mid-drag
 * and a disabled line.
 */
#include "tests/game/PlayField/PlayFieldFixture.h"

#include <cmath>

namespace Tollgrove::WordGame::Testing {
namespace {

// Folds an angle into the range above -180 up to and including 180, so that equal rotations
// compare equal: 315 becomes -45, and -180 becomes 180. One correction is enough because fmod
// already leaves a value strictly between -360 and 360.
float Normalised(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

class SelectionLine : public PlayFieldFixture {
protected:
    /// The active segments in the line container, in sibling order.
    std::vector<Engine::RectTransform*> ActiveSegments() const {
        std::vector<Engine::RectTransform*> out;
        Engine::GameObject* container = board->lineContainer->gameObject();
        for (std::size_t i = 0; i < container->ChildCount(); ++i) {
            Engine::GameObject* child = container->Child(i);
            // The end image is a child of the same container, so it is left out here to keep the
            // counts to segments alone.
            if (child->ActiveSelf() && child != board->LineEnd()->gameObject())
                out.push_back(child->GetRectTransform());
        }
        return out;
    }
    Engine::RectTransform* End() const { return board->LineEnd()->rectTransform(); }
    bool EndShown() const { return board->LineEnd()->gameObject()->ActiveSelf(); }

    /// Presses on the first cell and moves through the others without releasing.
    void Hold(const std::vector<int>& cells) {
        // Without an Up event the drag stays open across later frames until Release. Consecutive
        // cells must be neighbours, since there is a single move per cell and the board skips a
        // tile that does not touch the last one.
        std::vector<Engine::InputEvent> input;
        Vector2 p = CentreOf(cells[0]);
        input.push_back(Engine::Testing::Down(p.x, p.y));
        // Crosses the drag threshold while still near the first tile; the loop then returns to
        // that tile's centre.
        input.push_back(Engine::Testing::Move(p.x + 12.0f, p.y));
        for (int cell : cells) {
            p = CentreOf(cell);
            input.push_back(Engine::Testing::Move(p.x, p.y));
        }
        ui->Frame(input);
    }
    void Release() { ui->Frame({Engine::Testing::Up(0.0f, 0.0f)}); }
};

TEST_F(SelectionLine, RotationsAndMirroringForTheEightDirections) {
    Build();
    SetupBoard(MakeState(3, u"ABCDEFGHI", {u"ABC"}));
    struct Case {
        const char* direction;
        int to;  // from the middle cell 4
        float segmentRotation;
        float endScaleX;
        float endRotation;
    };
    const float s = 1.0f;  // a 3 x 3 board draws the line at the templates' size
    // Directions with a rightward part mirror the end image and reuse the segment's angle. The
    // others leave it unmirrored and turn it by the segment's angle minus 180: up gives 90 - 180 =
    // -90, down and left gives -135 - 180 = -315, which is 45.
    const Case cases[] = {
        {"right", 5, 0.0f, -s, 0.0f},  {"up and right", 2, 45.0f, -s, 45.0f},
        {"up", 1, 90.0f, s, -90.0f},   {"up and left", 0, 135.0f, s, -45.0f},
        {"left", 3, 180.0f, s, 0.0f},  {"down and left", 6, -135.0f, s, 45.0f},
        {"down", 7, -90.0f, s, 90.0f}, {"down and right", 8, -45.0f, -s, -45.0f},
    };
    for (const Case& c : cases) {
        Hold({4, c.to});
        std::vector<Engine::RectTransform*> segments = ActiveSegments();
        ASSERT_EQ(segments.size(), 1u) << c.direction;
        EXPECT_NEAR(Normalised(segments[0]->EulerAngles().z), c.segmentRotation, 1e-3f) << c.direction;
        ASSERT_TRUE(EndShown()) << c.direction;
        EXPECT_FLOAT_EQ(End()->LocalScale().x, c.endScaleX) << c.direction;
        EXPECT_FLOAT_EQ(End()->LocalScale().y, s) << c.direction;
        EXPECT_NEAR(Normalised(End()->EulerAngles().z), c.endRotation, 1e-3f) << c.direction;
        EXPECT_EQ(End()->AnchoredPosition(),
                  board->GridObjects()[static_cast<std::size_t>(c.to)]->GetRectTransform()->AnchoredPosition())
            << c.direction;
        // The two-letter chains are not in the word list, so no tile is used up and the middle
        // cell can start the next case.
        Release();
        EXPECT_TRUE(ActiveSegments().empty()) << c.direction;
        EXPECT_FALSE(EndShown()) << c.direction;
    }
}

TEST_F(SelectionLine, SegmentSizeOnAFourByFourBoard) {
    Options options;
    options.boardSize = {800.0f, 800.0f};
    options.look.tileSpacing = 0.0f;
    options.look.lineThickness = 20.0f;
    Build(options);
    SetupBoard(MakeState(4, u"ABCDEFGHIJKLMNOP", {u"AB"}));
    ASSERT_EQ(board->GridObjects()[0]->GetRectTransform()->AnchoredPosition(), (Vector2{100.0f, -100.0f}));
    ASSERT_EQ(board->GridObjects()[1]->GetRectTransform()->AnchoredPosition(), (Vector2{300.0f, -100.0f}));

    Hold({0, 1});
    std::vector<Engine::RectTransform*> segments = ActiveSegments();
    ASSERT_EQ(segments.size(), 1u);
    Engine::RectTransform* segment = segments[0];
    EXPECT_EQ(segment->AnchoredPosition(), (Vector2{200.0f, -100.0f}));
    // The centres are 200 apart and the scale is 3 / 4 = 0.75, so the unscaled length is 200 /
    // 0.75 + 20 = 286.6667. Scaled, that is 215: the distance plus one drawn thickness of 15.
    EXPECT_NEAR(segment->Size().x, 286.6667f, 1e-3f);
    EXPECT_FLOAT_EQ(segment->Size().y, 20.0f);
    EXPECT_FLOAT_EQ(segment->LocalScale().x, 0.75f);
    EXPECT_NEAR(Normalised(segment->EulerAngles().z), 0.0f, 1e-4f);
    // Drawn: 215 long and 15 thick.
    ui->Frame();
    Engine::Rect drawn = segment->WorldRect();
    EXPECT_NEAR(drawn.width, 215.0f, 1e-2f);
    EXPECT_NEAR(drawn.height, 15.0f, 1e-2f);
    Release();
}

TEST_F(SelectionLine, OneTileShowsOnlyTheEndAndLongChainsGrowThePool) {
    Build();
    SetupBoard(MakeState(6, std::u16string(36, u'A'), {u"AAAAAAA"}));
    Hold({0});
    EXPECT_TRUE(ActiveSegments().empty());
    ASSERT_TRUE(EndShown());
    EXPECT_EQ(End()->LocalScale(), (Engine::Vector3{0.5f, 0.5f, 1.0f}));  // n = 6: half the 3 x 3 scale
    EXPECT_FLOAT_EQ(End()->EulerAngles().z, 0.0f);
    Release();

    ASSERT_EQ(board->LineSegmentPool()->InstantiatedObjects().size(), 5u);
    // A row has six cells, so the chain turns down from cell 5 to cell 11 for its seventh tile.
    // The sixth segment is one more than the pool held.
    Hold({0, 1, 2, 3, 4, 5, 11});  // seven tiles, six segments
    EXPECT_EQ(ActiveSegments().size(), 6u);
    EXPECT_EQ(board->LineSegmentPool()->InstantiatedObjects().size(), 6u);
    // Later siblings are drawn on top, so a segment added while the pool grows must not stay
    // behind the end image in the child order.
    EXPECT_EQ(board->lineContainer->gameObject()->Child(board->lineContainer->gameObject()->ChildCount() - 1),
              board->LineEnd()->gameObject())
        << "the end image is drawn above the segments";
    Release();
    EXPECT_TRUE(ActiveSegments().empty());
    // Released segments are hidden but kept in the pool for reuse, so the count does not fall back
    // to five.
    EXPECT_EQ(board->LineSegmentPool()->InstantiatedObjects().size(), 6u);
}

TEST_F(SelectionLine, ANewBoardDuringADragDropsTheChainAndItsLine) {
    Build();
    SetupBoard(MakeState(3, u"ABCDEFGHI", {u"ABC"}));
    Hold({0, 1, 2});
    ASSERT_EQ(ActiveSegments().size(), 2u);
    // The new board has the same letters and word, so an old chain that survived would spell ABC
    // here and show up in the found words after the release.
    SetupBoard(MakeState(3, u"ABCDEFGHI", {u"ABC"}));
    EXPECT_TRUE(ActiveSegments().empty());
    EXPECT_FALSE(EndShown());
    EXPECT_EQ(board->SelectedWord(), u"");
    Release();
    EXPECT_TRUE(board->FoundWords().empty()) << "the old chain is not submitted on the new board";
}

TEST_F(SelectionLine, ADisabledLineNeverShows) {
    Build();
    board->enableLine = false;
    SetupBoard(MakeState(3, u"ABCDEFGHI", {u"ABC"}));
    Hold({0, 1, 2});
    EXPECT_EQ(board->SelectedWord(), u"ABC");
    // The selected tiles show their selected look while the drag lasts.
    EXPECT_EQ(TileAt(1)->backgroundImage->color(), TileAt(1)->backgroundSelectedColor);
    EXPECT_EQ(TileAt(1)->letterText->color(), TileAt(1)->letterSelectedColor);
    // Cell 3 is outside the chain and shows that only selected tiles change colour.
    EXPECT_EQ(TileAt(3)->backgroundImage->color(), TileAt(3)->backgroundNormalColor);
    EXPECT_TRUE(ActiveSegments().empty());
    EXPECT_FALSE(EndShown());
    Release();
    EXPECT_EQ(TileAt(1)->backgroundImage->color(), TileAt(1)->backgroundNormalColor);
    EXPECT_EQ(TileAt(1)->letterText->color(), TileAt(1)->letterNormalColor);
}

}  // namespace
}  // namespace Tollgrove::WordGame::Testing
