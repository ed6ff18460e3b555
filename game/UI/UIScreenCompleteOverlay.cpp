#include "game/UI/UIScreenCompleteOverlay.h"

#include "engine/core/Log.h"
#include "game/Flow/GameManager.h"
#include "game/UI/CategoryIcon.h"
#include "game/UI/UISound.h"
#include "game/UI/UIText.h"

namespace Tollgrove::WordGame {

UIScreenCompleteOverlay::Layout UIScreenCompleteOverlay::CardLayout(bool levelShown, bool badgeShown) {
    // Bottoms of the category name and of the level line, from the card's top (the builder's places).
    constexpr float kNameBottom = 450.0f;
    constexpr float kLevelBottom = 530.0f;
    constexpr float kGap = 20.0f;
    constexpr float kBadgeHeight = 100.0f;
    constexpr float kPadding = 50.0f;
    const float textBottom = levelShown ? kLevelBottom : kNameBottom;
    const float badgeTop = textBottom + kGap;
    const float bottom = badgeShown ? badgeTop + kBadgeHeight : textBottom;
    return {bottom + kPadding, badgeTop};
}

void UIScreenCompleteOverlay::OnShowing(const ScreenData& data) {
    GameManager* manager = gameManager.Get();
    if (manager == nullptr) return;
    if (const CategoryInfo* info = manager->GetCategoryInfo(manager->ActiveCategory())) {
        if (categoryIconImage.Get() != nullptr) categoryIconImage->SetSprite(CategoryIcon::Get(info->icon));
        UIText::Set(categoryNameText.Get(), info->displayName);
    }
    const bool daily = manager->ActiveCategory() == GameManager::dailyPuzzleId;
    if (Engine::GameObject* result = dailyResult.Get()) {
        result->SetActive(daily);
        if (daily) UIText::Set(shareText.Get(), manager->Flow().DailyShareText());
    }
    if (Engine::Text* level = categoryLevelText.Get()) {
        level->gameObject()->SetActive(!daily);
        if (!daily) UIText::Set(level, Engine::Concat("Level ", manager->ActiveLevelIndex() + 1));
    }
    const auto* completion = std::get_if<CompleteOverlayData>(&data);
    const bool badge = completion != nullptr && completion->hintAwarded;
    if (plusOneHintText.Get() != nullptr) plusOneHintText->SetActive(badge);
    const bool levelShown = categoryLevelText.Get() != nullptr && categoryLevelText->gameObject()->ActiveSelf();
    const Layout layout = CardLayout(levelShown, badge);
    if (Engine::GameObject* cardObject = card.Get()) {
        Engine::RectTransform* rect = cardObject->GetRectTransform();
        const float result = dailyResult.Get() != nullptr && dailyResult->ActiveSelf() ? kDailyResultHeight : 0.0f;
        rect->SetSizeDelta({rect->SizeDelta().x, layout.height + result});
    }
    if (Engine::GameObject* badgeObject = plusOneHintText.Get()) {
        Engine::RectTransform* rect = badgeObject->GetRectTransform();
        rect->SetAnchoredPosition({rect->AnchoredPosition().x, -layout.badgeTop});
    }
}

void UIScreenCompleteOverlay::OnBackClicked() { OnDoneClicked(); }

void UIScreenCompleteOverlay::OnDoneClicked() {
    GameManager* manager = GameManager::Instance();
    if (manager == nullptr || !manager->Flow().AwaitingClose()) return;
    manager->Flow().CloseCompleteScreen();
    UISound::Click();
}

}  // namespace Tollgrove::WordGame
