#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/UI/LevelListItem.h"
#include "game/Core/ObjectPool.h"
#include "game/UI/UIScreen.h"

namespace Tollgrove::WordGame {

/// One category's level list ("category_levels"), shown with the category's name as data. Level 0 is
/// always playable, each later one once the one before it is completed; every level after the first
/// uncompleted one is locked.
class UIScreenCategoryLevels : public UIScreen {
public:
    TG_COMPONENT_NOCOPY(UIScreenCategoryLevels)

    Engine::Ref<Engine::Transform> levelListContainer;
    Engine::Ref<LevelListItem> levelListItemTemplate;
    /// Shows the category's name in capitals; may be none.
    Engine::Ref<Engine::Text> titleText;
    std::unique_ptr<ObjectPool> levelItemObjectPool;

    void Initialize() override;
    void OnShowing(const ScreenData& data) override;
    void OnBackClicked() override;

private:
    void ScrollToTop();

    std::string shownCategory;
};

}  // namespace Tollgrove::WordGame
