/*
 * Checks how LetterBoard sizes its cells, fills them with tiles from the manager's pool and clears
 * them for the next board. The tests build a small scene through PlayFieldFixture, set up a board
 * from a BoardState and read back the cells, the tiles and the pool. The later ones trace a word
 * first, so that tiles are in flight or already on the word grid when the next Setup has to take
 * them back.
 */
#include "tests/game/PlayField/PlayFieldFixture.h"

#include <algorithm>

namespace Tollgrove::WordGame::Testing {
namespace {

using TileState = BoardState::TileState;

// The gaps are taken off a side before it is shared out: (900 - 4 * 10) / 5 = 172, and (1000 - 9 *
// 16) / 10 = 85.6. The smaller result of the two sides wins, so the block fits both ways.
TEST(LetterBoardTileSize, IsTheSmallerFitOfTheTwoAxes) {
    struct Case {
        Vector2 container;
        int n;
        float spacing;
        float expected;
    };
    const Case cases[] = {
        {{1000.0f, 900.0f}, 5, 10.0f, 172.0f},  // wider than tall: the height decides
        {{900.0f, 1000.0f}, 5, 10.0f, 172.0f},  // taller than wide: the width decides
        {{1000.0f, 1000.0f}, 10, 16.0f, 85.6f}, {{300.0f, 300.0f}, 2, 0.0f, 150.0f},
        {{500.0f, 500.0f}, 1, 40.0f, 500.0f},  // one cell: no gap
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(LetterBoard::ComputeTileSize(c.container, c.n, c.spacing), c.expected)
            << c.container.x << " x " << c.container.y << ", n " << c.n;
    }
}

class LetterBoardLayout : public PlayFieldFixture {};

TEST_F(LetterBoardLayout, CellsAndTilesFollowTheContainer) {
    Options options;
    options.boardSize = {1000.0f, 900.0f};
    options.look.tileSpacing = 10.0f;
    // Tiles are built with a fixed side and scaled to their cell, so 172 / 200 gives the scale of
    // 0.86 checked below.
    options.look.letterTileSide = 200.0f;
    Build(options);
    SetupBoard(MakeState(5, u"ABCDEFGHIJKLMNOPQRSTUVWXY", {u"ABC"}));

    EXPECT_FLOAT_EQ(board->CurrentTileSize(), 172.0f);
    EXPECT_EQ(board->CurrentBoardSize(), 5);
    ASSERT_EQ(board->GridObjects().size(), 25u);
    ASSERT_EQ(board->LetterTiles().size(), 25u);
    Engine::GridLayoutGroup* layout = board->letterTileContainer.Get();
    EXPECT_EQ(layout->CellSize(), (Vector2{172.0f, 172.0f}));
    EXPECT_EQ(layout->Spacing(), (Vector2{10.0f, 10.0f}));
    EXPECT_EQ(layout->ConstraintCount(), 5);
    for (int cell = 0; cell < 25; ++cell) {
        LetterTile* tile = TileAt(cell);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->TileIndex(), cell);
        EXPECT_EQ(tile->Letter(), static_cast<char16_t>(u'A' + cell));
        EXPECT_EQ(tile->LetterText()->text(), std::string(1, static_cast<char>('A' + cell)));
        EXPECT_EQ(tile->gameObject()->Parent(), board->GridObjects()[static_cast<std::size_t>(cell)].Get());
        EXPECT_NEAR(tile->transform()->LocalScale().x, 0.86f, 1e-6f);
        EXPECT_FALSE(tile->Selected());
    }
    // Row by row from the top-left: cell 6 is one cell right of and one cell below cell 0.
    Vector2 step = CentreOf(6) - CentreOf(0);
    // One step is a tile plus its gap, 172 + 10 = 182, and it is negative downwards because y
    // points up.
    EXPECT_NEAR(step.x, 182.0f, 1e-3f);
    EXPECT_NEAR(step.y, -182.0f, 1e-3f);
    EXPECT_EQ(board->GridObjects()[7]->Name(), "grid_object");
}

TEST_F(LetterBoardLayout, EveryBoardSizeFitsInsideTheContainer) {
    Options options;
    options.boardSize = {900.0f, 1000.0f};
    Build(options);
    const Engine::Rect area = board->gameObject()->GetRectTransform()->WorldRect();
    // The boards follow one another in the same scene, so each size also has to clear away the one
    // before it.
    for (int n = 2; n <= 10; ++n) {
        SetupBoard(MakeState(n, std::u16string(static_cast<std::size_t>(n * n), u'E'), {u"EE"}));
        // The limits start swapped, left at the far right and so on, so that the first tile
        // replaces all four.
        float left = area.xMax(), right = area.x, bottom = area.yMax(), top = area.y;
        for (int cell = 0; cell < n * n; ++cell) {
            const Engine::Rect r = TileAt(cell)->gameObject()->GetRectTransform()->WorldRect();
            left = std::min(left, r.x);
            right = std::max(right, r.xMax());
            bottom = std::min(bottom, r.y);
            top = std::max(top, r.yMax());
        }
        // The block of tiles fills the width (the smaller side) and is centred in the height.
        EXPECT_NEAR(left, area.x, 0.01f) << n;
        EXPECT_NEAR(right, area.xMax(), 0.01f) << n;
        EXPECT_NEAR(area.yMax() - top, bottom - area.y, 0.01f) << n;
        EXPECT_GE(bottom, area.y) << n;
        // The pool holds 16 tiles to begin with and grows only by what is lacking: boards up to 4
        // x 4 leave it alone, 5 x 5 brings it to 25 and 6 x 6 to 36. A larger number would mean
        // that old tiles were not reused.
        EXPECT_EQ(manager->LetterTilePool()->InstantiatedObjects().size(),
                  std::max<std::size_t>(16u, static_cast<std::size_t>(n * n)))
            << n;
    }
}

TEST_F(LetterBoardLayout, CellsWithoutATileStayEmptyAndKeepTheirPlace) {
    Build();
    // A dot stands for a cell without a letter, here 3 and 5. Cell 0 has a letter, but its tile
    // counts as found and must be left out in the same way.
    BoardState state = MakeState(3, u"CAT.O.DOG", {u"CAT", u"DOG", u"TO"});
    state.tileStates[0] = TileState::Found;  // a board resumed from the save file
    SetupBoard(state);

    for (int cell : {0, 3, 5}) {
        EXPECT_EQ(TileAt(cell), nullptr) << cell;
        // The cell object itself remains and only its tile is absent, which keeps the other cells
        // in place.
        EXPECT_EQ(board->GridObjects()[static_cast<std::size_t>(cell)]->ChildCount(), 0u) << cell;
    }
    // The tile in the middle of the board sits in the middle cell, not shifted by the gaps.
    Vector2 middle = board->GridObjects()[4]->GetRectTransform()->AnchoredPosition();
    EXPECT_EQ(TileAt(4)->gameObject()->Parent(), board->GridObjects()[4].Get());
    EXPECT_NEAR(middle.x, 500.0f, 1e-3f);
    EXPECT_NEAR(middle.y, -500.0f, 1e-3f);
}

TEST_F(LetterBoardLayout, ABadBoardStateIsRefusedWithoutLayingAnythingOut) {
    Build();
    BoardState state = MakeState(3, u"CATDO", {u"CAT"});  // five cells for a 3 x 3 board
    Engine::LogCapture log;
    // The five cells do not match the nine that size 3 asks for. The check has to come before any
    // cell or tile is made, as both lists must still be empty afterwards.
    board->Setup(state);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "[LetterBoard]"), 1);
    EXPECT_TRUE(board->LetterTiles().empty());
    EXPECT_TRUE(board->GridObjects().empty());
}

