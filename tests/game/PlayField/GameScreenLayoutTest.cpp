/*
 * Checks where the game screen puts its top bar, word grid, selected-word band and letter board on
 * windows of many shapes. The helpers at the top compare rectangles with half a unit of tolerance
 * and return a message that shows the numbers. GameScreen builds the real objects: Build comes
 * first, Lay then gives one BoardState to both the board and the word grid, and resetting ui ends
 * a case. The last test needs no scene, since it checks the numbers that GameScreenLayout::Compute
 * returns for each pair of board size and window.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "game/Flow/GameManager.h"
#include "game/PlayField/LetterBoard.h"
#include "game/PlayField/LetterTile.h"
#include "game/PlayField/WordGrid.h"
#include "game/Scene/CanvasFit.h"
#include "game/Scene/GameScreenLayout.h"
#include "game/Scene/Look.h"
#include "tests/game/PlayField/PlayFieldFixture.h"

namespace Tollgrove::WordGame::Testing {
namespace {

using Engine::Rect;
using Engine::Vector2;

// Where a rectangle is on the screen, in pixels (the objects are not rotated).
Rect ScreenRect(const Engine::GameObject* object) {
    const Engine::RectTransform* rect = object->GetRectTransform();
    const Rect local = rect->GetRect();
    const Vector2 a = rect->TransformPoint({local.x, local.y});
    const Vector2 b = rect->TransformPoint({local.xMax(), local.yMax()});
    // Both corners pass through the transform, so the scales of the parents are included. Taking
    // the smaller corner and the absolute difference keeps the size positive even if an axis is
    // mirrored.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

::testing::AssertionResult SameRect(const Rect& a, const Rect& b) {
    constexpr float kTolerance = 0.5f;
    // Position and size are compared one by one, so the far edges may differ by up to a full
    // pixel, half from the position and half from the size.
    if (std::fabs(a.x - b.x) <= kTolerance && std::fabs(a.y - b.y) <= kTolerance &&
        std::fabs(a.width - b.width) <= kTolerance && std::fabs(a.height - b.height) <= kTolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.width << ", " << a.height
                                         << ") is not (" << b.x << ", " << b.y << ", " << b.width << ", " << b.height
                                         << ")";
}

::testing::AssertionResult Inside(const Rect& inner, Vector2 screen) {
    constexpr float kTolerance = 0.5f;
    // The screen runs from (0, 0) to its size, and an area that touches an edge counts as inside.
    if (inner.x >= -kTolerance && inner.y >= -kTolerance && inner.xMax() <= screen.x + kTolerance &&
        inner.yMax() <= screen.y + kTolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << inner.x << ", " << inner.y << ", " << inner.width << ", "
                                         << inner.height << ") is outside " << screen.x << " x " << screen.y;
}

// No two areas share a point (within rounding).
::testing::AssertionResult Apart(const Rect& a, const Rect& b) {
    constexpr float kTolerance = 0.5f;
    // Two upright rectangles are apart as soon as one ends before the other begins on a single
    // axis, so one true comparison is enough. Touching edges pass: an area ending at 100 is apart
    // from one that starts at 99.6.
    if (a.xMax() <= b.x + kTolerance || b.xMax() <= a.x + kTolerance || a.yMax() <= b.y + kTolerance ||
        b.yMax() <= a.y + kTolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.width << ", " << a.height
                                         << ") overlaps (" << b.x << ", " << b.y << ", " << b.width << ", "
                                         << b.height << ")";
}

// The game screen's order: upright, the board at the foot of a centred column under the band, the word grid
// and the top bar; on a screen wider than tall, the board on the left of the rest, which keeps that order.
void ExpectInOrder(const Rect& topBar, const Rect& grid, const Rect& band, const Rect& board, Vector2 screen) {
    for (const Rect& area : {topBar, grid, band, board}) EXPECT_TRUE(Inside(area, screen));
    // The y axis points up, so the lower area's yMax is held against the y of the area above it.
    EXPECT_LE(band.yMax(), grid.y + 0.5f);
    EXPECT_LE(grid.yMax(), topBar.y + 0.5f);
    // A square screen counts as upright.
    if (screen.x > screen.y) {
        // Only x is compared, because the board stands beside the other three and may share their
        // heights.
        for (const Rect& area : {topBar, grid, band}) EXPECT_LE(board.xMax(), area.x + 0.5f) << "the board is on the left";
    } else {
        EXPECT_LE(board.yMax(), band.y + 0.5f);
        EXPECT_LE(std::fabs(board.x + board.width / 2.0f - screen.x / 2.0f), 0.5f) << "the column is centred";
    }
}

/// The game screen's layout on a canvas as the game builds it, on the recording backend.
class GameScreen : public LetterBoardTest {
protected:
    void Build(Vector2 screen) {
        ui = std::make_unique<Engine::Testing::UiTestScene>(screen);
        // Each Build makes a new backend, so Screen has to start over from it; the resize test
        // later passes the same backend to Screen::Follow.
        Engine::Screen::Reset(ui->backend);
        canvas = ui->MakeCanvas(Look::kReferenceResolution);
        Engine::GameObject* root = canvas->gameObject();
        // The tree stays inactive until the manager, the tile template and the gameManager links
        // are all set, so nothing that waits for activation can see them half wired.
        root->SetActive(false);
        Engine::GameObject* templates = Engine::GameObject::CreateUI("Templates", root->transform());
        // This node is not switched on with the root, which keeps whatever is built beneath it
        // inactive in the hierarchy.
        templates->SetActive(false);
        auto* manager = Engine::GameObject::Create("GameManager", root->transform())->AddComponent<GameManager>();
        Engine::RectTransform* area = Engine::GameObject::CreateUI("game", root->transform())->GetRectTransform();
        // Anchors on opposite corners with no extra size stretch the area over its whole parent,
        // so it follows the canvas when the window changes.
        area->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        area->SetSizeDelta({0.0f, 0.0f});
        layout = GameScreenLayout::Build(area, canvas, templates->transform(), Look::PlayField());
        // The links run both ways: the manager needs the template that the layout makes, and the
        // layout's board and grid need the manager. That is why the manager is created before the
        // layout and completed after it.
        manager->letterTileTemplate = layout->LetterTileTemplate();
        layout->Board()->gameManager = manager;
        layout->Grid()->gameManager = manager;
        root->SetActive(true);
        ui->Frame();
        layout->Board()->Initialize();
        layout->Grid()->Initialize();
        // The game manager's part: found tiles fly to the word grid.
        layout->Board()->OnWordFound += [this](const std::u16string& word, const std::vector<LetterTile*>& tiles,
                                               bool) { layout->Grid()->FoundWord(word, tiles, {}); };
    }

    // Board and grid must get the same state, as a word traced on the one flies to its slots in
    // the other. The frame afterwards lets positions settle before a test reads them.
    void Lay(const BoardState& state) {
        layout->Board()->Setup(state);
        layout->Grid()->Setup(state);
        ui->Frame();
    }

    // Hands the layout's board to the base class, so it has to be asked for only after Build.
    LetterBoard* Board() const override { return layout->Board(); }

    // Null until the first Build and replaced by each later one, so pointers taken from it do not
    // carry over to the next case.
    GameScreenLayout* layout = nullptr;
};

// C A T S / D O G E / E M U X / B I R D
BoardState FourByFour() {
    // Cells are numbered row by row from 0: CAT lies on 0 to 2, DOG on 4 to 6, EMU on 8 to 10 and
    // BIRD on 12 to 15. S, E and X at the row ends belong to no word but still get a tile.
    BoardState state;
    state.wordBoardId = "Test_0";
    state.wordBoardSize = 4;
    state.words = {u"CAT", u"DOG", u"EMU", u"BIRD"};
    // One flag for each word, in the order of the words.
    state.foundWords.assign(state.words.size(), false);
    // Letters and states are parallel lists with one entry for each of the 16 cells.
    for (char16_t c : std::u16string(u"CATSDOGEEMUXBIRD")) {
        state.tileLetters.push_back(c);
        state.tileStates.push_back(BoardState::TileState::UsedButNotFound);
    }
    return state;
}

// At the moment of the resize the screen holds letters in each stage: a hint in its holder, CAT
// landed, DOG in flight and the rest in their cells. All of them have to follow the new size.
TEST_F(GameScreen, AResizeLaysOutTheBoardTheWordGridAndEveryLetter) {
    struct Case {
        Vector2 start;
        Vector2 resized;
    };
    // The pairs go from upright to turned and back, and also change the shape while the
    // orientation stays the same.
    const Case cases[] = {
        {{540.0f, 960.0f}, {800.0f, 600.0f}},   {{540.0f, 960.0f}, {600.0f, 1200.0f}},
        {{800.0f, 600.0f}, {540.0f, 960.0f}},   {{1080.0f, 1920.0f}, {1920.0f, 1080.0f}},
        {{540.0f, 960.0f}, {360.0f, 1000.0f}},  {{1280.0f, 720.0f}, {2560.0f, 600.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.start.x << " x " << c.start.y << " -> " << c.resized.x << " x "
                                          << c.resized.y);
        Build(c.start);
        Lay(FourByFour());
        int next = 0, word = 0, letter = 0;
        ASSERT_TRUE(layout->Grid()->DisplayNextHint(next, word, letter));  // the C of CAT, in a holder
        Drag({0, 1, 2});                                                   // CAT: lands
        RunFor(500);
        Drag({4, 5, 6});  // DOG: in flight when the window changes
        RunFor(100);
        // As the frame loop does: the new size is laid out and announced before the frame's updates, and
        // that one frame shows everything in place.
        ui->backend.SetDrawableSize(c.resized);
        // The frame is written out step by step because Follow has to fall after the clock's new
        // frame and before Tick.
        Engine::Clock::Get().BeginFrame();
        Engine::Screen::Follow(ui->scene, ui->backend);
        ui->scene.Tick();
        Engine::UiSystem::Layout(ui->scene);

        // Everything is inside the window, in its order.
        ExpectInOrder(ScreenRect(layout->TopBar()->gameObject()), ScreenRect(layout->WordGridArea()->gameObject()),
                      ScreenRect(layout->SelectedWordArea()->gameObject()), ScreenRect(layout->BoardArea()->gameObject()),
                      c.resized);
        for (int cell = 0; cell < 16; ++cell) {
            const Engine::GameObject* tile = TileAt(cell)->gameObject();
            EXPECT_TRUE(Inside(ScreenRect(tile), c.resized)) << "tile " << cell;
            // The tiles of CAT and DOG have left their cells for the word grid, so only the window
            // check applies to them. Cells 3 and 7 in the same rows keep their tiles and are
            // compared.
            if (cell < 3 || (cell >= 4 && cell < 7)) continue;
            const Engine::GameObject* slot = layout->Board()->GridObjects()[static_cast<std::size_t>(cell)].Get();
            EXPECT_TRUE(SameRect(ScreenRect(tile), ScreenRect(slot))) << "tile " << cell << " sits in its cell";
        }

        // Once DOG's last letter has landed and popped, every found letter covers its slot.
        RunFor(WordGrid::kFlyDuration + 2 * WordGrid::kLetterStagger + WordGrid::kPopDuration);
        const auto& slots = layout->Grid()->AllGridTiles();
        for (const auto& [found, cells] : {std::pair{u"CAT", std::vector{0, 1, 2}}, {u"DOG", std::vector{4, 5, 6}}}) {
            const auto& wordSlots = slots.at(found);
            for (std::size_t i = 0; i < cells.size(); ++i) {
                // A slot that shows a hint has a letter object, and the found letter has to cover
                // that; the other slots have only their empty tile. Here the C of CAT takes the
                // first branch.
                const Engine::GameObject* target = wordSlots[i].letterTileObject ? wordSlots[i].letterTileObject.Get()
                                                                            : wordSlots[i].gridTileObject.Get();
                EXPECT_TRUE(SameRect(ScreenRect(TileAt(cells[i])->gameObject()), ScreenRect(target)))
                    << "letter " << i << " of a found word";
            }
        }
        const Engine::GameObject* hint = slots.at(u"CAT")[0].letterTileObject.Get();
        ASSERT_NE(hint, nullptr);
        EXPECT_TRUE(Inside(ScreenRect(hint), c.resized));
        // An untouched slot of EMU gives the slot size after the resize, so a hint that kept its
        // old scale would be caught here.
        EXPECT_NEAR(ScreenRect(hint).width, ScreenRect(slots.at(u"EMU")[0].gridTileObject.Get()).width, 0.5f);
        // Ends this scene now; otherwise the next Build would construct its scene while this one
        // still exists, since the assignment destroys the old one last.
        ui.reset();
    }
}

TEST_F(GameScreen, ASixBySixBoardKeepsReadableLettersOnEveryWindow) {
    // Animals_10's words: four rows of slots at full size, which a short window has no room for.
    BoardState state;
    state.wordBoardId = "Animals_10";
    state.wordBoardSize = 6;
    state.words = {u"BAT", u"DONKEY", u"WOLF", u"TURTLE", u"SWAN", u"GOAT", u"BUNNY", u"DEER"};
    state.foundWords.assign(state.words.size(), false);
    // Nothing is traced here, so one letter will do for all tiles. There must be 36 of them for a
    // 6 x 6 board, which is also the sum of the letters in the eight words.
    state.tileLetters.assign(36, u'E');
    state.tileStates.assign(36, BoardState::TileState::UsedButNotFound);
    for (Vector2 screen : {Vector2{540.0f, 960.0f}, Vector2{1280.0f, 720.0f}, Vector2{2560.0f, 1080.0f},
                           Vector2{1024.0f, 768.0f}}) {
        SCOPED_TRACE(::testing::Message() << screen.x << " x " << screen.y);
        Build(screen);
        Lay(state);
        const Engine::Text* letter = TileAt(0)->LetterText();
        // The recording backend's capitals stand 0.7 of the font size; the tile is scaled to its cell.
        const float capital = letter->FontSize() * 0.7f * TileAt(0)->transform()->LocalScale().x;
        // Only the tile's own scale went into the capital, not that of the canvas, so the height
        // is in canvas units like kSmall and the tile size below.
        EXPECT_GE(capital, Look::kSmall);
        // A tile of 100 units has to carry a capital of 60, give or take 1.
        EXPECT_NEAR(capital / layout->Board()->CurrentTileSize(), 0.6f, 0.01f);
        ExpectInOrder(ScreenRect(layout->TopBar()->gameObject()), ScreenRect(layout->WordGridArea()->gameObject()),
                      ScreenRect(layout->SelectedWordArea()->gameObject()), ScreenRect(layout->BoardArea()->gameObject()),
                      screen);
        ui.reset();
    }
}

TEST_F(GameScreen, ALongSelectionShrinksToItsBand) {
    struct Case {
        Vector2 screen;
        std::size_t letters;
        bool shrinks;
    };
    // The short word guards against a layout that shrinks every text; 36 letters is a selection
    // over a whole 6 x 6 board.
    const Case cases[] = {
        {{540.0f, 960.0f}, 5, false},
        {{540.0f, 960.0f}, 36, true},
        {{360.0f, 1000.0f}, 36, true},
        {{1280.0f, 720.0f}, 36, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.screen.x << " x " << c.screen.y << ", " << c.letters << " letters");
        Build(c.screen);
        Engine::RectTransform* band = layout->SelectedWordArea();
        auto* text = Engine::GameObject::CreateUI("SelectedWordText", band)->AddComponent<Engine::Text>();
        text->rectTransform()->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        text->rectTransform()->SetSizeDelta({0.0f, 0.0f});
        // The size is set before the layout gets the text, and 72 is the full size that the last
        // check expects back.
        text->SetFontSize(72.0f);
        layout->selectedWordText = text;
        text->SetText(std::string(c.letters, 'W'));
        ui->Frame();
        // Axis 0 is the width; the text's own wish is measured, since its rectangle is stretched
        // to the band whatever the letters need.
        EXPECT_LE(text->PreferredLayoutSize(0), band->Size().x);
        EXPECT_EQ(text->FontSize() < 72.0f, c.shrinks) << text->FontSize();
        // Back to a short word, the text grows again.
        text->SetText("CAT");
        ui->Frame();
        // The size must be worked out from the full 72 each time; starting from the last, smaller
        // size would never let the text grow back.
        EXPECT_FLOAT_EQ(text->FontSize(), 72.0f);
        ui.reset();
    }
}

TEST(GameScreenFit, EveryBoardSizeFitsEveryWindow) {
    // Phones upright and turned, tablets, desktop windows, up to 21:9 either way.
    const Vector2 windows[] = {{540.0f, 960.0f},   {1080.0f, 2340.0f}, {1536.0f, 2048.0f}, {1920.0f, 1080.0f},
                               {2560.0f, 1080.0f}, {800.0f, 600.0f},   {360.0f, 800.0f},   {1080.0f, 2560.0f},
                               {3440.0f, 1440.0f}, {2340.0f, 1080.0f}};
    const PlayFieldBuilder::Look look = Look::PlayField();
    // Nine board sizes on ten windows make 90 layouts, all plain arithmetic without a scene.
    for (int n = 2; n <= 10; ++n) {
        // Words as long as a row of the board, as many as it has rows: the widest lists a board has.
        const std::vector<std::u16string> words(static_cast<std::size_t>(n),
                                                std::u16string(static_cast<std::size_t>(n), u'A'));
        for (Vector2 window : windows) {
            SCOPED_TRACE(::testing::Message() << n << " x " << n << " on " << window.x << " x " << window.y);
            // The game's canvas units.
            const Vector2 screen = window / CanvasFit::ScaleFactor(window);
            const GameScreenLayout::Fit f = GameScreenLayout::Compute(screen, n, words, look);
            // wordGridTop is measured down from the top edge but bandBottom up from the bottom, so
            // the first is turned round before they are compared. On a screen 1920 high, a top of
            // 200 and a height of 500 would put the bottom at 1220.
            const float gridBottom = screen.y - f.wordGridTop - f.wordGridHeight;
            const float bandTop = f.bandBottom + Look::kSelectedWordBandHeight;
            EXPECT_GE(f.wordGridTop, Look::kTopBarHeight) << "the word grid is below the top bar";
            EXPECT_GE(gridBottom + 0.01f, bandTop) << "the band is below the word grid";
            EXPECT_EQ(f.turned, window.x > window.y);
            // On a turned screen the board stands beside the column, so the column's width does
            // not limit it.
            if (!f.turned) {
                EXPECT_LE(f.boardSide, f.columnWidth - 2.0f * Look::kMargin);
            }
            EXPECT_LE(f.columnWidth, screen.x);
            ExpectInOrder(f.topBar, f.wordGrid, f.band, f.board, screen);
            const Rect areas[] = {f.topBar, f.wordGrid, f.band, f.board};
            // Starting b after a takes each of the six pairs once and never holds an area against
            // itself.
            for (int a = 0; a < 4; ++a) {
                for (int b = a + 1; b < 4; ++b) EXPECT_TRUE(Apart(areas[a], areas[b])) << a << " and " << b;
            }
            if (f.turned) {
                // The strip ends where the top bar begins and reaches down from there, as y points
                // up. Only turned screens are checked for it.
                const Rect level{f.topBar.x, f.topBar.y - GameScreenLayout::kTurnedLevelLine, f.topBar.width,
                                 GameScreenLayout::kTurnedLevelLine};
                EXPECT_TRUE(Apart(level, f.wordGrid)) << "the level line hangs above the word grid";
            }
            const std::vector<int> rows =
                WordGrid::PackRows(words, f.wordGridWidth, f.slotSize, f.spaceBetweenLetters, f.spaceBetweenWords);
            // PackRows gives each word its row, counted from 0, so the last word's row plus one is
            // the number of rows. The list cannot be empty, as n is at least 2.
            const float rowCount = static_cast<float>(rows.back() + 1);
            // Gaps lie only between rows: three rows of 100 with gaps of 20 make 340.
            EXPECT_NEAR(f.wordGridHeight, rowCount * f.slotSize + (rowCount - 1.0f) * look.spaceBetweenRows, 0.01f);
            const float letters = static_cast<float>(n);
            // The words are all n letters long, so one of them with its n - 1 gaps is the widest
            // thing a row must hold.
            EXPECT_LE(letters * f.slotSize + (letters - 1.0f) * f.spaceBetweenLetters, f.wordGridWidth)
                << "a word fits a row";
            // Letters stand 60 % of a tile: at least 32 reference pixels on boards up to 6 x 6 on any window.
            const float tile = LetterBoard::ComputeTileSize({f.boardSide, f.boardSide}, n, look.tileSpacing);
            // Boards from 7 x 7 up have to fit as well, but no smallest letter height is asked of
            // them.
            if (n <= 6) {
                EXPECT_GE(tile * look.letterCapHeightFraction, Look::kSmall);
            }
        }
    }
}

}  // namespace
}  // namespace Tollgrove::WordGame::Testing
