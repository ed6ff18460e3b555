/*
 * Lists one category's levels as pooled items and works out which of them can be played. OnShowing
 * takes the category from its data or falls back on the remembered one, sets the title, requests
 * the boards and then walks the levels in order, each state depending on the level before.
 * Initialize must have made the pool, or OnShowing does nothing.
 */
#include "game/UI/UIScreenCategoryLevels.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/ResourcePacks.h"
#include "engine/ui/ScrollRect.h"
#include "game/Flow/GameManager.h"
#include "game/Game/Utilities.h"
#include "game/UI/UIScreenController.h"
#include "game/UI/UISound.h"
#include "game/UI/UIText.h"

namespace Tollgrove::WordGame {

void UIScreenCategoryLevels::Initialize() {
    Engine::GameObject* templateObject =
        levelListItemTemplate.Get() != nullptr ? levelListItemTemplate->gameObject() : nullptr;
    levelItemObjectPool = std::make_unique<ObjectPool>(templateObject, 10, levelListContainer.Get());
}

void UIScreenCategoryLevels::OnShowing(const ScreenData& data) {
    if (!levelItemObjectPool) return;
    // The old items go back before the category is looked up, so a failed lookup does not leave
    // them in use.
    levelItemObjectPool->ReturnAllObjectsToPool();
    GameManager* manager = gameManager.Get();
    // Refreshed without data (an overlay above it went away), the list shows the category it showed;
    // another category's list starts at its top.
    if (const auto* shown = std::get_if<CategoryLevelsData>(&data); shown != nullptr && shown->category != shownCategory) {
        // Naming the category already shown counts as a refresh too, so the list keeps its scroll
        // position.
        shownCategory = shown->category;
        ScrollToTop();
    }
    // A missing manager takes the same error path as an unknown category, which is why the loop
    // below can use manager unchecked.
    CategoryInfo* info = manager != nullptr ? manager->GetCategoryInfo(shownCategory) : nullptr;
    if (info == nullptr) {
        Engine::Log::Error(Engine::Concat("[UIScreenCategoryLevels] No category named \"", shownCategory,
                                          "\" to list the levels of."));
        return;
    }
    UIText::Set(titleText.Get(), UIText::Upper(info->displayName));
    // Its boards come while the player picks a level (in the browser; elsewhere they are in already).
    Engine::ResourcePacks::Request(Utilities::BoardPackOf(info->name));
    // Starts true so that level 0 is judged by its own completion. Levels that are done, done,
    // open, done come out as Completed, Completed, Normal, Locked.
    bool previousCompleted = true;
    for (std::size_t i = 0; i < info->levelInfos.size(); ++i) {
        const auto index = static_cast<std::int32_t>(i);
        LevelListItem::Type type = LevelListItem::Type::Locked;
        if (previousCompleted) {
            const bool completed = manager->IsLevelCompleted(*info, index);
            type = completed ? LevelListItem::Type::Completed : LevelListItem::Type::Normal;
            // Once false it stays false for the rest of the loop, because only this branch sets
            // it; completion beyond the first open level is not even asked for.
            previousCompleted = completed;
        }
        Engine::GameObject* object = levelItemObjectPool->GetObject();
        // Without an object the list ends here, with the earlier levels already in place.
        if (object == nullptr) return;
        if (auto* item = object->GetComponent<LevelListItem>()) {
            item->gameManager = gameManager;
            item->Setup(*info, index, type);
        }
        object->SetActive(true);
    }
}

void UIScreenCategoryLevels::ScrollToTop() {
    Engine::Transform* container = levelListContainer.Get();
    auto* content = container != nullptr ? container->gameObject()->GetRectTransform() : nullptr;
    if (content == nullptr) return;
    // Stopped before the content is placed, so that leftover scrolling from the previous category
    // does not carry it away from the top.
    if (auto* scroll = content->gameObject()->GetComponentInParent<Engine::ScrollRect>()) scroll->StopMovement();
    content->SetAnchoredPosition({content->AnchoredPosition().x, 0.0f});
}

void UIScreenCategoryLevels::OnBackClicked() {
    // No data goes along, as the category screen rebuilds its list from the game manager.
    if (UIScreenController* controller = UIScreenController::Instance())
        controller->Show(UIScreenController::CategoriesScreenId, {.fromLeft = true});
    UISound::Click();
}

}  // namespace Tollgrove::WordGame
