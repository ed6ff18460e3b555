#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/UI/CategoryListItem.h"
#include "game/Core/ObjectPool.h"
#include "game/UI/UIScreen.h"

namespace Tollgrove::WordGame {

/// The category list ("categories"): one pooled card per normal category, in catalogue order, rebuilt
/// at every showing. A card's icon is painted once the card comes within a view's height of the list's
/// view (before the frame that could show it), and stays: the first frame paints only the icons near
/// the top.
class UIScreenCategories : public UIScreen {
public:
    TG_COMPONENT_NOCOPY(UIScreenCategories)

    Engine::Ref<Engine::Transform> categoriesListContainer;
    Engine::Ref<CategoryListItem> categoryListItemTemplate;
    std::unique_ptr<ObjectPool> categoryItemObjectPool;

    void Initialize() override;
    void OnShowing(const ScreenData& data) override;
    void OnBackClicked() override;

    /// How far from the view a card's icon is painted, in view heights.
    static constexpr float kIconReach = 1.0f;

protected:
    void Update() override;

private:
    /// Shows the icons of the cards near the view that have none yet.
    void ShowIconsNearView();

    /// The rectangles' change count when the icons were last looked at; and whether some card lacks one.
    unsigned long iconsCheckedAt = 0;
    bool iconsMissing = false;
};

}  // namespace Tollgrove::WordGame
