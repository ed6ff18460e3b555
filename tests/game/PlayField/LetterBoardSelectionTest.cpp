#include "tests/game/PlayField/PlayFieldFixture.h"

#include <cmath>

#include "engine/core/Utf8.h"

namespace Tollgrove::WordGame::Testing {
namespace {

TEST(LetterBoardTouchSquare, EdgesAreOutside) {
    // Tile size 100, canvas scale factor 2, touch offset 0.8: half-size 80 around (500, 800).
    const float half = 100.0f * 2.0f * 0.8f * 0.5f;
    struct Case {
        Vector2 point;
        bool inside;
    };
    const Case cases[] = {
        {{500.0f, 800.0f}, true},  {{420.5f, 800.0f}, true},  {{579.5f, 879.5f}, true},  {{420.0f, 800.0f}, false},
        {{580.0f, 800.0f}, false}, {{500.0f, 720.0f}, false}, {{500.0f, 880.0f}, false}, {{600.0f, 800.0f}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LetterBoard::IsInTouchSquare(c.point, {500.0f, 800.0f}, half), c.inside)
            << c.point.x << ", " << c.point.y;
    }
}

TEST(LetterBoardNeighbours, EightNeighboursAndNoWrapAround) {
    struct Case {
        int last;
        int next;
        bool neighbours;
    };
    // A 4 x 4 board: cell 5 is row 1, column 1.
    const Case cases[] = {
        {5, 0, true},  {5, 1, true},  {5, 2, true},   {5, 4, true},    {5, 6, true},  {5, 8, true},
        {5, 9, true},  {5, 10, true}, {5, 7, false},  {5, 13, false},  {3, 4, false}, {4, 3, false},
        {0, 2, false}, {0, 8, false}, {15, 10, true}, {12, 15, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LetterBoard::AreNeighbourCells(c.last, c.next, 4), c.neighbours) << c.last << " -> " << c.next;
    }
}

class LetterBoardSelection : public PlayFieldFixture {
protected:
    struct Found {
        std::u16string word;
        std::vector<int> cells;
        bool foundAll;
    };

    void Listen() {
        board->OnWordFound += [this](const std::u16string& word, const std::vector<LetterTile*>& tiles, bool all) {
            Found f{word, {}, all};
            for (LetterTile* tile : tiles) f.cells.push_back(tile->TileIndex());
            found.push_back(f);
        };
        board->OnSelectedWordChanged += [this](const std::u16string& word) { selections.push_back(word); };
    }

    std::vector<Found> found;
    std::vector<std::u16string> selections;
};

TEST_F(LetterBoardSelection, TheTouchSquareUsesTheCanvasScaleFactor) {
    Options options;
    options.reference = {540.0f, 960.0f};  // scale factor 2 on the 1080 x 1920 screen
    options.boardSize = {320.0f, 320.0f};
    options.look.tileSpacing = 10.0f;
    options.look.tileTouchOffset = 0.8f;
    Build(options);
    ASSERT_FLOAT_EQ(canvas->ScaleFactor(), 2.0f);
    SetupBoard(MakeState(3, u"CATDOGEMU", {u"CAT"}));
    ASSERT_FLOAT_EQ(board->CurrentTileSize(), 100.0f);
    Listen();

    const Vector2 c = CentreOf(4);
    auto pressAt = [&](Vector2 p) {
        selections.clear();
        // Begin the drag on the board between two touch squares (80 to 140 above the centre), then move
        // onto the point.
        ui->Frame({Engine::Testing::Down(c.x, c.y + 110.0f), Engine::Testing::Move(c.x, c.y + 135.0f),
                   Engine::Testing::Move(p.x, p.y), Engine::Testing::Up(p.x, p.y)});
        return selections.size() == 2 ? selections[0] : std::u16string();
    };
    EXPECT_EQ(pressAt({c.x - 79.5f, c.y}), u"O");
    EXPECT_EQ(pressAt({c.x - 80.0f, c.y}), u"");
    EXPECT_EQ(pressAt({c.x + 79.5f, c.y + 79.5f}), u"O");
    EXPECT_EQ(pressAt({c.x, c.y - 80.0f}), u"");
}

TEST_F(LetterBoardSelection, ADragThatSpellsAWordReportsItsTiles) {
    Build();
    SetupBoard(MakeState(3, u"CATDOGEMU", {u"CAT", u"DOG", u"EMU"}));
    Listen();

    Drag({0, 1, 2});
    Drag({3, 4, 5});
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].word, u"CAT");
    EXPECT_EQ(found[0].cells, (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(found[0].foundAll);
    EXPECT_EQ(found[1].word, u"DOG");
    EXPECT_FALSE(found[1].foundAll);
    EXPECT_EQ(selections, (std::vector<std::u16string>{u"C", u"CA", u"CAT", u"", u"D", u"DO", u"DOG", u""}));
    // Traced from its end, a word spells something else.
    Drag({8, 7, 6});
    EXPECT_EQ(found.size(), 2u);
    Drag({6, 7, 8});
    ASSERT_EQ(found.size(), 3u);
    EXPECT_TRUE(found[2].foundAll);
    for (int cell = 0; cell < 9; ++cell) EXPECT_TRUE(TileAt(cell)->Found()) << cell;
    EXPECT_EQ(board->FoundWords(), (std::vector<std::u16string>{u"CAT", u"DOG", u"EMU"}));
}

TEST_F(LetterBoardSelection, NothingOrAWordFoundBeforeOnlyClearsTheSelection) {
    Build();
    // CAT twice: either path finds it, and only the tiles used are marked.
    SetupBoard(MakeState(3, u"CATXYZCAT", {u"CAT", u"ZY"}));
    Listen();

    Drag({0, 4, 8});  // C, Y, T: no word
    EXPECT_TRUE(found.empty());
    EXPECT_EQ(selections.back(), u"");

    Drag({6, 7, 8});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].cells, (std::vector<int>{6, 7, 8}));
    EXPECT_FALSE(TileAt(0)->Found());
    EXPECT_TRUE(TileAt(6)->Found());

