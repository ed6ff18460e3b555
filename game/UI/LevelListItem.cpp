/*
 * Fills one level card and turns its tap into a level start. Setup stores the category's name, the
 * index and the type, and OnClick reads those fields at the moment of the tap, so a card set up
 * again for another level needs no new listener.
 */
#include "game/UI/LevelListItem.h"

#include <functional>

#include "engine/ui/AccessibleLabel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/platform/Settings.h"
#include "game/UI/CategoryIcon.h"
#include "game/UI/LevelStart.h"
#include "game/UI/UIScreenController.h"
#include "game/UI/UISound.h"
#include "game/UI/UIText.h"

namespace Tollgrove::WordGame {

void LevelListItem::Setup(const CategoryInfo& categoryInfo, std::int32_t index, Type itemType) {
    categoryName = categoryInfo.name;
    levelIndex = index;
    type = itemType;
    // The index counts from 0 and the label from 1, so index 4 reads LEVEL 5.
    UIText::Set(levelText.Get(), Engine::Concat(UIText::Upper(categoryInfo.displayName), " - LEVEL ", index + 1));
    if (iconImage.Get() != nullptr) iconImage->SetSprite(CategoryIcon::Get(categoryInfo.icon));
    if (completedImage.Get() != nullptr) completedImage->SetActive(type == Type::Completed);
    if (lockedImage.Get() != nullptr) lockedImage->SetActive(type == Type::Locked);
    Engine::AccessibleLabel* label = &Engine::AccessibleLabel::On(*gameObject());
    label->SetName(Engine::Concat(categoryInfo.displayName, " level ", index + 1,
                                  type == Type::Locked ? ", locked" : type == Type::Completed ? ", completed" : ""));
}

void LevelListItem::OnClick() {
    UISound::Click();
    // The type is checked after the sound, so a locked card still clicks but starts nothing.
    if (type == Type::Locked) return;
    // The category goes along as screen data too, so that a level that fails to start after the
    // how-to-play pages brings the player back to this same list.
    LevelStart::Play(gameManager.Get(), categoryName, levelIndex, UIScreenController::CategoryLevelsScreenId,
                     CategoryLevelsData{categoryName});
}

void LevelListItem::Awake() {
    if (auto* button = gameObject()->GetComponent<Engine::Button>()) clicked = button->onClick.Subscribe([this] { OnClick(); });
}

void LevelListItem::RemapReferences(Engine::ReferenceMap& map) {
    map.Remap(levelText);
    map.Remap(iconImage);
    map.Remap(completedImage);
    map.Remap(lockedImage);
}

}  // namespace Tollgrove::WordGame
