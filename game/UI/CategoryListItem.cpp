#include "game/UI/CategoryListItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/Flow/GameManager.h"
#include "game/UI/CategoryIcon.h"
#include "game/UI/UIScreenController.h"
#include "game/UI/UISound.h"
#include "game/UI/UIText.h"

namespace Tollgrove::WordGame {

void CategoryListItem::Setup(const CategoryInfo& categoryInfo) {
    // A card set up for another picture lets its icon go; until it shows the new one it draws none
    // (an image without a sprite would be a white square).
    if (iconName != categoryInfo.icon && iconImage.Get() != nullptr) {
        iconImage->SetSprite(nullptr);
        iconImage->SetEnabled(false);
    }
    iconName = categoryInfo.icon;
    categoryName = categoryInfo.name;
    UIText::Set(categoryText.Get(), UIText::Upper(categoryInfo.displayName));
    const GameManager* manager = gameManager.Get();
    const std::int32_t done = manager != nullptr ? manager->GetCompletedLevelCount(categoryInfo) : 0;
    const auto count = static_cast<std::int32_t>(categoryInfo.levelInfos.size());
    UIText::Set(infoText.Get(), Engine::Concat("SIZE: ", categoryInfo.description, " - LEVELS: ", done, "/", count));
    // The mark's whole object is switched, so that it also reads as shown or hidden in scene dumps.
    if (completedImage.Get() != nullptr) completedImage->gameObject()->SetActive(done == count);
}

void CategoryListItem::ShowIcon() {
    Engine::Image* image = iconImage.Get();
    if (image == nullptr || image->sprite() != nullptr) return;
    image->SetSprite(CategoryIcon::Get(iconName));
    image->SetEnabled(true);
    // Uploaded now, so that the painted pixels go at once instead of waiting for the card to be drawn.
    (void)image->sprite()->Texture();
}

bool CategoryListItem::ShowsIcon() const {
    const Engine::Image* image = iconImage.Get();
    return image != nullptr && image->sprite() != nullptr;
}

void CategoryListItem::OnClick() {
    if (UIScreenController* controller = UIScreenController::Instance()) {
        controller->Show(UIScreenController::CategoryLevelsScreenId, {.data = CategoryLevelsData{categoryName}});
    }
    UISound::Click();
}

void CategoryListItem::Awake() {
    if (auto* button = gameObject()->GetComponent<Engine::Button>()) clicked = button->onClick.Subscribe([this] { OnClick(); });
}

void CategoryListItem::RemapReferences(Engine::ReferenceMap& map) {
    map.Remap(categoryText);
    map.Remap(infoText);
    map.Remap(iconImage);
    map.Remap(completedImage);
}

}  // namespace Tollgrove::WordGame
