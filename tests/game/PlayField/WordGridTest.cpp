/*
 * Tests how the word grid packs words into rows, builds slot objects for them, shows hint and
 * found letters, and receives the tiles of a word traced on the board. The packing rule is checked
 * alone as a pure calculation; the other tests build a play field, pass it a board state and read
 * back the grid's rows, slots and letter tiles. Two fixtures share the helpers: one looks slots up
 * by word and letter, the other adds a listener that passes a found word's tiles on to the grid
 * and records which landings are reported. The order is build, set up the board, then listen, drag
 * and let time run, because a flight starts from the drag and its progress is read between runs.
 */
#include "tests/game/PlayField/PlayFieldFixture.h"

#include <any>
#include <cmath>

#include "engine/ui/LayoutElement.h"

namespace Tollgrove::WordGame::Testing {
namespace {

// A word takes 50 per letter and 10 between letters, and each word after the first also brings the
// 30 of the word gap: HORSE is 5 * 50 + 4 * 10 = 290, EMU 170 + 30 = 200, OX 110 + 30 = 140. At
// 330, EMU and OX need 200 + 140 = 340 and part, though 170 + 140 = 310 would have fitted; this is
// the case that shows the gap is counted at a row's start too.
TEST(WordGridRows, PacksWordsIntoRowsOfTheContainerWidth) {
    struct Case {
        const char* name;
        std::vector<std::u16string> words;
        float width;
        // The expected row index of each word, in the order of `words`; empty when there are no
        // words.
        std::vector<int> rows;
        // Set only when the very first word is wider than the container. In a width of 200, HORSE
        // (290) sets it as the first word but not as the second, where it simply moves to a new
        // row.
        bool firstTooWide;
    };
    // Slots 50, 10 between letters, 30 between words.
    const Case cases[] = {
        {"HORSE 290, EMU 200 and OX 140 in 330", {u"HORSE", u"EMU", u"OX"}, 330.0f, {0, 1, 2}, false},
        {"a row exactly full stays one row", {u"HORSE", u"EMU"}, 490.0f, {0, 0}, false},
        {"one unit short starts a new row", {u"HORSE", u"EMU"}, 489.0f, {0, 1}, false},
        {"the word gap counts on a new row too", {u"HORSE", u"EMU", u"OX"}, 400.0f, {0, 1, 1}, false},
        {"a first word too wide stays on the first row", {u"HORSE", u"OX"}, 200.0f, {0, 1}, true},
        {"a later word too wide gets its own row", {u"OX", u"HORSE", u"OX"}, 200.0f, {0, 1, 2}, false},
        {"no words", {}, 300.0f, {}, false},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a flag raised by one case cannot carry over into the next.
        bool tooWide = false;
        EXPECT_EQ(WordGrid::PackRows(c.words, c.width, 50.0f, 10.0f, 30.0f, &tooWide), c.rows) << c.name;
        EXPECT_EQ(tooWide, c.firstTooWide) << c.name;
    }
}

// Fixture for tests that look at the built objects rather than at the packing alone.
class WordGridTest : public PlayFieldFixture {
protected:
    // Call it before SetupBoard, which lays the words out with these sizes. Only the width takes
    // part in packing; the container's height is fitted to the rows afterwards.
    void BuildGrid(float width, float slot, float letterGap, float wordGap) {
        Options options;
        options.gridSize = {width, 400.0f};
        options.look.slotSize = slot;
        options.look.spaceBetweenLetters = letterGap;
        options.look.spaceBetweenWords = wordGap;
        Build(options);
    }
    /// The names of a row's children, slots as the word's letters, e.g. "H O R S E | E M U".
    std::string RowText(std::size_t row) const {
        std::string out;
        Engine::GameObject* object = grid->RowObjects()[row].Get();
        for (std::size_t i = 0; i < object->ChildCount(); ++i) {
            Engine::GameObject* child = object->Child(i);
            if (!out.empty()) out += ' ';
            // A spacer between two words has no letter and is told apart by its name alone, so
            // renaming that object changes the text of every row holding two words.
            out += child->Name() == "word_space" ? std::string("|") : SlotLetter(child);
        }
        return out;
    }
    // Finds the letter by object identity among the grid's slots. The cast to char keeps only
    // plain ASCII letters intact, which is enough for the words used here. An object that is no
    // slot yields its own name, so an unexpected child shows up in the compared row text.
    std::string SlotLetter(Engine::GameObject* slot) const {
        for (const auto& [word, slots] : grid->AllGridTiles()) {
            for (const WordGrid::GridTile& tile : slots) {
                if (tile.gridTileObject.Get() == slot) return std::string(1, static_cast<char>(tile.letter));
            }
        }
        return slot->Name();
    }
    // The word must be on the grid, since at() throws otherwise; the letter index is not checked.
    const WordGrid::GridTile& Slot(const std::u16string& word, std::size_t letter) const {
        return grid->AllGridTiles().at(word)[letter];
    }
};

TEST_F(WordGridTest, SetupBuildsRowsSpacersAndSlots) {
    BuildGrid(330.0f, 50.0f, 10.0f, 30.0f);
    SetupBoard(MakeState(3, u"HORSEEMUO", {u"HORSE", u"EMU", u"OX"}));
    ASSERT_EQ(grid->RowObjects().size(), 3u);
    EXPECT_EQ(RowText(0), "H O R S E");
    // Packing counts the word gap for EMU, but no spacer object is placed at the start of a row:
    // the text begins with a letter, not with a bar.
    EXPECT_EQ(RowText(1), "E M U");
    EXPECT_EQ(RowText(2), "O X");
    EXPECT_EQ(grid->RowObjects()[0]->Name(), "tile_row");
    const WordGrid::GridTile& h = Slot(u"HORSE", 0);
    // The slot size has to arrive twice: as the width the slot asks the layout for, and as the
    // width it really has once laid out.
    Engine::LayoutElement* element = h.gridTileObject->GetComponent<Engine::LayoutElement>();
    ASSERT_NE(element, nullptr);
    EXPECT_FLOAT_EQ(element->PreferredWidth(), 50.0f);
    EXPECT_FLOAT_EQ(h.gridTileObject->GetRectTransform()->Size().x, 50.0f);
    EXPECT_FALSE(h.displayed);
    // Rows are stacked from the top; the container's height fits them.
    EXPECT_FLOAT_EQ(grid->tileContainer->Size().y, 3 * 50.0f + 2 * grid->spaceBetweenRows);

    // The same grid at the exact limit: 290 + 200 = 490 fills one row, and now the spacer appears
    // between the words.
    BuildGrid(490.0f, 50.0f, 10.0f, 30.0f);
    SetupBoard(MakeState(3, u"HORSEEMUO", {u"HORSE", u"EMU"}));
    ASSERT_EQ(grid->RowObjects().size(), 1u);
    EXPECT_EQ(RowText(0), "H O R S E | E M U");
}

// Both words exceed 200 (HORSE 290, HORSES 6 * 50 + 5 * 10 = 350), yet only the first raises the
// flag that leads to the warning. The second still gets a row of its own.
TEST_F(WordGridTest, OnlyTheFirstWordTooWideIsWarnedAbout) {
    BuildGrid(200.0f, 50.0f, 10.0f, 30.0f);
    // Must exist before the board is set up, because the warning is logged during the setup.
    Engine::LogCapture log;
    SetupBoard(MakeState(3, u"HORSEOXAB", {u"HORSE", u"HORSES"}));
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning,
                        "The word \"HORSE\" is to large to fit in the tileContainer using a size of 50"),
              1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "HORSES"), 0);
    EXPECT_EQ(grid->RowObjects().size(), 2u);
}