    selections.clear();
    Drag({0, 1, 2});  // CAT again, on the other tiles: already found
    EXPECT_EQ(found.size(), 1u);
    EXPECT_EQ(selections, (std::vector<std::u16string>{u"C", u"CA", u"CAT", u""}));
    for (int cell : {0, 1, 2}) {
        EXPECT_FALSE(TileAt(cell)->Found());
        EXPECT_FALSE(TileAt(cell)->Selected());
    }
    EXPECT_TRUE(board->SelectedLetterTiles().empty());
    EXPECT_EQ(board->SelectedWord(), u"");
}

TEST_F(LetterBoardSelection, SlidingBackOverTheChainChangesNothing) {
    Build();
    SetupBoard(MakeState(3, u"CATDOGEMU", {u"CAT", u"CA"}));
    Listen();
    Drag({0, 1, 2, 1, 0});
    EXPECT_EQ(selections, (std::vector<std::u16string>{u"C", u"CA", u"CAT", u""}));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].word, u"CAT");
}

TEST_F(LetterBoardSelection, TilesThatAreNotNeighboursAreSkipped) {
    Build();
    // The middle cell is empty: a chain cannot jump across it.
    SetupBoard(MakeState(3, u"CATD.GEMU", {u"CG", u"CAG"}));
    Listen();
    Drag({0, 8});  // straight across the empty middle to the far corner
    EXPECT_EQ(selections, (std::vector<std::u16string>{u"C", u""}));
    Drag({0, 1, 5});  // C, A (passing), then G: a neighbour of A
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].word, u"CAG");
}

TEST_F(LetterBoardSelection, AChainContinuesWhenTheFingerReachesANeighbourAgain) {
    Build();
    SetupBoard(MakeState(4, u"ABCDEFGHIJKLMNOP", {u"ABC"}));
    Listen();
    // A fast finger jumps from A to K, two cells away: refused; the chain goes on at B, a neighbour of A.
    std::vector<Engine::InputEvent> input;
    const Vector2 a = CentreOf(0), k = CentreOf(10), b = CentreOf(1), c = CentreOf(2);
    input.push_back(Engine::Testing::Down(a.x, a.y));
    input.push_back(Engine::Testing::Move(a.x + 12.0f, a.y));
    input.push_back(Engine::Testing::Move(k.x, k.y));  // a jump, as a fast finger makes
    input.push_back(Engine::Testing::Move(b.x, b.y));
    input.push_back(Engine::Testing::Move(c.x, c.y));
    input.push_back(Engine::Testing::Up(c.x, c.y));
    ui->Frame(input);
    EXPECT_EQ(selections, (std::vector<std::u16string>{u"A", u"AB", u"ABC", u""}));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_FALSE(found[0].foundAll);
}

