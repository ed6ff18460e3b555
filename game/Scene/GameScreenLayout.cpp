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
constexpr float kSlotStep = 2.0f;

Engine::RectTransform* Area(const char* name, Engine::Transform* parent, Engine::Vector2 anchor) {
    Engine::RectTransform* rect = Engine::GameObject::CreateUI(name, parent)->GetRectTransform();
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot(anchor);
    return rect;
}

void Place(Engine::RectTransform* rect, Engine::Vector2 position, Engine::Vector2 size) {
    if (rect == nullptr) return;
    if (!(rect->AnchoredPosition() == position)) rect->SetAnchoredPosition(position);
    if (!(rect->SizeDelta() == size)) rect->SetSizeDelta(size);
}

float GridHeight(const std::vector<int>& rows, float slot, float rowGap) {
    const float count = rows.empty() ? 1.0f : static_cast<float>(rows.back() + 1);
    return count * slot + (count - 1.0f) * rowGap;
}

bool AnyWordTooWide(const std::vector<std::u16string>& words, float width, float slot, float letterGap) {
    for (const std::u16string& word : words) {
        const float letters = static_cast<float>(word.size());
        if (slot * letters + letterGap * (letters - 1.0f) > width) return true;
    }
    return false;
}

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
    Fit f;
    f.columnWidth = std::min(Look::kColumnWidth, screen.x);
    f.wordGridWidth = std::max(0.0f, std::min(Look::kWordGridWidth, f.columnWidth - 2.0f * Look::kMargin));
    const float n = static_cast<float>(std::max(boardSize, 1));
    const float readableSide = n * kReadableTile + (n - 1.0f) * look.tileSpacing;
    std::vector<int> rows;
    for (float slot = Look::kMaxSlot;; slot -= kSlotStep) {
        f.slotSize = slot;
        f.spaceBetweenLetters = std::round(slot * 0.09f);
        f.spaceBetweenWords = std::round(slot * 0.45f);
        rows = WordGrid::PackRows(words, f.wordGridWidth, slot, f.spaceBetweenLetters, f.spaceBetweenWords);
        f.wordGridHeight = GridHeight(rows, slot, look.spaceBetweenRows);
        f.boardSide = BoardSideFor(screen, f.columnWidth, f.wordGridHeight);
        const bool fits = !AnyWordTooWide(words, f.wordGridWidth, slot, f.spaceBetweenLetters) &&
                          f.wordGridHeight <= screen.y * Look::kWordGridShare && f.boardSide >= readableSide;
        if (fits || slot - kSlotStep < Look::kMinSlot) break;
    }
    f.bandBottom = Look::kBoardBottom + f.boardSide;
    // The word grid sits in the middle of the room left between the top bar and the band.
    const float room = screen.y - Look::kTopBarHeight - (f.bandBottom + Look::kSelectedWordBandHeight);
    f.wordGridTop = Look::kTopBarHeight + std::max(Look::kGap, (room - f.wordGridHeight) * 0.5f);
    return f;
}

GameScreenLayout* GameScreenLayout::Build(Engine::RectTransform* screen, Engine::Canvas* canvas,
                                          Engine::Transform* templates, const PlayFieldBuilder::Look& look) {
    Engine::Transform* parent = screen;
    auto* layout = screen->gameObject()->AddComponent<GameScreenLayout>();
    layout->look = look;
    layout->canvas = canvas;
    layout->letterTileTemplate = PlayFieldBuilder::MakeLetterTileTemplate(templates, look);
    layout->topBar = Area("TopBar", parent, {0.5f, 1.0f});
    layout->wordGridArea = Area("WordGrid", parent, {0.5f, 1.0f});
    layout->selectedWordArea = Area("SelectedWord", parent, {0.5f, 0.0f});
    layout->boardArea = Area("Board", parent, {0.5f, 0.0f});
    layout->board = PlayFieldBuilder::MakeLetterBoard(layout->boardArea.Get(), canvas, templates, look);
    layout->animationContainer = PlayFieldBuilder::MakeStretched("Animation", parent);
    layout->grid = PlayFieldBuilder::MakeWordGrid(layout->wordGridArea.Get(), layout->animationContainer.Get(),
                                                  templates, look);
    layout->boardSetup = layout->board->OnSetup.Subscribe(
        [layout](const BoardState& state) { layout->FitFor(state.wordBoardSize, state.words); });
    layout->Refit();
    return layout;
}

Engine::Vector2 GameScreenLayout::ScreenSize() const {
    const Engine::RectTransform* rect = gameObject()->GetRectTransform();
    return rect != nullptr ? rect->Size() : Engine::Vector2{};
}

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
    Place(topBar.Get(), {0.0f, 0.0f}, {fit.columnWidth, Look::kTopBarHeight});
    Place(wordGridArea.Get(), {0.0f, -fit.wordGridTop}, {fit.wordGridWidth, fit.wordGridHeight});
    Place(selectedWordArea.Get(), {0.0f, fit.bandBottom}, {fit.wordGridWidth, Look::kSelectedWordBandHeight});
    Place(boardArea.Get(), {0.0f, Look::kBoardBottom}, {fit.boardSide, fit.boardSide});
    if (WordGrid* wordGrid = grid.Get()) {
        wordGrid->tileSize = fit.slotSize;
        wordGrid->spaceBetweenLetters = fit.spaceBetweenLetters;
        wordGrid->spaceBetweenWords = fit.spaceBetweenWords;
    }
    fittedSelectionWidth = -1.0f;
}

void GameScreenLayout::OnEnable() {
    // The frame loop lays the canvases out for a new size before it tells: the screen has its new size.
    sizeChanged = Engine::Screen::SizeChanged().Subscribe([this](Engine::Vector2) {
        if (ScreenSize() == fittedScreen) return;
        Refit();
        // Place the re-packed rows now, and the letters on them, so that this very frame shows it all.
        if (Engine::Scene* scene = gameObject()->GetScene()) Engine::UiSystem::Layout(*scene);
        if (WordGrid* wordGrid = grid.Get()) wordGrid->FollowSlots();
    });
    if (!(ScreenSize() == fittedScreen)) Refit();
}

void GameScreenLayout::OnDisable() {
    sizeChanged.Reset();
}

void GameScreenLayout::Update() {
    // Also for a canvas sized some other way than by the frame loop (tests, a scene without one).
    if (!(ScreenSize() == fittedScreen)) Refit();
    FitSelectedWord();
}

float GameScreenLayout::FontSizeToFit(const Engine::Text& text, float maxSize, float width) {
    return UIText::FontSizeToFit(text, maxSize, width);
}

void GameScreenLayout::FitSelectedWord() {
    Engine::Text* text = selectedWordText.Get();
    if (text == nullptr) return;
    const float width = text->rectTransform() != nullptr ? text->rectTransform()->Size().x : 0.0f;
    if (text->text() == fittedSelection && width == fittedSelectionWidth) return;
    fittedSelection = text->text();
    fittedSelectionWidth = width;
    text->SetFontSize(FontSizeToFit(*text, selectedWordFontSize, width));
}

}  // namespace Tollgrove::WordGame