TEST_F(WordGridTest, HintsCycleThroughTheWordsSkippingFoundOnes) {
    Build();
    BoardState state = MakeState(3, u"CATDOGEMU", {u"CAT", u"DOG", u"EMU"});
    state.foundWords[0] = true;
    SetupBoard(state);
    struct Step {
        int wordIndex;
        int letterIndex;
        int nextHintIndex;
    };
    // CAT is found already, so index 0 moves on to DOG (1) and leaves 2 for the next call; EMU (2)
    // then leaves 3, which wraps to 0. Each round shows one more letter of each unfound word, from
    // the left.
    const Step steps[] = {{1, 0, 2}, {2, 0, 0}, {1, 1, 2}, {2, 1, 0}, {1, 2, 2}, {2, 2, 0}};
    int next = 0;
    for (const Step& step : steps) {
        // 99 is no valid index here, so a call that failed to write its results would be noticed.
        int w = 99, l = 99;
        ASSERT_TRUE(grid->DisplayNextHint(next, w, l));
        EXPECT_EQ(w, step.wordIndex);
        EXPECT_EQ(l, step.letterIndex);
        EXPECT_EQ(next, step.nextHintIndex);
    }
    int w = 99, l = 99;
    // The six letters of DOG and EMU are all out by now. A call with nothing left to show still
    // writes -1 to both results and leaves the running index as it was.
    EXPECT_FALSE(grid->DisplayNextHint(next, w, l));
    EXPECT_EQ(w, -1);
    EXPECT_EQ(l, -1);
    EXPECT_EQ(next, 0);
}

