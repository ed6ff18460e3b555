#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/UI/CategoryListItem.h"
#include "game/Core/ObjectPool.h"
#include "game/UI/UIScreen.h"

namespace Tollgrove::WordGame {

/// The category list ("categories"): one pooled card per normal category, in catalogue order, rebuilt
/// at every showing.
class UIScreenCategories : public UIScreen {
public:
    TG_COMPONENT_NOCOPY(UIScreenCategories)

    Engine::Ref<Engine::Transform> categoriesListContainer;
    Engine::Ref<CategoryListItem> categoryListItemTemplate;
    std::unique_ptr<ObjectPool> categoryItemObjectPool;

    void Initialize() override;
    void OnShowing(const ScreenData& data) override;
    void OnBackClicked() override;
};

}  // namespace Tollgrove::WordGame