TEST_F(LetterBoardSelection, EveryEndOfADragClearsTheSelection) {
    Build();
    SetupBoard(MakeState(3, u"CATDOGEMU", {u"CAT"}));
    Listen();
    // A drag between the tiles (on the board's spacing) selects nothing but still reports "".
    const Vector2 left = CentreOf(0), right = CentreOf(1);
    const Vector2 gap = (left + right) / 2.0f;
    ui->Frame({Engine::Testing::Down(gap.x, gap.y), Engine::Testing::Move(gap.x, gap.y - 15.0f),
               Engine::Testing::Up(gap.x, gap.y - 15.0f)});
    EXPECT_EQ(selections, (std::vector<std::u16string>{u""}));
    // A tap between the tiles selects nothing either.
    selections.clear();
    ui->Frame({Engine::Testing::Down(gap.x, gap.y), Engine::Testing::Up(gap.x, gap.y)});
    EXPECT_TRUE(selections.empty());
}

TEST_F(LetterBoardSelection, AQuickFlickStartsAtThePressedTile) {
    // T U P / P O D / Y P A. A fast finger sends one move per tile, so the drag threshold is crossed over
    // the second tile already; the release adds the last.
    struct Case {
        std::vector<int> cells;
        std::u16string word;
    };
    const Case cases[] = {
        {{2, 1, 3, 7, 6}, u"PUPPY"},  // press, three moves, release
        {{0, 4, 8, 5}, u"TOAD"},      // press, two moves, release
    };
    Build();
    SetupBoard(MakeState(3, u"TUPPODYPA", {u"PUPPY", u"TOAD"}));
    Listen();
    for (const Case& c : cases) {
        std::vector<Engine::InputEvent> input;
        for (std::size_t i = 0; i < c.cells.size(); ++i) {
            const Vector2 p = CentreOf(c.cells[i]);
            if (i == 0) {
                input.push_back(Engine::Testing::Down(p.x, p.y));
            } else if (i + 1 < c.cells.size()) {
                input.push_back(Engine::Testing::Move(p.x, p.y));
            } else {
                input.push_back(Engine::Testing::Up(p.x, p.y));
            }
        }
        ui->Frame(input);
        ASSERT_FALSE(found.empty()) << Engine::Utf16ToUtf8(c.word);
        EXPECT_EQ(found.back().word, c.word);
    }
    EXPECT_EQ(found.size(), 2u);
}

TEST_F(LetterBoardSelection, APressUnderAFlyingLetterStartsADrag) {
    Build();
    // EMU, the bottom row, flies up over DOG and CAT to the word grid at the top.
    SetupBoard(MakeState(3, u"CATDOGEMU", {u"CAT", u"DOG", u"EMU"}));
    Listen();
    board->OnWordFound += [this](const std::u16string& word, const std::vector<LetterTile*>& tiles, bool) {
        grid->FoundWord(word, tiles, {});
    };
    Drag({6, 7, 8});
    ASSERT_EQ(found.size(), 1u);
    // Wait until the flying E covers the centre of D, then trace DOG from there.
    const Vector2 d = CentreOf(3);
    LetterTile* flying = TileAt(6);
    bool covered = false;
    for (int frame = 0; frame < 25 && !covered; ++frame) {
        ui->Frame();
        const Vector2 at = flying->transform()->Position().XY();
        const float half = flying->transform()->LossyScale().x * flying->gameObject()->GetRectTransform()->Size().x / 2;
        covered = std::fabs(at.x - d.x) < half && std::fabs(at.y - d.y) < half;
    }
    ASSERT_TRUE(covered) << "the flying letter never passed over D";
    Drag({3, 4, 5});
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[1].word, u"DOG");
}

