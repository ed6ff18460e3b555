/*
 * Creates the UI objects that screens are assembled from and gives them their common look. The
 * larger pieces are layered on the smaller: a question is made of stretched objects, a card,
 * labels and buttons, and a button is a card with a label. Most helpers return the component or
 * rectangle they set up, so that the caller can place, bind or adjust it. Rounded and gradient
 * sprites are made once and shared.
 */
#include "game/Scene/Widgets.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/ui/AccessibleLabel.h"
#include "engine/ui/SpriteFactory.h"
#include "game/UI/ShareButton.h"
#include "game/UI/UIScreen.h"

namespace Tollgrove::WordGame {

void Widgets::Readable(Engine::Text* text) {
    Engine::AccessibleLabel::On(*text->gameObject()).SetRole(Engine::AccessibleLabel::Role::Text);
}

// Adds to `titleTexts` without clearing it, so a second call extends the title. The order of
// `texts` is the order they are stored in.
void Widgets::Title(UIScreen* screen, std::initializer_list<Engine::Text*> texts) {
    for (Engine::Text* text : texts) {
        screen->titleTexts.emplace_back(text);
        Readable(text);
    }
}

Engine::GameObject* Widgets::Ui(const std::string& name, Engine::Transform* parent) {
    return Engine::GameObject::CreateUI(name, parent);
}

Engine::RectTransform* Widgets::Stretch(Engine::GameObject* object, float inset) {
    Engine::RectTransform* rect = object->GetRectTransform();
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    // The anchors span the parent, so the size is a difference from it: an inset of 20 gives -40,
    // which is 20 free on each side.
    rect->SetSizeDelta({-2.0f * inset, -2.0f * inset});
    return rect;
}

// With anchor and pivot at the same point, `position` is the gap between matching corners or
// edges. For example {1, 0} with {-60, 60} puts the lower right corner 60 in from the parent's
// right and 60 up from its foot.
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
    // Text lets the pointer through, so a label lying over a button does not take its taps.
    label->SetRaycastTarget(false);
    return label;
}

Engine::Text* Widgets::Label(const std::string& name, Engine::GameObject* parent, const std::string& text, float size,
                             Engine::Color colour, Engine::TextAnchor alignment) {
    Engine::GameObject* object = Ui(name, parent);
    Stretch(object);
    return AddText(object, text, size, colour, alignment);
}

// Leaves the image's pointer handling as it is; callers that want taps to pass through turn it off
// on the result. `sliced` is for sprites such as rounded cards, whose corners must keep their
// shape at any size.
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

// Sets no size or position: the caller has to place the button.
Engine::Button* Widgets::MakeButton(const std::string& name, Engine::GameObject* parent, Engine::Color colour,
                                    const std::string& text, float textSize, Engine::Color textColour) {
    Engine::GameObject* object = Ui(name, parent);
    AddCard(object, colour);
    auto* button = object->AddComponent<Engine::Button>();
    if (!text.empty()) Label("Label", object, text, textSize, textColour);
    return button;
}

// Returns the three buttons unbound; the caller connects them and shows the panel.
Widgets::Question Widgets::MakeQuestion(const std::string& name, Engine::GameObject* screen,
                                        const QuestionText& text) {
    Question result;
    result.panel = Ui(name, screen);
    Stretch(result.panel);
    // The backdrop is the card's sibling, behind it: a tap on the card never reaches the backdrop's button.
    Engine::GameObject* backdrop = Ui("Backdrop", result.panel);
    Stretch(backdrop);
    AddImage(backdrop, {0.0f, 0.0f, 0.0f, 0.6f});
    result.backdrop = backdrop->AddComponent<Engine::Button>();
    Engine::GameObject* card = Ui("Card", result.panel);
    // Wider than the 880 buttons of the menus, so that none of them shows past its sides.
    const float height = text.detail.empty() ? 480.0f : 560.0f;
    // The detail line is what the extra 80 of height is for. The question ends 170 from the top
    // and the detail fills 170 to 240, while the buttons' upper edge is 200 above the foot: 280
    // from the top in the short card, 360 in the tall one.
    Centre(card, {0.0f, 0.0f}, {960.0f, height});
    AddCard(card, kBackgroundBottom, 40.0f);
    Engine::Text* question = Label("Question", card, text.question, kButton, kCream);
    Place(question->gameObject(), {0.5f, 1.0f}, {0.0f, -70.0f}, {880.0f, 100.0f});
    if (!text.detail.empty()) {
        Engine::Text* detail = Label("Detail", card, text.detail, kBody, kSecondaryText);
        Place(detail->gameObject(), {0.5f, 1.0f}, {0.0f, -170.0f}, {880.0f, 70.0f});
    }
    result.yes = MakeButton(text.yesName, card, kPrimary, text.yesLabel, kButton, kPrimaryLabel);
    // In the 960 wide card YES covers 60 to 460 and NO 500 to 900, with 40 between them.
    Place(result.yes->gameObject(), {0.0f, 0.0f}, {60.0f, 60.0f}, {400.0f, 140.0f});
    result.no = MakeButton(text.noName, card, kCard, text.noLabel, kButton, kCream);
    Place(result.no->gameObject(), {1.0f, 0.0f}, {-60.0f, 60.0f}, {400.0f, 140.0f});
    result.panel->SetActive(false);
    return result;
}

Engine::Button* Widgets::MakeShareButton(Engine::GameObject* parent, std::function<std::string()> text) {
    // Built with empty text so that `MakeButton` adds no label: `ShareButton` needs a pointer to
    // its label, so it is made here.
    Engine::Button* button = MakeButton("ShareButton", parent, kPrimary, "", 0.0f, kPrimaryLabel);
    Engine::Text* label = Label("Label", button->gameObject(), "SHARE", kButton, kPrimaryLabel);
    Stretch(label->gameObject());
    auto* share = button->gameObject()->AddComponent<ShareButton>();
    share->label = label;
    share->text = std::move(text);
    return button;
}

Engine::Image* Widgets::Picture(const std::string& name, Engine::GameObject* parent,
                                std::shared_ptr<Engine::Sprite> sprite, Engine::Color colour) {
    Engine::Image* image = AddImage(Ui(name, parent), colour, std::move(sprite));
    image->SetRaycastTarget(false);
    return image;
}

std::shared_ptr<Engine::Sprite> Widgets::Gradient() {
    // Made at the first call and kept until the program ends; later calls return the same sprite.
    static std::shared_ptr<Engine::Sprite> gradient = Look::BackgroundGradient();
    return gradient;
}

std::shared_ptr<Engine::Sprite> Widgets::Rounded(float radius) {
    static std::map<float, std::shared_ptr<Engine::Sprite>> made;
    // A radius not seen before gets an empty entry, which the next line fills through the
    // reference. Cards of equal radius therefore hold the same sprite, and a change made to it
    // would show on all of them.
    std::shared_ptr<Engine::Sprite>& sprite = made[radius];
    if (!sprite) sprite = Engine::SpriteFactory::RoundedRect(radius);
    return sprite;
}

}  // namespace Tollgrove::WordGame
