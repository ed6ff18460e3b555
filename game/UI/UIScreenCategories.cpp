/*
 * Fills the category list with pooled cards at each showing and paints their icons lazily as
 * scrolling brings them near the view. OnShowing rebuilds and lays out the cards, then makes a
 * first icon pass; Update repeats that pass while iconsMissing is set and some rectangle has
 * changed since the last look. Initialize has to run first, because OnShowing returns early
 * without the pool.
 */
#include "game/UI/UIScreenCategories.h"

#include "engine/core/Scene.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiSystem.h"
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
        // The daily puzzle sits among the category infos under its own id; it is skipped before an
        // object is taken, so it uses up no card.
        if (category->name == GameManager::dailyPuzzleId) continue;
        Engine::GameObject* object = categoryItemObjectPool->GetObject();
        if (object == nullptr) break;
        if (auto* item = object->GetComponent<CategoryListItem>()) {
            item->gameManager = gameManager;
            item->Setup(*category);
        }
        object->SetActive(true);
    }
    // Laid out now, so that the cards stand where this frame draws them when their distance is taken.
    if (Engine::Scene* scene = gameObject()->GetScene()) Engine::UiSystem::Layout(*scene);
    iconsMissing = true;
    ShowIconsNearView();
}

void UIScreenCategories::Update() {
    // Nothing moved, nothing new comes near (a still list costs nothing here).
    if (iconsMissing && Engine::RectTransform::ChangeCount() != iconsCheckedAt) ShowIconsNearView();
}

void UIScreenCategories::ShowIconsNearView() {
    // Taken before any icon is painted: if painting itself changes a rectangle, the counts differ
    // and the next Update looks again while a card still lacks its icon.
    iconsCheckedAt = Engine::RectTransform::ChangeCount();
    // Taken as finished until a card too far away sets it again below; when none does, Update
    // stays idle until the next showing.
    iconsMissing = false;
    if (!categoryItemObjectPool) return;
    const Engine::ScrollRect* scroll = nullptr;
    for (const auto& object : categoryItemObjectPool->InstantiatedObjects()) {
        if (!object->ActiveSelf()) continue;
        auto* item = object->GetComponent<CategoryListItem>();
        if (item == nullptr || item->ShowsIcon()) continue;
        // Looked up from the first card that lacks an icon and reused for the rest, since the pool
        // puts them in one container.
        if (scroll == nullptr) scroll = Engine::ScrollRect::Holding(*object);
        const Engine::RectTransform* rect = object->GetRectTransform();
        // Outside a scroll view (a screen tried on its own) every card counts as near.
        if (scroll == nullptr || rect == nullptr ||
            scroll->DistanceFromView(*rect) <= kIconReach * scroll->ViewHeight()) {
            // With a reach of 1 and a view 1500 high, a card 1500 away is painted now and one 1501
            // away waits.
            item->ShowIcon();
        } else {
            iconsMissing = true;
        }
    }
}

void UIScreenCategories::OnBackClicked() {
    if (UIScreenController* controller = UIScreenController::Instance())
        controller->Show(UIScreenController::MainScreenId, {.fromLeft = true});
    UISound::Click();
}

}  // namespace Tollgrove::WordGame