// In C++ -1 % 3 is -1, so a plain remainder would not give a usable word index. Here -1 has to
// count as the last of the three words, 2, after which the next index wraps to 0.
TEST_F(WordGridTest, ANegativeHintIndexFromASaveStillCyclesWithinTheWords) {
    Build();
    SetupBoard(MakeState(3, u"CATDOGEMU", {u"CAT", u"DOG", u"EMU"}));
    int next = -1, w = 99, l = 99;
    ASSERT_TRUE(grid->DisplayNextHint(next, w, l));
    EXPECT_EQ(w, 2);
    EXPECT_EQ(l, 0);
    EXPECT_EQ(next, 0);
}

TEST_F(WordGridTest, HintLettersAndFoundWordsShowAsSmallTilesInPlaceOfTheirSlots) {
    Build();
    BoardState state = MakeState(3, u"CATDOGEMU", {u"CAT", u"DOG", u"EMU"});
    state.foundWords[0] = true;
    state.hintLettersShown = {{2, 1}, {7, 0}};  // the second is not on the board
    Engine::LogCapture log;
    SetupBoard(state);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "[WordGrid] The hint letter [7, 0]"), 1);

    // Counted after the first layout of this state, to be compared once the same state is laid out
    // again at the end.
    const std::size_t before = manager->LetterTilePool()->InstantiatedObjects().size();
    for (std::size_t i = 0; i < 3; ++i) {
        const WordGrid::GridTile& slot = Slot(u"CAT", i);
        ASSERT_TRUE(slot.displayed);
        ASSERT_TRUE(slot.letterTileObject);
        // The slot is hidden but stays a child of the row, and the holder is put beside it.
        EXPECT_FALSE(slot.gridTileObject->ActiveSelf());
        Engine::GameObject* holder = slot.letterTileObject->Parent();
        EXPECT_EQ(holder->Name(), "letter_tile_container");
        EXPECT_EQ(holder->Parent(), slot.gridTileObject->Parent()) << "the holder takes the slot's row";
        EXPECT_FLOAT_EQ(slot.letterTileObject->transform()->LocalScale().x, 90.0f / 200.0f);
        EXPECT_EQ(slot.letterTileObject->GetComponent<LetterTile>()->LetterText()->text(), std::string(1, "CAT"[i]));
    }
    // The holder sits where the slot was: C A T in order on the first row.
    Engine::GameObject* row = grid->RowObjects()[0].Get();
    EXPECT_EQ(row->Child(0), Slot(u"CAT", 0).letterTileObject->Parent());
    // Index 2 and not 1: each hidden slot keeps its place among the row's children, so holders and
    // slots alternate.
    EXPECT_EQ(row->Child(2), Slot(u"CAT", 1).letterTileObject->Parent());
    const WordGrid::GridTile& m = Slot(u"EMU", 1);
    EXPECT_TRUE(m.displayed);
    EXPECT_FALSE(Slot(u"EMU", 0).displayed);
    EXPECT_NEAR(m.letterTileObject->transform()->Position().x, m.letterTileObject->Parent()->transform()->Position().x,
                1e-3f);

    // A second board gives the hint tiles back to the pool.
    SetupBoard(MakeState(2, u"ABCD", {u"AB"}));
    // A pooled tile parented to the grid itself, and not to a holder in a row, is one that was
    // given back; it must not be drawn.
    for (const auto& object : manager->LetterTilePool()->InstantiatedObjects()) {
        if (object->Parent() == grid->gameObject()) {
            EXPECT_FALSE(object->ActiveSelf());
        }
    }
    SetupBoard(state);
    EXPECT_EQ(manager->LetterTilePool()->InstantiatedObjects().size(), before) << "tiles are reused, not made";
}

