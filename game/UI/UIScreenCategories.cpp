#include "game/UI/UIScreenCategories.h"

#include "game/Flow/GameManager.h"
#include "game/UI/UIScreenController.h"
#include "game/UI/UISound.h"

namespace Tollgrove::WordGame {

void UIScreenCategories::Initialize() {
    Engine::GameObject* templateObject =
        categoryListItemTemplate.Get() != nullptr ? categoryListItemTemplate->gameObject() : nullptr;
    categoryItemObjectPool = std::make_unique<ObjectPool>(templateObject, 10, categoriesListContainer.Get());
}

void UIScreenCategories::OnShowing(const ScreenData& data) {
    (void)data;
    GameManager* manager = gameManager.Get();
    if (manager == nullptr || !categoryItemObjectPool) return;
    categoryItemObjectPool->ReturnAllObjectsToPool();
    for (const auto& category : manager->CategoryInfos()) {
        if (category->name == GameManager::dailyPuzzleId) continue;
        Engine::GameObject* object = categoryItemObjectPool->GetObject();
        if (object == nullptr) return;
        if (auto* item = object->GetComponent<CategoryListItem>()) {
            item->gameManager = gameManager;
            item->Setup(*category);
        }
        object->SetActive(true);
    }
}

void UIScreenCategories::OnBackClicked() {
    if (UIScreenController* controller = UIScreenController::Instance())
        controller->Show(UIScreenController::MainScreenId, {.fromLeft = true});
    UISound::Click();
}

}  // namespace Tollgrove::WordGame
