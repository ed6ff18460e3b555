/*
 * Works out where the game screen's areas go from the screen size and the words in play, and keeps
 * them in step with both. Build creates the areas, board and grid once; after that a board setup
 * or a size change leads to FitFor, which stores Compute's result in fit and lets Apply write it
 * to the areas and the grid. fittedScreen holds the size last fitted, and the size checks compare
 * against it before refitting. Refit goes further than FitFor: it also lays out the board and grid
 * again, so it serves a board already in play.
 */
#include "game/Scene/GameScreenLayout.h"

#include "game/UI/UIText.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "game/Scene/Look.h"

namespace Tollgrove::WordGame {

namespace {
// Below this a tile's capital letter (60 % of the tile) would be smaller than the smallest type a
// player must read, 32.
constexpr float kReadableTile = 54.0f;
// Slots are tried from the largest downwards in steps of this size, so the chosen slot can be a
// little smaller than the largest one that would fit.
constexpr float kSlotStep = 2.0f;

// The areas are placed from the screen's bottom-left corner.
Engine::RectTransform* Area(const char* name, Engine::Transform* parent) {
    // With both anchors and the pivot in the corner, the anchored position is the area's
    // bottom-left corner and the size delta is its size, which lets Place write a Fit rectangle
    // straight in.
    Engine::RectTransform* rect = Engine::GameObject::CreateUI(name, parent)->GetRectTransform();
    rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect->SetPivot({0.0f, 0.0f});
    return rect;
}

// Writes only what differs, so a refit that ends with the same rectangle leaves the transform
// untouched. A missing area is skipped.
void Place(Engine::RectTransform* rect, const Engine::Rect& at) {
    if (rect == nullptr) return;
    const Engine::Vector2 position{at.x, at.y};
    const Engine::Vector2 size{at.width, at.height};
    if (!(rect->AnchoredPosition() == position)) rect->SetAnchoredPosition(position);
    if (!(rect->SizeDelta() == size)) rect->SetSizeDelta(size);
}

// The rows vector holds row indices, and its last entry is taken as the lowest row. For rows {0,
// 0, 1}, a slot of 80 and a gap of 10 the height is 2 * 80 + 10 = 170. With no words, one row is
// still reserved.
float GridHeight(const std::vector<int>& rows, float slot, float rowGap) {
    const float count = rows.empty() ? 1.0f : static_cast<float>(rows.back() + 1);
    return count * slot + (count - 1.0f) * rowGap;
}

// Gaps count between letters only: five letters with slots of 80 and gaps of 7 need 5 * 80 + 4 * 7
// = 428. Letters are counted in UTF-16 units.
bool AnyWordTooWide(const std::vector<std::u16string>& words, float width, float slot, float letterGap) {
    for (const std::u16string& word : words) {
        const float letters = static_cast<float>(word.size());
        if (slot * letters + letterGap * (letters - 1.0f) > width) return true;
    }
    return false;
}

// The right column of a turned screen is at least this wide, so the top bar keeps its lines beside its
// buttons.
constexpr float kTurnedColumn = 900.0f;

// Tries one slot size, overwriting the previous try in f and rows. The caller must have set
// f.wordGridWidth, since the packing uses it. A slot of 80 gives a letter gap of 7 (7.2 rounded)
// and a word gap of 36.
void SlotsFor(GameScreenLayout::Fit& f, const std::vector<std::u16string>& words, float slot,
              const PlayFieldBuilder::Look& look, std::vector<int>& rows) {
    f.slotSize = slot;
    f.spaceBetweenLetters = std::round(slot * 0.09f);
    f.spaceBetweenWords = std::round(slot * 0.45f);
    rows = WordGrid::PackRows(words, f.wordGridWidth, slot, f.spaceBetweenLetters, f.spaceBetweenWords);
    f.wordGridHeight = GridHeight(rows, slot, look.spaceBetweenRows);
}

// The board is sized first, from the screen alone, and the word grid then shrinks into what the
// right column leaves. Slots therefore do not affect the board here, unlike in the upright case.
GameScreenLayout::Fit ComputeTurned(Engine::Vector2 screen, const std::vector<std::u16string>& words,
                                    const PlayFieldBuilder::Look& look) {
    GameScreenLayout::Fit f;
    f.turned = true;
    const float m = Look::kMargin;
    // The three margins stand left of the board, between the columns and right of them. The
    // minimum is applied last and wins, so on a small screen the right column can become narrower
    // than kTurnedColumn.
    f.boardSide = std::max(Look::kMinBoardSide, std::min({Look::kMaxBoardSide, screen.y - 2.0f * m,
                                                          screen.x - kTurnedColumn - 3.0f * m}));
    f.board = {m, (screen.y - f.boardSide) * 0.5f, f.boardSide, f.boardSide};
    const float columnLeft = f.board.xMax() + m;
    f.columnWidth = std::max(0.0f, screen.x - columnLeft - m);
    f.wordGridWidth = f.columnWidth;
    f.topBar = {columnLeft, screen.y - Look::kTopBarHeight, screen.x - columnLeft, Look::kTopBarHeight};
    f.bandBottom = f.board.y;
    f.band = {columnLeft, f.bandBottom, f.columnWidth, Look::kSelectedWordBandHeight};
    const float header = Look::kTopBarHeight + GameScreenLayout::kTurnedLevelLine;
    // This can be negative on a low screen; then no slot fits and the loop ends at its smallest
    // one.
    const float room = screen.y - header - f.band.yMax() - 2.0f * Look::kGap;
    std::vector<int> rows;
    for (float slot = Look::kMaxSlot;; slot -= kSlotStep) {
        SlotsFor(f, words, slot, look, rows);
        const bool fits = !AnyWordTooWide(words, f.wordGridWidth, slot, f.spaceBetweenLetters) && f.wordGridHeight <= room;
        // Stops before a slot would fall below the minimum and keeps the last try even if it does
        // not fit, so f is filled in either way.
        if (fits || slot - kSlotStep < Look::kMinSlot) break;
    }
    f.wordGridTop = header + Look::kGap + std::max(0.0f, (room - f.wordGridHeight) * 0.5f);
    // wordGridTop counts down from the top edge while rectangles count up from the bottom. On a
    // screen 1080 high, a grid 200 high with its top at 300 gets y = 580.
    f.wordGrid = {columnLeft, screen.y - f.wordGridTop - f.wordGridHeight, f.wordGridWidth, f.wordGridHeight};
    return f;
}

// The board gets the height that the bar, the gaps, the grid and the band leave, capped by the
// width and the largest side. The minimum overrides these limits, even when the height left is
// smaller.
float BoardSideFor(Engine::Vector2 screen, float width, float gridHeight) {
    const float taken = Look::kTopBarHeight + Look::kGap + gridHeight + Look::kGap + Look::kSelectedWordBandHeight +
                        Look::kBoardBottom;
    return std::max(Look::kMinBoardSide,
                    std::min({Look::kMaxBoardSide, width - 2.0f * Look::kMargin, screen.y - taken}));
}
}  // namespace

GameScreenLayout::Fit GameScreenLayout::Compute(Engine::Vector2 screen, int boardSize,
                                                const std::vector<std::u16string>& words,
                                                const PlayFieldBuilder::Look& look) {
    // A square screen counts as upright.
    if (screen.x > screen.y) return ComputeTurned(screen, words, look);
    Fit f;
    f.columnWidth = std::min(Look::kColumnWidth, screen.x);
    f.wordGridWidth = std::max(0.0f, std::min(Look::kWordGridWidth, f.columnWidth - 2.0f * Look::kMargin));
    const float n = static_cast<float>(std::max(boardSize, 1));
    // For a 6 x 6 board with a tile spacing of 4 this is 6 * 54 + 5 * 4 = 344. The size 0 used
    // without a board counts as 1.
    const float readableSide = n * kReadableTile + (n - 1.0f) * look.tileSpacing;
    std::vector<int> rows;
    // The conditions pull the same way: smaller slots make narrower words and a lower grid, which
    // in turn leaves more height for the board. The board side therefore has to be computed again
    // for each try.
    for (float slot = Look::kMaxSlot;; slot -= kSlotStep) {
        SlotsFor(f, words, slot, look, rows);
        f.boardSide = BoardSideFor(screen, f.columnWidth, f.wordGridHeight);
        const bool fits = !AnyWordTooWide(words, f.wordGridWidth, slot, f.spaceBetweenLetters) &&
                          f.wordGridHeight <= screen.y * Look::kWordGridShare && f.boardSide >= readableSide;
        if (fits || slot - kSlotStep < Look::kMinSlot) break;
    }
    f.bandBottom = Look::kBoardBottom + f.boardSide;
    // The word grid sits in the middle of the room left between the top bar and the band.
    const float room = screen.y - Look::kTopBarHeight - (f.bandBottom + Look::kSelectedWordBandHeight);
    // Unless the board is held at its minimum side, BoardSideFor has already left a gap above and
    // below the grid, so the centred offset is at least kGap. With the minimum in force the room
    // may be too small, and the lower limit keeps the grid off the top bar.
    f.wordGridTop = Look::kTopBarHeight + std::max(Look::kGap, (room - f.wordGridHeight) * 0.5f);
    const float middle = screen.x * 0.5f;
    f.topBar = {middle - f.columnWidth * 0.5f, screen.y - Look::kTopBarHeight, f.columnWidth, Look::kTopBarHeight};
    f.wordGrid = {middle - f.wordGridWidth * 0.5f, screen.y - f.wordGridTop - f.wordGridHeight, f.wordGridWidth,
                  f.wordGridHeight};
    f.band = {middle - f.wordGridWidth * 0.5f, f.bandBottom, f.wordGridWidth, Look::kSelectedWordBandHeight};
    f.board = {middle - f.boardSide * 0.5f, Look::kBoardBottom, f.boardSide, f.boardSide};
    return f;
}

// The creation order matters: the areas must exist before the board and grid are made in them, the
// animation container comes last among the children so that it draws on top, and the grid needs
// that container.
GameScreenLayout* GameScreenLayout::Build(Engine::RectTransform* screen, Engine::Canvas* canvas,
                                          Engine::Transform* templates, const PlayFieldBuilder::Look& look) {
    Engine::Transform* parent = screen;
    auto* layout = screen->gameObject()->AddComponent<GameScreenLayout>();
    layout->look = look;
    layout->canvas = canvas;
    layout->letterTileTemplate = PlayFieldBuilder::MakeLetterTileTemplate(templates, look);
    layout->topBar = Area("TopBar", parent);
    layout->wordGridArea = Area("WordGrid", parent);
    layout->selectedWordArea = Area("SelectedWord", parent);
    layout->boardArea = Area("Board", parent);
    layout->board = PlayFieldBuilder::MakeLetterBoard(layout->boardArea.Get(), canvas, templates, look);
    layout->animationContainer = PlayFieldBuilder::MakeStretched("Animation", parent);
    layout->grid = PlayFieldBuilder::MakeWordGrid(layout->wordGridArea.Get(), layout->animationContainer.Get(),
                                                  templates, look);
    // Takes the size and words from the incoming state, and calls FitFor rather than Refit because
    // the board has yet to measure its container and lay itself out.
    layout->boardSetup = layout->board->OnSetup.Subscribe(
        [layout](const BoardState& state) { layout->FitFor(state.wordBoardSize, state.words); });
    layout->Refit();
    return layout;
}

Engine::Vector2 GameScreenLayout::ScreenSize() const {
    const Engine::RectTransform* rect = gameObject()->GetRectTransform();
    return rect != nullptr ? rect->Size() : Engine::Vector2{};
}

// The areas and slot sizes are set before the board and grid are laid out again, since both follow
// them. Without a board in play only the areas are fitted.
void GameScreenLayout::Refit() {
    LetterBoard* letterBoard = board.Get();
    if (letterBoard == nullptr || letterBoard->CurrentBoardSize() <= 0) {
        FitFor(0, {});
        return;
    }
    FitFor(letterBoard->CurrentBoardSize(), letterBoard->CurrentWords());
    letterBoard->Relayout();
    if (WordGrid* wordGrid = grid.Get()) wordGrid->Relayout();
}

void GameScreenLayout::FitFor(int boardSize, const std::vector<std::u16string>& words) {
    fittedScreen = ScreenSize();
    fit = Compute(fittedScreen, boardSize, words, look);
    Apply();
}

void GameScreenLayout::Apply() {
    Place(topBar.Get(), fit.topBar);
    Place(wordGridArea.Get(), fit.wordGrid);
    Place(selectedWordArea.Get(), fit.band);
    Place(boardArea.Get(), fit.board);
    if (WordGrid* wordGrid = grid.Get()) {
        wordGrid->tileSize = fit.slotSize;
        wordGrid->spaceBetweenLetters = fit.spaceBetweenLetters;
        wordGrid->spaceBetweenWords = fit.spaceBetweenWords;
    }
    // Makes the next FitSelectedWord measure again, since -1 equals no width of zero or more.
    fittedSelectionWidth = -1.0f;
}

void GameScreenLayout::OnEnable() {
    // The frame loop lays the canvases out for a new size before it tells: the screen has its new size.
    sizeChanged = Engine::Screen::SizeChanged().Subscribe([this](Engine::Vector2) {
        // Compares the screen's own size, not the reported one, because the fit is made in the
        // screen's units.
        if (ScreenSize() == fittedScreen) return;
        Refit();
        // Place the re-packed rows now, and the letters on them, so that this very frame shows it all.
        if (Engine::Scene* scene = gameObject()->GetScene()) Engine::UiSystem::Layout(*scene);
        if (WordGrid* wordGrid = grid.Get()) wordGrid->FollowSlots();
    });
    // Size changes are not heard while the component is disabled, as OnDisable drops the
    // subscription, so this catches up with them.
    if (!(ScreenSize() == fittedScreen)) Refit();
}

void GameScreenLayout::OnDisable() {
    sizeChanged.Reset();
}

void GameScreenLayout::Update() {
    // Also for a canvas sized some other way than by the frame loop (tests, a scene without one).
    if (!(ScreenSize() == fittedScreen)) Refit();
    // Polled here because the layout subscribes to nothing that reports a change of the selected
    // letters.
    FitSelectedWord();
}

float GameScreenLayout::FontSizeToFit(const Engine::Text& text, float maxSize, float width) {
    return UIText::FontSizeToFit(text, maxSize, width);
}

void GameScreenLayout::FitSelectedWord() {
    Engine::Text* text = selectedWordText.Get();
    if (text == nullptr) return;
    const float width = text->rectTransform() != nullptr ? text->rectTransform()->Size().x : 0.0f;
    // Text and width together identify the last result; the font is measured again only when one
    // of them changes.
    if (text->text() == fittedSelection && width == fittedSelectionWidth) return;
    fittedSelection = text->text();
    fittedSelectionWidth = width;
    // Starts from the full size rather than the current one, so the text grows back when the
    // selection gets shorter.
    text->SetFontSize(FontSizeToFit(*text, selectedWordFontSize, width));
}

}  // namespace Tollgrove::WordGame
