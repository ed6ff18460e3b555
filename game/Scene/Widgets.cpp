#include "game/Scene/Widgets.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/ui/SpriteFactory.h"

namespace Tollgrove::WordGame {

Engine::GameObject* Widgets::Ui(const std::string& name, Engine::Transform* parent) {
    return Engine::GameObject::CreateUI(name, parent);
}

Engine::RectTransform* Widgets::Stretch(Engine::GameObject* object, float inset) {
    Engine::RectTransform* rect = object->GetRectTransform();
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    rect->SetSizeDelta({-2.0f * inset, -2.0f * inset});
    return rect;
}

Engine::RectTransform* Widgets::Place(Engine::GameObject* object, Engine::Vector2 anchor, Engine::Vector2 position,
                                      Engine::Vector2 size) {
    Engine::RectTransform* rect = object->GetRectTransform();
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot(anchor);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return rect;
}

Engine::Text* Widgets::AddText(Engine::GameObject* object, const std::string& text, float size, Engine::Color colour,
                               Engine::TextAnchor alignment) {
    auto* label = object->AddComponent<Engine::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(colour);
    label->SetAlignment(alignment);
    label->SetRaycastTarget(false);
    return label;
}

Engine::Text* Widgets::Label(const std::string& name, Engine::GameObject* parent, const std::string& text, float size,
                             Engine::Color colour, Engine::TextAnchor alignment) {
    Engine::GameObject* object = Ui(name, parent);
    Stretch(object);
    return AddText(object, text, size, colour, alignment);
}

Engine::Image* Widgets::AddImage(Engine::GameObject* object, Engine::Color colour,
                                 std::shared_ptr<Engine::Sprite> sprite, bool sliced) {
    auto* image = object->AddComponent<Engine::Image>();
    image->SetColor(colour);
    image->SetSprite(std::move(sprite));
    image->SetType(sliced ? Engine::Image::Type::Sliced : Engine::Image::Type::Simple);
    return image;
}

Engine::Image* Widgets::AddCard(Engine::GameObject* object, Engine::Color colour, float radius) {
    return AddImage(object, colour, Rounded(radius), true);
}

Engine::Button* Widgets::MakeButton(const std::string& name, Engine::GameObject* parent, Engine::Color colour,
                                    const std::string& text, float textSize, Engine::Color textColour) {
    Engine::GameObject* object = Ui(name, parent);
    AddCard(object, colour);
    auto* button = object->AddComponent<Engine::Button>();
    if (!text.empty()) Label("Label", object, text, textSize, textColour);
    return button;
}

Engine::Image* Widgets::Picture(const std::string& name, Engine::GameObject* parent,
                                std::shared_ptr<Engine::Sprite> sprite, Engine::Color colour) {
    Engine::Image* image = AddImage(Ui(name, parent), colour, std::move(sprite));
    image->SetRaycastTarget(false);
    return image;
}

std::shared_ptr<Engine::Sprite> Widgets::Gradient() {
    static std::shared_ptr<Engine::Sprite> gradient = Look::BackgroundGradient();
    return gradient;
}

std::shared_ptr<Engine::Sprite> Widgets::Rounded(float radius) {
    static std::map<float, std::shared_ptr<Engine::Sprite>> made;
    std::shared_ptr<Engine::Sprite>& sprite = made[radius];
    if (!sprite) sprite = Engine::SpriteFactory::RoundedRect(radius);
    return sprite;
}

}  // namespace Tollgrove::WordGame
