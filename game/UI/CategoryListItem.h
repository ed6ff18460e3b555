#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Game/CategoryInfo.h"

namespace Tollgrove::WordGame {

class GameManager;

/// One card of the category list: name, size and progress line, icon, and the completed mark. The icon
/// is painted only when its screen says the card has come near the list's view (`ShowIcon`), and kept
/// from then on while the card shows the same category.
class CategoryListItem : public Engine::Component {
public:
    TG_COMPONENT(CategoryListItem)

    /// The game manager whose progress it shows, handed by its screen (or the scene).
    Engine::Ref<GameManager> gameManager;

    Engine::Ref<Engine::Text> categoryText;
    /// "SIZE: {description} - LEVELS: {done}/{count}".
    Engine::Ref<Engine::Text> infoText;
    Engine::Ref<Engine::Image> iconImage;
    /// Shown only when every level of the category is completed.
    Engine::Ref<Engine::Image> completedImage;
    std::string categoryName;

    void Setup(const CategoryInfo& categoryInfo);
    /// Puts the category's icon on the card, unless it is there already.
    void ShowIcon();
    bool ShowsIcon() const;
    /// Bound to the card's button: opens the category's level list.
    void OnClick();

    void RemapReferences(Engine::ReferenceMap& map) override;

protected:
    /// Binds the button on this object to `OnClick`. Pooled copies bind their own, since a copy keeps
    /// the template's listeners.
    void Awake() override;

private:
    Engine::Subscription clicked;
    std::string iconName;
};

}  // namespace Tollgrove::WordGame
