/*
 * Assembles the game screen around one board and then runs that board to its end. Build creates
 * the objects and a flow component with a fresh board state; on its first frame the flow listens
 * to the letter board and sets up board and grid from that one state. A found word comes back from
 * the letter board, is marked in the state, counted in the progress line and passed to the word
 * grid. The grid's callback after the last word brings up the badge.
 */
#include "tools/board-preview/PreviewFlow.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/TextAnchor.h"
#include "game/Game/BoardProgress.h"
#include "game/Flow/GameManager.h"
#include "game/PlayField/LetterTile.h"
#include "game/Scene/Look.h"

namespace Tollgrove::WordGame {

namespace {
// The label fills its parent, so a caller that wants a smaller area must change the rectangle
// afterwards. It is no raycast target, so it does not catch pointer input.
Engine::Text* MakeLabel(const char* name, Engine::Transform* parent, float fontSize, Engine::Color color) {
    auto* text = PlayFieldBuilder::MakeStretched(name, parent)->gameObject()->AddComponent<Engine::Text>();
    text->SetFontSize(fontSize);
    text->SetColor(color);
    text->SetAlignment(Engine::TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);
    return text;
}

// The top bar holds the board's name over its progress line.
void PlaceInTopBar(Engine::Text* text, float top, float height) {
    // Anchored to both top corners: the width is the bar's own less a margin on each side, and
    // `top` counts downwards. The title at 20 with height 80 ends at 100, just above the progress
    // line, which runs from 105 to 155.
    Engine::RectTransform* rect = text->rectTransform();
    rect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect->SetPivot({0.5f, 1.0f});
    rect->SetAnchoredPosition({0.0f, -top});
    rect->SetSizeDelta({-2.0f * Look::kMargin, height});
}
}  // namespace

PreviewFlow* PreviewFlow::Build(const WordBoard& wordBoard) {
    Engine::GameObject* root = Engine::GameObject::CreateUI("Canvas");
    // Inactive while it is being filled, so that the tree becomes active at once, with its
    // references already set.
    root->SetActive(false);
    auto* canvas = root->AddComponent<Engine::Canvas>();
    auto* scaler = root->AddComponent<Engine::CanvasScaler>();
    scaler->SetReferenceResolution(Look::kReferenceResolution);
    scaler->SetMatchWidthOrHeight(Look::kMatchWidthOrHeight);
    auto* background =
        PlayFieldBuilder::MakeStretched("Background", root->transform())->gameObject()->AddComponent<Engine::Image>();
    background->SetSprite(Look::BackgroundGradient());
    background->SetRaycastTarget(false);

    Engine::GameObject* templates = Engine::GameObject::CreateUI("Templates", root->transform());
    templates->SetActive(false);
    auto* manager = Engine::GameObject::Create("GameManager", root->transform())->AddComponent<GameManager>();
    Engine::RectTransform* screen = PlayFieldBuilder::MakeStretched("Game", root->transform());
    GameScreenLayout* layout = GameScreenLayout::Build(screen, canvas, templates->transform(), Look::PlayField());
    manager->letterTileTemplate = layout->LetterTileTemplate();
    layout->Board()->gameManager = manager;
    layout->Grid()->gameManager = manager;

    auto* flow = root->AddComponent<PreviewFlow>();
    flow->layout = layout;
    flow->state = GameManager::CreateNewBoardState(wordBoard);
    flow->title = MakeLabel("Title", layout->TopBar(), 56.0f, Look::kTitle);
    PlaceInTopBar(flow->title.Get(), 20.0f, 80.0f);
    flow->progress = MakeLabel("Progress", layout->TopBar(), Look::kSmall, Look::kSecondary);
    PlaceInTopBar(flow->progress.Get(), 105.0f, 50.0f);
    flow->selection = MakeLabel("SelectedWordText", layout->SelectedWordArea(), Look::kTitleSize, Look::kTitle);
    layout->selectedWordText = flow->selection;
    layout->selectedWordFontSize = Look::kTitleSize;

    auto* badge = PlayFieldBuilder::MakeStretched("Complete", layout->SelectedWordArea())
                      ->gameObject()
                      ->AddComponent<Engine::Image>();
    badge->rectTransform()->SetSizeDelta({0.0f, -20.0f});
    badge->SetSprite(Engine::SpriteFactory::RoundedRect(40.0f));
    badge->SetType(Engine::Image::Type::Sliced);
    badge->SetColor(Look::kPrimary);
    MakeLabel("Label", badge->transform(), Look::kButtonSize, Look::kPrimaryLabel)->SetText("BOARD COMPLETE");
    flow->complete = badge->gameObject();
    flow->complete->SetActive(false);
    root->SetActive(true);
    return flow;
}

// Set up on the first frame, once the canvas has its size, as the game does when a level starts.
void PreviewFlow::Start() {
    LetterBoard* board = layout->Board();
    board->Initialize();
    layout->Grid()->Initialize();
    // The handlers capture `this`, so their subscriptions are kept in members and must not outlast
    // the flow. They are made before Setup, so that they are in place when play begins.
    wordFound = board->OnWordFound.Subscribe(
        [this](const std::u16string& word, const std::vector<LetterTile*>& tiles, bool all) {
            OnWordFound(word, tiles, all);
        });
    wordChanged = board->OnSelectedWordChanged.Subscribe(
        [this](const std::u16string& word) { selection->SetText(Engine::Utf16ToUtf8(word)); });
    // Board Animals_0 with side 4 reads "Animals_0  4 x 4".
    title->SetText(Engine::Concat(state.wordBoardId, "  ", state.wordBoardSize, " x ", state.wordBoardSize));
    board->Setup(state);
    layout->Grid()->Setup(state);
    ShowProgress();
}

// The word is marked before ShowProgress counts, so the label already includes it, while the badge
// waits for the grid's callback. That callback may run after this method has returned, which is
// why it holds `foundAllWords` by value.
void PreviewFlow::OnWordFound(const std::u16string& word, const std::vector<LetterTile*>& tiles, bool foundAllWords) {
    BoardProgress::MarkFound(state, word, LetterBoard::CellsOf(tiles));
    Engine::Log::Info(Engine::Concat("[BoardPreview] Found ", Engine::Utf16ToUtf8(word)));
    ShowProgress();
    layout->Grid()->FoundWord(word, tiles, [this, foundAllWords](Engine::GameObject*) {
        if (foundAllWords) BoardComplete();
    });
}

void PreviewFlow::ShowProgress() {
    // One flag per word: true, false, true gives "FOUND 2 / 3".
    const auto found = std::count(state.foundWords.begin(), state.foundWords.end(), true);
    progress->SetText(Engine::Concat("FOUND ", found, " / ", state.words.size()));
}

void PreviewFlow::BoardComplete() {
    Engine::Log::Info("[BoardPreview] Board complete");
    complete->SetActive(true);
}

}  // namespace Tollgrove::WordGame