TEST_F(LetterBoardLayout, ASecondBoardTakesBackEveryTileBeforeHandingOneOut) {
    Build();
    SetupBoard(MakeState(3, u"CATDOGEMU", {u"CAT", u"DOG", u"EMU"}));
    std::vector<LetterTile*> traced;
    board->OnWordFound += [&](const std::u16string& word, const std::vector<LetterTile*>& tiles, bool) {
        // Kept so that the test can look at the very tiles that are flying.
        traced = tiles;
        grid->FoundWord(word, tiles, nullptr);
    };
    Drag({0, 1, 2});
    ASSERT_EQ(traced.size(), 3u);
    RunFor(200.0);  // mid-flight
    // Confirms that the 200 ms really end in mid-flight, with the tile under the animation
    // container; otherwise the rest would prove nothing about interrupted flights.
    ASSERT_EQ(traced[0]->gameObject()->Parent(), animation->gameObject());

    // 4 x 4 = 16 tiles: exactly the pool's size, so any tile not taken back first would grow the pool.
    SetupBoard(MakeState(4, u"ABCDEFGHIJKLMNOP", {u"ABCD"}));
    EXPECT_EQ(manager->LetterTilePool()->InstantiatedObjects().size(), 16u);
    EXPECT_EQ(animation->ChildCount(), 0);
    for (int cell = 0; cell < 16; ++cell) {
        LetterTile* tile = TileAt(cell);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->gameObject()->Parent(), board->GridObjects()[static_cast<std::size_t>(cell)].Get());
        EXPECT_FALSE(tile->Found());
        EXPECT_FALSE(tile->Selected());
        // A reused tile must shed what the trace did to it: its flags, its colour and its parent.
        EXPECT_EQ(tile->backgroundImage->color(), tile->backgroundNormalColor);
    }
    // The interrupted flight does not carry on onto the new board.
    const Vector2 before = CentreOf(0);
    const Engine::Vector3 scale = TileAt(0)->transform()->LocalScale();
    RunFor(600.0);
    // Position and scale are compared exactly, since a leftover animation would still be changing
    // one of them.
    EXPECT_EQ(CentreOf(0), before);
    EXPECT_EQ(TileAt(0)->transform()->LocalScale(), scale);
}

