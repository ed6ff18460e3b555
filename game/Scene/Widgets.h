#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "game/Scene/Look.h"

namespace Tollgrove::WordGame {

class UIScreen;

/// The pieces the scene builds its screens from, with the game's look: placement helpers, labels,
/// images, buttons and cards. Sizes are reference pixels of the 1080 x 1920 column.
class Widgets {
public:
    // The palette and type sizes are the game's look; the few colours below are the menus' own.
    static constexpr Engine::Color kBackgroundTop = Look::kBackgroundTop;
    static constexpr Engine::Color kBackgroundBottom = Look::kBackgroundBottom;
    static constexpr Engine::Color kCream = Look::kTitle;
    static constexpr Engine::Color kInk = Look::kLetter;
    static constexpr Engine::Color kPrimary = Look::kPrimary;
    static constexpr Engine::Color kPrimaryLabel = Look::kPrimaryLabel;
    static constexpr Engine::Color kHint = Look::kHint;
    static constexpr Engine::Color kSecondaryText = Look::kSecondary;
    static constexpr Engine::Color kCompleted = Look::kCompleted;
    static constexpr Engine::Color kLocked = Look::kLocked;
    static constexpr Engine::Color kAmber = Look::kSelectedTile;
    /// Cards and secondary buttons: cream text on it has a contrast of 7.5:1.
    static constexpr Engine::Color kCard = Engine::Color::Hex(0x3A4E80);
    /// Labels on the hint colour: white on it reads at 2.6:1 only, this dark ink at 6.6:1.
    static constexpr Engine::Color kHintLabel = Look::kPrimaryLabel;

    static constexpr float kTitle = Look::kTitleSize;
    static constexpr float kButton = Look::kButtonSize;
    static constexpr float kBody = Look::kBodySize;
    static constexpr float kSmall = Look::kSmall;

    static Engine::GameObject* Ui(const std::string& name, Engine::Transform* parent);
    static Engine::GameObject* Ui(const std::string& name, Engine::GameObject* parent) {
        return Ui(name, parent->transform());
    }
    /// Stretched over its parent, with `inset` left free on every side.
    static Engine::RectTransform* Stretch(Engine::GameObject* object, float inset = 0.0f);
    /// Anchored and pivoted at the same point of the parent, e.g. {0.5, 1} for the top centre.
    static Engine::RectTransform* Place(Engine::GameObject* object, Engine::Vector2 anchor, Engine::Vector2 position,
                                        Engine::Vector2 size);
    /// Centred in the parent, `position` from its centre.
    static Engine::RectTransform* Centre(Engine::GameObject* object, Engine::Vector2 position, Engine::Vector2 size) {
        return Place(object, {0.5f, 0.5f}, position, size);
    }

    static Engine::Text* AddText(Engine::GameObject* object, const std::string& text, float size, Engine::Color colour,
                                 Engine::TextAnchor alignment = Engine::TextAnchor::MiddleCenter);
    /// A child "name" holding a label.
    static Engine::Text* Label(const std::string& name, Engine::GameObject* parent, const std::string& text, float size,
                               Engine::Color colour, Engine::TextAnchor alignment = Engine::TextAnchor::MiddleCenter);
    static Engine::Image* AddImage(Engine::GameObject* object, Engine::Color colour,
                                   std::shared_ptr<Engine::Sprite> sprite = nullptr, bool sliced = false);
    /// A rounded card filled with `colour`.
    static Engine::Image* AddCard(Engine::GameObject* object, Engine::Color colour, float radius = 32.0f);
    /// A rounded button with a centred "Label" child (none when `text` is empty).
    static Engine::Button* MakeButton(const std::string& name, Engine::GameObject* parent, Engine::Color colour,
                                      const std::string& text, float textSize, Engine::Color textColour);
    /// An image drawing a sprite at its own proportions inside `size`, that never takes the pointer.
    static Engine::Image* Picture(const std::string& name, Engine::GameObject* parent,
                                  std::shared_ptr<Engine::Sprite> sprite, Engine::Color colour = {1, 1, 1, 1});
    /// A text a screen reader reads as it shows it, beside the controls (a title, the selected word).
    static void Readable(Engine::Text* text);
    /// Names the screen by these texts (`UIScreen::titleTexts`), which are said when it opens, and makes
    /// them readable.
    static void Title(UIScreen* screen, std::initializer_list<Engine::Text*> texts);
    /// Calls `method` on `target` at every click, as long as the target exists.
    template <class T>
    static void Bind(Engine::Button* button, T* target, void (T::*method)()) {
        Engine::Ref<T> ref(target);
        button->onClick += [ref, method] {
            if (T* t = ref.Get()) (t->*method)();
        };
    }

    /// A question over a whole screen, hidden until shown: a dimmed "Backdrop" that takes every tap (a
    /// button: a tap beside the card answers no) and a "Card" with the question, a line under it (none
    /// when `detail` is empty) and two buttons, yes on the left.
    struct Question {
        Engine::GameObject* panel = nullptr;
        Engine::Button* backdrop = nullptr;
        Engine::Button* yes = nullptr;
        Engine::Button* no = nullptr;
    };
    struct QuestionText {
        std::string question;
        std::string detail;
        std::string yesName, yesLabel;
        std::string noName, noLabel;
    };
    static Question MakeQuestion(const std::string& name, Engine::GameObject* screen, const QuestionText& text);

    /// "ShareButton": a primary button labelled "SHARE" that shares what `text` gives at each tap and
    /// answers on its label ("COPIED").
    static Engine::Button* MakeShareButton(Engine::GameObject* parent, std::function<std::string()> text);

    /// The background from the top colour to the bottom one, shared.
    static std::shared_ptr<Engine::Sprite> Gradient();
    /// A rounded-corner sprite shared by every card of that radius.
    static std::shared_ptr<Engine::Sprite> Rounded(float radius);
};

}  // namespace Tollgrove::WordGame