// A tap on a found word names it, whether it was found on this board (its slots) or before it was laid
// out (its letter tiles, in place of the slots); an unfound word's hint letter names nothing.
TEST_F(WordGridTest, AFoundWordIsNamedByItsSlotsAndItsLetterTiles) {
    Build();
    BoardState state = MakeState(3, u"CATDOGEMU", {u"CAT", u"DOG", u"EMU"});
    state.foundWords[0] = true;
    state.hintLettersShown = {{2, 1}};
    SetupBoard(state);
    // No tiles and no callback: the word is marked found without a flight, so DOG is known by its
    // slots while CAT, found before the layout, is known by its letter tiles.
    grid->FoundWord(u"DOG", {}, {});
    struct Row {
        const char* what;
        const Engine::GameObject* object;
        const char16_t* word;
    };
    const Row rows[] = {
        {"a tile of a word found before", Slot(u"CAT", 1).letterTileObject.Get(), u"CAT"},
        {"the letter on that tile", Slot(u"CAT", 2).letterTileObject->Child(0), u"CAT"},
        {"the holder in its slot's place", Slot(u"CAT", 0).letterTileObject->Parent(), u"CAT"},
        {"a slot of a word found now", Slot(u"DOG", 0).gridTileObject.Get(), u"DOG"},
        {"a hint letter of an unfound word", Slot(u"EMU", 1).letterTileObject.Get(), nullptr},
        {"a slot of an unfound word", Slot(u"EMU", 0).gridTileObject.Get(), nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_NE(row.object, nullptr);
        // The table asks with the tile, with an object below it and with the holder above it, as a
        // tap may hit any of them.
        const std::u16string* found = grid->FoundWordAt(row.object);
        if (row.word == nullptr) {
            EXPECT_EQ(found, nullptr);
        } else {
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(*found, row.word);
        }
    }
}

TEST_F(WordGridTest, AHintLetterShowsOnASeeThroughSlotAndItsTileComesBackWhole) {
    Build();
    BoardState state = MakeState(3, u"CATDOGEMU", {u"CAT", u"DOG", u"EMU"});
    state.foundWords[0] = true;
    state.hintLettersShown = {{1, 0}};
    SetupBoard(state);
    // A found letter sits on its solid tile, a hint letter on a see-through slot.
    const LetterTile* found = Slot(u"CAT", 0).letterTileObject->GetComponent<LetterTile>();
    // Kept as a plain pointer over the next two setups: the pool reuses its objects, so the same
    // address can be looked for among the later board's tiles.
    const LetterTile* hint = Slot(u"DOG", 0).letterTileObject->GetComponent<LetterTile>();
    EXPECT_EQ(found->backgroundImage->color().a, 1.0f);
    EXPECT_LT(hint->backgroundImage->color().a, 0.5f);
    EXPECT_FALSE(hint->LetterText()->color() == found->LetterText()->color());

    // Every tile of a later board shows its tile again, the former hint tile included (the word grid
    // gives it back only after the first of them is laid out).
    SetupBoard(MakeState(4, u"ABCDEFGHIJKLMNOP", {u"ABCD"}));
    SetupBoard(MakeState(4, u"ABCDEFGHIJKLMNOP", {u"ABCD"}));
    // Gives the loop below its meaning: unless the former hint tile is among these tiles, their
    // colours say nothing about its being restored.
    EXPECT_TRUE(std::any_of(board->LetterTiles().begin(), board->LetterTiles().end(),
                            [hint](const Engine::Ref<LetterTile>& tile) { return tile.Get() == hint; }));
    for (const Engine::Ref<LetterTile>& tile : board->LetterTiles()) {
        ASSERT_TRUE(tile);
        EXPECT_TRUE(tile->backgroundImage->color() == tile->backgroundNormalColor) << tile->TileIndex();
        EXPECT_TRUE(tile->LetterText()->color() == tile->letterNormalColor) << tile->TileIndex();
    }
}

class WordGridFlight : public WordGridTest {
protected:
    // Call it once, after the board is set up and before the drag. It stands in for the screen
    // that normally links the two: the board announces the word, and the grid takes its tiles.
    void ListenAndFly() {
        board->OnWordFound += [this](const std::u16string& word, const std::vector<LetterTile*>& tiles, bool) {
            // The tiles leave the board with the flight, so the tests keep their own list to
            // follow them by letter.
            flown = tiles;
            grid->FoundWord(word, tiles, [this](Engine::GameObject* object) { arrivals.push_back(object); });
        };
    }
    // Fixed to CAT, the word the flight tests drag. Z is dropped, as distances are compared in the
    // plane only.
    Vector2 SlotCentre(std::size_t letter) const {
        return Slot(u"CAT", letter).gridTileObject->transform()->Position().XY();
    }
    static float Distance(Vector2 a, Vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

    std::vector<LetterTile*> flown;
    std::vector<Engine::GameObject*> arrivals;
};

TEST_F(WordGridFlight, FoundTilesLeaveOneAfterAnotherLandWithAPopAndReportOnce) {
    Build();
    SetupBoard(MakeState(3, u"CATDOGEMU", {u"CAT", u"DOG", u"EMU"}));
    ListenAndFly();
    Drag({0, 1, 2});
    ASSERT_EQ(flown.size(), 3u);
    for (LetterTile* tile : flown) {
        EXPECT_EQ(tile->gameObject()->Parent(), animation->gameObject());
        EXPECT_FALSE(tile->Selected()) << "deselected right after the flight started";
    }
    const Vector2 firstStart = flown[0]->transform()->Position().XY();
    const Vector2 lastStart = flown[2]->transform()->Position().XY();
    // Time adds up over the runs: at 64 only the first letter has left, at 384 nothing has landed,
    // at 448 the first letter has and the last has not. Changing the flight's duration or the
    // delay between letters means choosing these steps anew.
    RunFor(64.0);
    EXPECT_GT(Distance(flown[0]->transform()->Position().XY(), firstStart), 1.0f) << "the first letter is off";
    EXPECT_LT(Distance(flown[2]->transform()->Position().XY(), lastStart), 1e-3f) << "the last waits on its cell";
    RunFor(320.0);
    EXPECT_TRUE(arrivals.empty()) << "still on the way";
    RunFor(64.0);
    ASSERT_EQ(arrivals.size(), 1u) << "the first letter has landed";
    EXPECT_EQ(arrivals[0], flown[0]->gameObject());
    const float size = 90.0f / 200.0f;
    EXPECT_LT(Distance(flown[0]->transform()->Position().XY(), SlotCentre(0)), 1e-2f);
    // Above 0.45 * 1.05 = 0.4725, which a tile at its resting size of 0.45 cannot reach.
    EXPECT_GT(flown[0]->transform()->LocalScale().x, size * 1.05f) << "a landed letter pops";
    EXPECT_GT(Distance(flown[2]->transform()->Position().XY(), SlotCentre(2)), 0.1f) << "the last is still flying";
    RunFor(500.0);
    // All three letters are down, but the callback ran for the first one only: it reports once per
    // word, not once per tile.
    EXPECT_EQ(arrivals.size(), 1u);
    for (std::size_t i = 0; i < 3; ++i) {
        const WordGrid::GridTile& slot = Slot(u"CAT", i);
        EXPECT_TRUE(slot.displayed);
        EXPECT_TRUE(slot.gridTileObject->ActiveSelf()) << "the slot stays under the landed tile";
        EXPECT_LT(Distance(flown[i]->transform()->Position().XY(), SlotCentre(i)), 1e-2f) << i;
        EXPECT_NEAR(flown[i]->transform()->LocalScale().x, size, 1e-5f) << "back to its size after the pop";
    }
}

TEST_F(WordGridFlight, WithReducedMotionFoundTilesAreOnTheirSlotsAtTheNextFrameWithoutAPop) {
    Build();
    SetupBoard(MakeState(3, u"CATDOGEMU", {u"CAT", u"DOG", u"EMU"}));
    ListenAndFly();
    // Set before the drag, because the flight begins there.
    Tween::SetReducedMotion(true);
    Drag({0, 1, 2});
    RunFor(32.0);
    // The setting is static and outlives the fixture, so it is put back before the checks;
    // otherwise it would shorten the flights of later tests too.
    Tween::SetReducedMotion(false);
    EXPECT_EQ(arrivals.size(), 1u);
    for (std::size_t i = 0; i < flown.size(); ++i) {
        EXPECT_LT(Distance(flown[i]->transform()->Position().XY(), SlotCentre(i)), 1e-2f) << i;
        EXPECT_NEAR(flown[i]->transform()->LocalScale().x, 90.0f / 200.0f, 1e-5f) << i;
    }
}

// The hint has hidden the slot of C and put a letter tile in its row, so the flight must aim at
// that tile's place.
TEST_F(WordGridFlight, AHintedFirstLetterReceivesTheFlyingTile) {
    Build();
    SetupBoard(MakeState(3, u"CATDOGEMU", {u"CAT", u"DOG", u"EMU"}));
    int next = 0, w = 0, l = 0;
    ASSERT_TRUE(grid->DisplayNextHint(next, w, l));
    ui->Frame();
    ListenAndFly();
    Drag({0, 1, 2});
    // Just past the 448 by which the first letter lands in the unhinted flight.
    RunFor(450.0);
    ASSERT_EQ(arrivals.size(), 1u);
    Vector2 landed = flown[0]->transform()->Position().XY();
    Vector2 hint = Slot(u"CAT", 0).letterTileObject->transform()->Position().XY();
    EXPECT_NEAR(landed.x, hint.x, 1e-2f);
    EXPECT_NEAR(landed.y, hint.y, 1e-2f);
}

// The grid alone is set up again, without CAT, while the board still holds it. The drag is
// therefore a valid find for the board and an unknown word for the grid.
TEST_F(WordGridFlight, AWordMissingFromTheGridHidesItsTilesWithoutACallback) {
    Build();
    SetupBoard(MakeState(3, u"CATDOGEMU", {u"CAT", u"DOG", u"EMU"}));
    grid->Setup(MakeState(3, u"CATDOGEMU", {u"DOG"}));  // set up from another board state
    ui->Frame();
    ListenAndFly();
    Engine::LogCapture log;
    Drag({0, 1, 2});
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "There is no word \"CAT\" on the WordGrid. Hiding the GameTiles."),
              1);
    ASSERT_EQ(flown.size(), 3u);
    // Checked before any time runs: the tiles are hidden at once, with no flight.
    for (LetterTile* tile : flown) EXPECT_FALSE(tile->gameObject()->ActiveSelf());
    // Longer than a normal first landing takes, so a late callback would have come by now.
    RunFor(500.0);
    EXPECT_TRUE(arrivals.empty());
}

}  // namespace
}  // namespace Tollgrove::WordGame::Testing
