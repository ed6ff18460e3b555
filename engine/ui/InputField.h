#pragma once

#include <cstddef>
#include <string>

#include "engine/core/Backend.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Text;

/// A one-line text field: a tap gives it the focus, and while it has it the platform's text entry is on
/// (`Backend::BeginTextInput`) and typed text goes into it (the Text* input events, which the event
/// system hands to the focused field). At most one field has the focus; a press anywhere else, the
/// field being hidden or `Unfocus` takes it away. Text is added and taken away at its end.
///
/// `textComponent` shows the text (with a caret while focused), `placeholder` shows while it is empty.
/// The text shown keeps its end in view: when it is wider than the field it is aligned to the right
/// (clip the field with a `RectMask` so the start does not spill out).
class InputField : public Selectable, public IPointerClickHandler {
public:
    TG_COMPONENT(InputField)
    InputField() = default;
    InputField(const InputField& other);

    const std::string& text() const { return text_; }
    /// Sets the text (cut to the character limit) and raises `onValueChanged` when it changed.
    void SetText(std::string text);
    /// Limit in characters (code points); 0 for none.
    std::size_t CharacterLimit() const { return characterLimit_; }
    void SetCharacterLimit(std::size_t limit);

    Text* TextComponent() const { return textComponent_.Get(); }
    void SetTextComponent(Text* text);
    Text* Placeholder() const { return placeholder_.Get(); }
    void SetPlaceholder(Text* placeholder);

    bool IsFocused() const;
    void Focus();
    void Unfocus();
    /// The field with the focus, or nullptr.
    static InputField* Focused();
    /// Takes the focus from the focused field unless `pressed` is that field or inside it.
    static void PointerPressed(GameObject* pressed);
    /// Hands one Text* input event to the focused field (nothing when none has the focus).
    static void Deliver(const InputEvent& event);

    Event<const std::string&> onValueChanged;
    /// Enter / the keyboard's "go" while focused.
    Event<> onSubmit;

    void OnPointerClick(const PointerEventData& eventData) override;
    void RemapReferences(ReferenceMap& map) override;

    static constexpr const char* kCaret = "|";

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Refresh();
    void Receive(const InputEvent& event);
    /// Tells the platform where the field is and what it holds.
    void StartPlatformInput();

    std::string text_;
    std::size_t characterLimit_ = 0;
    Ref<Text> textComponent_;
    Ref<Text> placeholder_;
    Rect shownRect_;  // where the platform's entry was last placed
};

}  // namespace Engine
