#pragma once

#include "game/UI/LevelStart.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Game/CategoryInfo.h"

namespace Tollgrove::WordGame {

class GameManager;

/// One card of a category's level list: completed, playable or locked.
class LevelListItem : public Engine::Component {
public:
    TG_COMPONENT(LevelListItem)

    /// The game manager whose progress it shows, handed by its screen (or the scene).
    Engine::Ref<GameManager> gameManager;

    enum class Type : std::int32_t { Normal = 0, Locked = 1, Completed = 2 };

    /// Stored setting: 1 once the how-to-play screen was shown before a first level.
    static constexpr std::string_view ONBOARDING_STORAGE_KEY = LevelStart::kHowToPlayShownKey;

    /// "{CATEGORY} - LEVEL {n}".
    Engine::Ref<Engine::Text> levelText;
    Engine::Ref<Engine::Image> iconImage;
    Engine::Ref<Engine::GameObject> completedImage;
    Engine::Ref<Engine::GameObject> lockedImage;
    std::string categoryName;
    std::int32_t levelIndex = 0;
    Type type = Type::Normal;

    void Setup(const CategoryInfo& categoryInfo, std::int32_t index, Type itemType);
    /// Bound to the card's button: starts the level (after the how-to-play pages the first time), unless
    /// it is locked.
    void OnClick();

    void RemapReferences(Engine::ReferenceMap& map) override;

protected:
    /// Binds the button on this object to `OnClick`. Pooled copies bind their own, since a copy keeps
    /// the template's listeners.
    void Awake() override;

private:
    Engine::Subscription clicked;
};

}  // namespace Tollgrove::WordGame
