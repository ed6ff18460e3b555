#include "game/Scene/OverlayBuilder.h"

#include <functional>
#include <string>
#include <utility>

#include "game/Flow/GameManager.h"
#include "game/Scene/TurnedLayout.h"
#include "game/Scene/Widgets.h"
#include "game/UI/OverlayDim.h"
#include "game/UI/UIScreenController.h"

namespace Tollgrove::WordGame {

namespace {
using W = Widgets;
}

UIScreenCompleteOverlay* OverlayBuilder::Build(Engine::GameObject* canvas) {
    // Built first so that it draws beneath the overlay; it stays put while the overlay slides.
    Engine::GameObject* dimObject = W::Ui("CompleteDim", canvas);
    W::Stretch(dimObject);
    W::AddImage(dimObject, {0.0f, 0.0f, 0.0f, 0.0f})->SetRaycastTarget(false);
    auto* dim = dimObject->AddComponent<OverlayDim>();

    Engine::GameObject* object = W::Ui(std::string(UIScreenController::CompleteScreenId), canvas);
    W::Stretch(object);
    // Clear, but while the overlay is up the board underneath takes no drags.
    W::AddImage(object, {0.0f, 0.0f, 0.0f, 0.0f});
    auto* overlay = object->AddComponent<UIScreenCompleteOverlay>();
    overlay->id = std::string(UIScreenController::CompleteScreenId);
    dim->overlay = overlay;

    Engine::GameObject* card = W::Ui("Card", object);
    // Its height follows what it shows (`UIScreenCompleteOverlay::CardLayout`); this is the tallest.
    // 1020 wide: it covers the board and the restart button at the band's end (the column's 40 to 1040).
    W::Centre(card, {0.0f, 60.0f}, {1020.0f, UIScreenCompleteOverlay::CardLayout(true, true).height});
    overlay->card = card;
    // Turned, it covers both columns (the board at the left, the band's restart button at the right), and
    // a card taller than the canvas (the daily's, with its result) is shown smaller.
    TurnedLayout::Placement across = TurnedLayout::Placement::Across(30.0f, 0.0f, 0.0f);
    across.keepHeight = true;
    across.fitHeightMargin = 20.0f;
    object->AddComponent<TurnedLayout>()->Add(card->GetRectTransform(), across);
    W::AddCard(card, W::kBackgroundBottom, 48.0f);
    Engine::Text* heading = W::Label("Heading", card, "WELL DONE!", W::kButton, W::kAmber);
    W::Place(heading->gameObject(), {0.5f, 1.0f}, {0.0f, -50.0f}, {780.0f, 80.0f});
    Engine::Image* icon = W::Picture("CategoryIcon", card, nullptr);
    W::Place(icon->gameObject(), {0.5f, 1.0f}, {0.0f, -150.0f}, {180.0f, 180.0f});
    overlay->categoryIconImage = icon;
    Engine::Text* name = W::Label("CategoryNameText", card, "", W::kTitle, W::kCream);
    W::Place(name->gameObject(), {0.5f, 1.0f}, {0.0f, -350.0f}, {780.0f, 100.0f});
    overlay->categoryNameText = name;
    Engine::Text* level = W::Label("CategoryLevelText", card, "", W::kButton, W::kSecondaryText);
    W::Place(level->gameObject(), {0.5f, 1.0f}, {0.0f, -450.0f}, {780.0f, 80.0f});
    overlay->categoryLevelText = level;
    overlay->levelTextColor = W::kSecondaryText;
    overlay->categoryCompleteColor = W::kCompleted;
    overlay->levelTextSize = W::kButton;
    W::Title(overlay, {heading, name, level});

    Engine::GameObject* badge = W::Ui("PlusOneHint", card);
    W::Place(badge, {0.5f, 1.0f}, {0.0f, -UIScreenCompleteOverlay::CardLayout(true, true).badgeTop},
             {320.0f, 100.0f});
    W::AddCard(badge, W::kHint, 50.0f)->SetRaycastTarget(false);
    W::Label("Label", badge, "+1 HINT", W::kButton, W::kPrimaryLabel);
    overlay->plusOneHintText = badge;
    badge->SetActive(false);

    // The daily puzzle's result and a player's board's, at the card's foot: the line or code to share,
    // SHARE, and DONE, which closes the card (it waits for the player, unlike a level's).
    auto result = [&](const std::string& panelName, const std::string& textName, float textSize,
                      std::function<std::string()> shared) {
        Engine::GameObject* panel = W::Ui(panelName, card);
        W::Place(panel, {0.5f, 0.0f}, {0.0f, 0.0f}, {960.0f, UIScreenCompleteOverlay::kDailyResultHeight});
        Engine::Text* line = W::Label(textName, panel, "", textSize, W::kCream);
        W::Place(line->gameObject(), {0.5f, 1.0f}, {0.0f, 0.0f}, {860.0f, 120.0f});
        Engine::Button* share = W::MakeShareButton(panel, std::move(shared));
        W::Place(share->gameObject(), {0.0f, 0.0f}, {60.0f, 50.0f}, {400.0f, 140.0f});
        Engine::Button* done = W::MakeButton("DoneButton", panel, W::kCard, "DONE", W::kButton, W::kCream);
        W::Place(done->gameObject(), {1.0f, 0.0f}, {-60.0f, 50.0f}, {400.0f, 140.0f});
        W::Bind(done, overlay, &UIScreenCompleteOverlay::OnDoneClicked);
        panel->SetActive(false);
        return std::pair{panel, line};
    };
    auto [daily, dailyLine] = result("DailyResult", "ShareText", W::kSmall, [] {
        return GameManager::Exists() ? GameManager::Instance()->Flow().DailyShareText() : std::string();
    });
    dailyLine->SetWrap(true);
    overlay->dailyResult = daily;
    overlay->shareText = dailyLine;
    Engine::Ref<UIScreenCompleteOverlay> shown(overlay);
    auto [board, code] = result("BoardResult", "ShareCode", overlay->codeFontSize, [shown] {
        return shown.Get() != nullptr ? shown->BoardShareText() : std::string();
    });
    overlay->nameFontSize = W::kTitle;
    overlay->boardResult = board;
    overlay->shareCode = code;
    return overlay;
}

PackWait* OverlayBuilder::BuildPackWait(Engine::GameObject* canvas) {
    Engine::GameObject* object = W::Ui("PackWait", canvas);
    W::Stretch(object);
    Engine::GameObject* panel = W::Ui("Panel", object);
    W::Stretch(panel);
    W::AddImage(panel, {0.0f, 0.0f, 0.0f, 0.45f});
    Engine::GameObject* card = W::Ui("Card", panel);
    W::Centre(card, {0.0f, 0.0f}, {640.0f, 200.0f});
    W::AddCard(card, W::kBackgroundBottom, 40.0f)->SetRaycastTarget(false);
    W::Label("Label", card, "LOADING\u2026", W::kButton, W::kCream);
    auto* wait = object->AddComponent<PackWait>();
    wait->panel = panel;
    panel->SetActive(false);
    return wait;
}

}  // namespace Tollgrove::WordGame
