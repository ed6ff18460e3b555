/*
 * Fills the level-complete card for a normal level, the daily puzzle or a player's board, and
 * closes it again on request. OnShowing sets the icon, name and result blocks first, then the
 * level line, and sizes the card last, from the objects that ended up active. Closing goes through
 * the level flow and works only while the flow awaits it; the same test decides whether the card
 * holds the back key. shownCode carries a player's board code from the showing to the share text.
 */
#include "game/UI/UIScreenCompleteOverlay.h"

#include <optional>

#include "engine/core/Log.h"
#include "game/Board/BoardCode.h"
#include "game/Flow/GameManager.h"
#include "game/UI/BoardShare.h"
#include "game/UI/CategoryIcon.h"
#include "game/UI/UISound.h"
#include "game/UI/UIText.h"

namespace Tollgrove::WordGame {

// Stacks the parts downwards from the card's top. With level line and badge, badgeTop is 530 + 20
// = 550 and the height 550 + 100 + 50 = 700; with neither, the height is 450 + 50 = 500, and the
// badgeTop of 470 goes to a hidden badge.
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

bool UIScreenCompleteOverlay::CompletesCategory(const GameManager& manager, const CategoryInfo& category) {
    const auto count = static_cast<std::int32_t>(category.levelInfos.size());
    // The first test matters for an empty category: count - 1 is -1 there and zero completed
    // levels equal the count, so an active index of -1 would pass. Replaying the third of five
    // finished levels does not qualify, as index 2 is not 4.
    return count > 0 && manager.ActiveLevelIndex() == count - 1 && manager.GetCompletedLevelCount(category) == count;
}

void UIScreenCompleteOverlay::OnShowing(const ScreenData& data) {
    GameManager* manager = gameManager.Get();
    if (manager == nullptr) return;
    const CategoryInfo* info = manager->GetCategoryInfo(manager->ActiveCategory());
    // Without an info the icon and name keep what they had, unless the player's board branch below
    // sets them.
    if (info != nullptr) {
        if (categoryIconImage.Get() != nullptr) categoryIconImage->SetSprite(CategoryIcon::Get(info->icon));
        UIText::Set(categoryNameText.Get(), info->displayName);
    }
    const bool daily = manager->ActiveCategory() == GameManager::dailyPuzzleId;
    if (Engine::GameObject* result = dailyResult.Get()) {
        result->SetActive(daily);
        if (daily) UIText::Set(shareText.Get(), manager->Flow().DailyShareText());
    }
    // A player's board: its title (as on the game screen), and its code to send on.
    const bool yours = manager->ActiveCategory() == LevelFlow::yourBoardId;
    // Emptied for other cards, so that BoardShareText does not hand over the code of a board shown
    // earlier.
    shownCode = yours ? manager->Flow().ActiveCustomCode() : std::string();
    std::string title;
    // Runs after the general icon and name step, so its values win. A code that fails to decode is
    // treated like a board without a title.
    if (yours) {
        std::string reason;
        const std::optional<CustomBoard> board = BoardCode::Decode(shownCode, reason);
        title = board ? board->title : std::string();
        if (categoryIconImage.Get() != nullptr) categoryIconImage->SetSprite(CategoryIcon::Get("space"));
        UIText::SetFitted(categoryNameText.Get(), title.empty() ? "YOUR BOARD" : title, nameFontSize);
    }
    if (Engine::GameObject* result = boardResult.Get()) {
        result->SetActive(yours);
        UIText::SetFitted(shareCode.Get(), shownCode, codeFontSize);
    }
    if (Engine::Text* level = categoryLevelText.Get()) {
        // An untitled board already has YOUR BOARD as its name, so the level line is hidden rather
        // than saying it twice.
        level->gameObject()->SetActive(!daily && !(yours && title.empty()));
        if (yours) {
            UIText::SetFitted(level, "YOUR BOARD", levelTextSize);
            level->SetColor(levelTextColor);
        } else if (!daily) {
            ShowLevelLine(*level, *manager, info);
        }
    }
    // Data of another kind counts as no hint earned, which hides the badge.
    const auto* completion = std::get_if<CompleteOverlayData>(&data);
    const bool badge = completion != nullptr && completion->hintAwarded;
    if (plusOneHintText.Get() != nullptr) plusOneHintText->SetActive(badge);
    // Read back from the object after the switching above, so the size follows what is really on;
    // a scene without this text counts as not showing the line.
    const bool levelShown = categoryLevelText.Get() != nullptr && categoryLevelText->gameObject()->ActiveSelf();
    const Layout layout = CardLayout(levelShown, badge);
    if (Engine::GameObject* cardObject = card.Get()) {
        Engine::RectTransform* rect = cardObject->GetRectTransform();
        const bool withResult = (dailyResult.Get() != nullptr && dailyResult->ActiveSelf()) ||
                                (boardResult.Get() != nullptr && boardResult->ActiveSelf());
        // A daily card with its result block and no badge comes to 500 + 340 = 840; a titled
        // player's board, which keeps its level line, to 580 + 340 = 920.
        const float result = withResult ? kDailyResultHeight : 0.0f;
        rect->SetSizeDelta({rect->SizeDelta().x, layout.height + result});
    }
    if (Engine::GameObject* badgeObject = plusOneHintText.Get()) {
        Engine::RectTransform* rect = badgeObject->GetRectTransform();
        // badgeTop counts downwards from the card's top while anchored y grows upwards, hence the
        // minus.
        rect->SetAnchoredPosition({rect->AnchoredPosition().x, -layout.badgeTop});
    }
}

// The end of a category is its own moment, not one more level: the line says so in the completed
// colour. The name stands on the line above, so this one does not repeat it.
void UIScreenCompleteOverlay::ShowLevelLine(Engine::Text& level, const GameManager& manager,
                                           const CategoryInfo* info) {
    if (info != nullptr && CompletesCategory(manager, *info)) {
        UIText::SetFitted(&level, "CATEGORY COMPLETE", levelTextSize);
        level.SetColor(categoryCompleteColor);
        return;
    }
    // Level indices start at 0, so index 0 reads "Level 1". A missing info also ends up here.
    UIText::SetFitted(&level, Engine::Concat("Level ", manager.ActiveLevelIndex() + 1), levelTextSize);
    // Both outcomes set the colour, because the text object is reused and would keep the one from
    // an earlier showing.
    level.SetColor(levelTextColor);
}

void UIScreenCompleteOverlay::OnBackClicked() { OnDoneClicked(); }

bool UIScreenCompleteOverlay::HoldsBackKey() const {
    const GameManager* manager = GameManager::Instance();
    return manager != nullptr && manager->Flow().AwaitingClose();
}

std::string UIScreenCompleteOverlay::BoardShareText() const {
    return shownCode.empty() ? std::string() : BoardShare::Text(shownCode);
}

void UIScreenCompleteOverlay::OnDoneClicked() {
    GameManager* manager = GameManager::Instance();
    // When no card waits, the press is dropped without a click sound; the back key takes the same
    // path through OnBackClicked.
    if (manager == nullptr || !manager->Flow().AwaitingClose()) return;
    manager->Flow().CloseCompleteScreen();
    UISound::Click();
}

}  // namespace Tollgrove::WordGame
