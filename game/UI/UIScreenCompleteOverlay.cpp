#include "game/UI/UIScreenCompleteOverlay.h"

#include "engine/core/Log.h"
#include "game/Game/GameManager.h"
#include "game/UI/CategoryIcon.h"
#include "game/UI/UIText.h"

namespace Tollgrove::WordGame {

void UIScreenCompleteOverlay::OnShowing(const std::any& data) {
    GameManager* manager = GameManager::Instance();
    if (manager == nullptr) return;
    if (const CategoryInfo* info = manager->GetCategoryInfo(manager->ActiveCategory())) {
        if (categoryIconImage.Get() != nullptr) categoryIconImage->SetSprite(CategoryIcon::Get(info->icon));
        UIText::Set(categoryNameText.Get(), info->displayName);
    }
    if (Engine::Text* level = categoryLevelText.Get()) {
        const bool daily = manager->ActiveCategory() == GameManager::dailyPuzzleId;
        level->gameObject()->SetActive(!daily);
        if (!daily) UIText::Set(level, Engine::Concat("Level ", manager->ActiveLevelIndex() + 1));
    }
    const bool* earned = std::any_cast<bool>(&data);
    if (plusOneHintText.Get() != nullptr) plusOneHintText->SetActive(earned != nullptr && *earned);
}

}  // namespace Tollgrove::WordGame