TEST_F(LetterBoardSelection, TapsSelectOneLetterAtATime) {
    Build();
    // C A T / D O G / E M U
    SetupBoard(MakeState(3, u"CATDOGEMU", {u"CAT", u"DOG", u"EMU"}));
    Listen();
    struct Step {
        int cell;
        std::u16string selection;  ///< after the tap
        std::size_t found;         ///< words found so far
        const char* what;
    };
    const Step steps[] = {
        {0, u"C", 0, "a tap starts a selection"},
        {1, u"CA", 0, "a neighbour of the last letter is added"},
        {5, u"CAG", 0, "diagonally too"},
        {1, u"CA", 0, "an earlier letter trims the selection back to it"},
        {2, u"CAT", 0, "added again after the trim"},
        {2, u"", 1, "the last letter again submits the word"},
        {0, u"", 1, "a found letter has left the board"},
        {3, u"D", 1, "a new selection"},
        {8, u"U", 1, "a letter far away starts over there"},
        {7, u"UM", 1, "added"},
        {6, u"UME", 1, "added"},
        {6, u"", 1, "submitting a chain that spells nothing clears it"},
        {4, u"O", 1, "a new selection"},
        {4, u"", 1, "a one-letter chain submitted"},
    };
    for (const Step& step : steps) {
        const Vector2 p = board->LetterTiles()[static_cast<std::size_t>(step.cell)]
                              ? CentreOf(step.cell)
                              : board->GridObjects()[static_cast<std::size_t>(step.cell)]->transform()->Position().XY();
        ui->Frame({Engine::Testing::Down(p.x, p.y), Engine::Testing::Up(p.x, p.y)});
        EXPECT_EQ(board->SelectedWord(), step.selection) << step.what;
        EXPECT_EQ(found.size(), step.found) << step.what;
        std::u16string selected;
        for (int cell = 0; cell < 9; ++cell) {
            if (TileAt(cell)->Selected()) selected.push_back(TileAt(cell)->Letter());
            // Not by colour alone: a selected tile shows its outline.
            EXPECT_EQ(TileAt(cell)->selectedMark->ActiveSelf(), TileAt(cell)->Selected()) << step.what;
        }
        EXPECT_EQ(selected.size(), step.selection.size()) << step.what << ": only the selection's tiles look selected";
    }
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].word, u"CAT");
    EXPECT_EQ(found[0].cells, (std::vector<int>{0, 1, 2}));
}

TEST_F(LetterBoardSelection, ADragNeverContinuesATapSelection) {
    Build();
    SetupBoard(MakeState(3, u"CATDOGEMU", {u"CAT", u"DOG", u"EMU"}));
    Listen();
    const Vector2 d = CentreOf(3);
    ui->Frame({Engine::Testing::Down(d.x, d.y), Engine::Testing::Up(d.x, d.y)});
    ASSERT_EQ(board->SelectedWord(), u"D");
    // A drag over O G after tapping D spells OG, not DOG.
    Drag({4, 5});
    EXPECT_TRUE(found.empty());
    EXPECT_FALSE(TileAt(3)->Selected());
    EXPECT_EQ(selections, (std::vector<std::u16string>{u"D", u"", u"O", u"OG", u""}));
    // A tap after a drag starts its own selection.
    ui->Frame({Engine::Testing::Down(d.x, d.y), Engine::Testing::Up(d.x, d.y)});
    EXPECT_EQ(board->SelectedWord(), u"D");
    Drag({3, 4, 5});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].word, u"DOG");
}

// B E E / E L K: ELK through the top row's middle E would leave B, E, E apart, so the board refuses it and
// says why; the same word on the other E is taken, and so is BEE after it. A chain of letters that spells
// nothing is answered as a non-word, a single letter not at all.
TEST_F(LetterBoardSelection, ATraceThatWouldStrandTheRestIsRefused) {
    Build();
    SetupBoard(MakeState(3, u"BEEELK...", {u"BEE", u"ELK"}));
    Listen();
    std::vector<std::pair<LetterBoard::TraceAnswer, std::vector<int>>> rejected;
    board->OnTraceRejected += [&](LetterBoard::TraceAnswer why, const std::vector<LetterTile*>& tiles) {
        std::vector<int> cells;
        for (const LetterTile* tile : tiles) cells.push_back(tile->TileIndex());
        rejected.emplace_back(why, cells);
    };
    std::vector<int> lengths;
    board->OnLetterAdded += [&](int length) { lengths.push_back(length); };

    Drag({1, 4, 5});
    EXPECT_TRUE(found.empty());
    ASSERT_EQ(rejected.size(), 1u);
    EXPECT_EQ(rejected[0].first, LetterBoard::TraceAnswer::Refused);
    EXPECT_EQ(rejected[0].second, (std::vector<int>{1, 4, 5}));
    EXPECT_EQ(lengths, (std::vector<int>{1, 2, 3}));
    for (int cell : {1, 4, 5}) EXPECT_FALSE(TileAt(cell)->Found() || TileAt(cell)->Selected()) << cell;

    Drag({0, 4});  // B, L
    Drag({2});
    ASSERT_EQ(rejected.size(), 2u);
    EXPECT_EQ(rejected[1].first, LetterBoard::TraceAnswer::NotAWord);

    Drag({3, 4, 5});
    Drag({0, 1, 2});
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].word, u"ELK");
    EXPECT_TRUE(found[1].foundAll);
}

}  // namespace
}  // namespace Tollgrove::WordGame::Testing