TEST_F(LetterBoardLayout, ARestartedBoardShowsEveryTileAgain) {
    Build();
    BoardState state = MakeState(3, u"CATDOGEMU", {u"CAT", u"DOG", u"EMU"});
    SetupBoard(state);
    // Stands in for the game manager, which records found tiles and words in the state. Only CAT
    // is traced, so the word's index is 0.
    board->OnWordFound += [&](const std::u16string& word, const std::vector<LetterTile*>& tiles, bool) {
        for (LetterTile* tile : tiles) state.tileStates[static_cast<std::size_t>(tile->TileIndex())] = TileState::Found;
        state.foundWords[0] = true;
        grid->FoundWord(word, tiles, nullptr);
    };
    Drag({0, 1, 2});
    RunFor(500.0);
    // A restart keeps the same state but turns found cells back into unfound ones; left as Found,
    // cells 0 to 2 would get no tile in the next Setup.
    for (auto& tileState : state.tileStates) {
        if (tileState == TileState::Found) tileState = TileState::UsedButNotFound;
    }
    state.foundWords[0] = false;
    SetupBoard(state);
    for (int cell = 0; cell < 9; ++cell) {
        ASSERT_NE(TileAt(cell), nullptr) << cell;
        // Looks at the parents too, as a tile can be active itself and still be hidden by an
        // inactive one above it.
        EXPECT_TRUE(TileAt(cell)->gameObject()->ActiveInHierarchy()) << cell;
    }
    // The board keeps its own list of found words, which Setup has to empty along with the tiles.
    EXPECT_TRUE(board->FoundWords().empty());
}

}  // namespace
}  // namespace Tollgrove::WordGame::Testing
