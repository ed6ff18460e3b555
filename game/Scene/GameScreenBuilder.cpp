#include "game/Scene/GameScreenBuilder.h"

#include "engine/ui/AccessibleLabel.h"
#include "game/Scene/Look.h"
#include "game/Scene/TurnedLayout.h"
#include "game/Scene/Widgets.h"
#include "game/UI/UIScreenController.h"

namespace Tollgrove::WordGame {

namespace {
using W = Widgets;
using P = TurnedLayout::Placement;
constexpr float kHintWidth = 230.0f;
constexpr float kRestartSide = Look::kControl;
constexpr float kTopBarGap = 16.0f;
}  // namespace

GameScreenBuilder::Result GameScreenBuilder::Build(Engine::GameObject* canvas, Engine::Canvas* canvasComponent,
                                                   Engine::Transform* templates) {
    Engine::GameObject* object = W::Ui(std::string(UIScreenController::GameScreenId), canvas);
    W::Stretch(object);
    Result result;
    result.layout = GameScreenLayout::Build(object->GetRectTransform(), canvasComponent, templates, Look::PlayField());
    auto* game = object->AddComponent<UIScreenGame>();
    game->id = std::string(UIScreenController::GameScreenId);
    game->letterBoard = result.layout->Board();
    BuildTopBar(result.layout->TopBar()->gameObject(), game, object->AddComponent<TurnedLayout>());

    Engine::GameObject* band = result.layout->SelectedWordArea()->gameObject();
    Engine::Text* selected = W::Label("SelectedWordText", band, "", Look::kTitleSize, W::kCream);
    W::Readable(selected);
    // The restart button sits at the band's right end; the letters keep clear of it.
    selected->rectTransform()->SetSizeDelta({-2.0f * (kRestartSide + 20.0f), 0.0f});
    game->selectedWordText = selected;
    result.layout->selectedWordText = selected;
    Engine::Button* restart = W::MakeButton("RestartButton", band, W::kCard, "\u21BB", W::kButton, W::kCream);
    W::Place(restart->gameObject(), {1.0f, 0.5f}, {0.0f, 0.0f}, {kRestartSide, kRestartSide});
    W::Bind(restart, game, &UIScreenGame::OnRestartClicked);
    BuildShare(band, game);
    // The letters in flight are drawn over everything else on the screen but the questions.
    result.layout->AnimationContainer()->SetAsLastSibling();
    const W::Question hint = W::MakeQuestion("HintQuestion", object,
                                             {"No hints left", "Watch a short video for a hint?", "WatchVideoButton",
                                              "WATCH", "NotNowButton", "NOT NOW"});
    W::Bind(hint.yes, game, &UIScreenGame::OnWatchVideoClicked);
    W::Bind(hint.no, game, &UIScreenGame::CloseQuestions);
    W::Bind(hint.backdrop, game, &UIScreenGame::CloseQuestions);
    game->hintQuestion = hint.panel;
    const W::Question again = W::MakeQuestion(
        "RestartQuestion", object,
        {"Start this level again?", "Found words go back on the board.", "RestartYesButton", "RESTART",
         "KeepPlayingButton", "KEEP GOING"});
    W::Bind(again.yes, game, &UIScreenGame::OnRestartConfirmed);
    W::Bind(again.no, game, &UIScreenGame::CloseQuestions);
    W::Bind(again.backdrop, game, &UIScreenGame::CloseQuestions);
    game->restartQuestion = again.panel;
    game->meaningCard = BuildMeaningCard(object, game);
    result.layout->Grid()->meaningCard = game->meaningCard.Get();
    result.screen = game;
    return result;
}

MeaningCard* GameScreenBuilder::BuildMeaningCard(Engine::GameObject* screen, UIScreenGame* game) {
    Engine::GameObject* panel = W::Ui("MeaningCard", screen);
    W::Stretch(panel);
    // A tap anywhere closes it: on the dimmed backdrop or on the card itself.
    Engine::GameObject* backdrop = W::Ui("Backdrop", panel);
    W::Stretch(backdrop);
    W::AddImage(backdrop, {0.0f, 0.0f, 0.0f, 0.45f});
    Engine::Button* closeBehind = backdrop->AddComponent<Engine::Button>();
    W::Bind(closeBehind, game, &UIScreenGame::CloseQuestions);
    Engine::GameObject* card = W::Ui("Card", panel);
    W::Centre(card, {0.0f, 0.0f}, {960.0f, 340.0f});
    W::AddCard(card, W::kBackgroundBottom, 40.0f);
    W::Bind(card->AddComponent<Engine::Button>(), game, &UIScreenGame::CloseQuestions);
    Engine::Text* word = W::Label("Word", card, "", W::kButton, W::kCream);
    W::Place(word->gameObject(), {0.5f, 1.0f}, {0.0f, -70.0f}, {880.0f, 100.0f});
    // Meanings are cut to two lines' worth by the content pipeline.
    Engine::Text* meaning = W::Label("Meaning", card, "", W::kBody, W::kCream);
    meaning->SetWrap(true);
    W::Place(meaning->gameObject(), {0.5f, 1.0f}, {0.0f, -205.0f}, {880.0f, 150.0f});
    auto* component = panel->AddComponent<MeaningCard>();
    component->wordText = word;
    component->meaningText = meaning;
    panel->SetActive(false);
    return component;
}

// A player's own board has its share button at the band's free left end (its code is in the top bar).
void GameScreenBuilder::BuildShare(Engine::GameObject* band, UIScreenGame* game) {
    Engine::Button* share = W::MakeButton("ShareButton", band, W::kCard, "\u21AA", W::kButton, W::kCream);
    share->gameObject()->AddComponent<Engine::AccessibleLabel>()->SetName("Share");
    W::Place(share->gameObject(), {0.0f, 0.5f}, {0.0f, 0.0f}, {kRestartSide, kRestartSide});
    W::Bind(share, game, &UIScreenGame::OnShareClicked);
    game->shareButton = share;
    share->gameObject()->SetActive(false);
}

void GameScreenBuilder::BuildTopBar(Engine::GameObject* bar, UIScreenGame* game, TurnedLayout* turned) {
    Engine::Button* back = W::MakeButton("BackButton", bar, W::kCard, "\u2190", W::kTitle, W::kCream);
    back->gameObject()->AddComponent<Engine::AccessibleLabel>()->SetName("Back");
    W::Place(back->gameObject(), {0.0f, 0.5f}, {Look::kTopBarMargin, 0.0f},
             {Look::kBackButtonSide, Look::kBackButtonSide});
    W::Bind(back, game, &UIScreenGame::BackClicked);

    // The category's icon, between the back button and the category's name.
    Engine::Image* icon = W::Picture("CategoryIcon", bar, nullptr);
    W::Place(icon->gameObject(), {0.0f, 0.5f}, {Look::kTopBarMargin + Look::kBackButtonSide + kTopBarGap, 0.0f},
             {90.0f, 90.0f});
    game->iconImage = icon;

    // The daily's "COMPLETE TO GAIN 1 HINT" needs about 490 at 32.
    const float centreWidth = Look::kColumnWidth - 2.0f * (Look::kTopBarMargin + kHintWidth + kTopBarGap);
    Engine::Text* category = W::Label("CategoryText", bar, "", W::kButton, W::kCream);
    W::Place(category->gameObject(), {0.5f, 0.5f}, {0.0f, 30.0f}, {centreWidth, 70.0f});
    game->categoryText = category;
    Engine::Text* level = W::Label("LevelText", bar, "", W::kSmall, W::kSecondaryText);
    W::Place(level->gameObject(), {0.5f, 0.5f}, {0.0f, -40.0f}, {centreWidth, 50.0f});
    game->levelText = level;
    W::Title(game, {category, level});
    // A player's own board shows its code under the level line, the whole column wide: a code has up to
    // 95 characters.
    Engine::Text* code = W::Label("ShareCode", bar, "", 26.0f, W::kSecondaryText);
    W::Place(code->gameObject(), {0.5f, 0.5f}, {0.0f, -95.0f}, {Look::kColumnWidth - 2.0f * Look::kMargin, 36.0f});
    game->shareCode = code;
    // Turned, the bar is the right column's: the name fills the room between the icon and HINT, and the
    // lines under it hang below the bar (`GameScreenLayout::kTurnedLevelLine`).
    const float left = Look::kTopBarMargin + Look::kBackButtonSide + kTopBarGap + 90.0f + kTopBarGap;
    const float right = kTopBarGap + kHintWidth + Look::kTopBarMargin;
    P name = P::Across(0.0f, 0.0f, 70.0f);
    name.position.x = (left - right) / 2.0f;
    name.size.x = -(left + right);
    turned->Add(category->rectTransform(), name);
    turned->Add(level->rectTransform(), P::Across(Look::kTopBarMargin, -115.0f, 50.0f));
    turned->Add(code->rectTransform(), P::Across(Look::kTopBarMargin, -160.0f, 36.0f));

    Engine::Button* hint = W::MakeButton("HintButton", bar, W::kHint, "", 0.0f, W::kHintLabel);
    W::Place(hint->gameObject(), {1.0f, 0.5f}, {-Look::kTopBarMargin, 0.0f}, {kHintWidth, Look::kBackButtonSide});
    game->hintBtnText = W::Label("HintButtonText", hint->gameObject(), "HINT (0)", 40.0f, W::kHintLabel);
    W::Bind(hint, game, &UIScreenGame::OnHintClicked);
}

}  // namespace Tollgrove::WordGame
