/*
 * Keeps a text field's content, the focus and the platform's text entry in step. One static
 * reference names the focused field, and Deliver passes input events to it. Typing, deleting and
 * replacing all go through SetText, which cuts the text, updates the display and the platform, and
 * then tells listeners. Focus, Unfocus and the setters call Refresh, which works out from the
 * current state which text objects show and what they say.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Utf8.h"
#include "engine/ui/Text.h"

namespace Engine {

namespace {

Ref<InputField>& FocusedRef() {
    static Ref<InputField> focused;
    return focused;
}

// The byte length of the first `limit` characters of valid UTF-8 (the whole text when shorter); a broken
// sequence ends the text there.
std::size_t PrefixOfCharacters(std::string_view text, std::size_t limit) {
    std::size_t at = 0;
    std::size_t count = 0;
    // A limit of 0 turns the count off, so only the end of the text or a broken sequence stops the
    // loop.
    while (at < text.size() && (limit == 0 || count < limit)) {
        char32_t c = 0;
        const std::size_t used = DecodeUtf8(text.substr(at), c);
        // Without this stop a sequence that cannot be decoded would never advance the position.
        if (used == 0) break;
        at += used;
        ++count;
    }
    return at;
}

// The byte where the last character starts.
std::size_t LastCharacterStart(const std::string& text) {
    std::size_t at = text.size();
    while (at > 0) {
        --at;
        // Bytes of the form 10xxxxxx continue a character. For a character stored as C3 A9, A9 is
        // passed over and C3 is where it starts.
        if ((static_cast<unsigned char>(text[at]) & 0xC0u) != 0x80u) break;
    }
    return at;
}

}  // namespace

// Listeners on the two events, the focus and the last placed rectangle are not carried over to a
// copy.
InputField::InputField(const InputField& other)
    : Selectable(other),
      IPointerClickHandler(other),
      text_(other.text_),
      characterLimit_(other.characterLimit_),
      textComponent_(other.textComponent_),
      placeholder_(other.placeholder_) {}

void InputField::SetText(std::string text) {
    // Typed and pasted text is untrusted: only valid UTF-8 up to the limit is kept.
    text.resize(PrefixOfCharacters(text, characterLimit_));
    // The comparison comes after the cut, so typing into a full field changes nothing and raises
    // no event. It also ends the recursion when a listener sets the same text again.
    if (text == text_) return;
    text_ = std::move(text);
    Refresh();
    if (IsFocused()) StartPlatformInput();
    onValueChanged.Invoke(text_);
}

void InputField::SetCharacterLimit(std::size_t limit) {
    characterLimit_ = limit;
    // Passes a copy of the text through the cut again; listeners hear of it only if the new limit
    // shortened it.
    SetText(text_);
}

void InputField::SetTextComponent(Text* text) {
    textComponent_ = text;
    Refresh();
}

void InputField::SetPlaceholder(Text* placeholder) {
    placeholder_ = placeholder;
    Refresh();
}

bool InputField::IsFocused() const { return FocusedRef().Get() == this; }

InputField* InputField::Focused() { return FocusedRef().Get(); }

void InputField::Focus() {
    if (IsFocused() || !IsActiveAndEnabled() || !Interactable()) return;
    // The old field lets go first, so its EndTextInput cannot close the entry that this field is
    // about to open.
    if (InputField* other = Focused()) other->Unfocus();
    FocusedRef() = this;
    shownRect_ = {};
    StartPlatformInput();
    Refresh();
}

void InputField::Unfocus() {
    if (!IsFocused()) return;
    // The reference is cleared before Refresh, which asks IsFocused to decide on caret and
    // placeholder.
    FocusedRef().Reset();
    if (Backend* backend = Backend::Current()) backend->EndTextInput();
    Refresh();
}

void InputField::PointerPressed(GameObject* pressed) {
    InputField* focused = Focused();
    if (focused == nullptr) return;
    // Walks up from the pressed object, so a press on a child of the field keeps the focus. A null
    // object, a press on nothing, takes it away.
    for (GameObject* o = pressed; o != nullptr; o = o->Parent()) {
        if (o == focused->gameObject()) return;
    }
    focused->Unfocus();
}

void InputField::Deliver(const InputEvent& event) {
    if (InputField* focused = Focused()) focused->Receive(event);
}

void InputField::Receive(const InputEvent& event) {
    switch (event.type) {
        case InputType::Text: SetText(text_ + event.text); break;
        case InputType::TextReplace: SetText(event.text); break;
        case InputType::TextBackspace:
            if (!text_.empty()) SetText(text_.substr(0, LastCharacterStart(text_)));
            break;
        // Submitting leaves both the text and the focus as they are; listeners decide what
        // follows.
        case InputType::TextSubmit: onSubmit.Invoke(); break;
        default: break;
    }
}

void InputField::OnPointerClick(const PointerEventData& eventData) {
    (void)eventData;
    Focus();
}

void InputField::RemapReferences(ReferenceMap& map) {
    Selectable::RemapReferences(map);
    // The copy constructor took over the original's references, so both have to pass through the
    // map.
    map.Remap(textComponent_);
    map.Remap(placeholder_);
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    Refresh();
}

void InputField::OnDisable() {
    // A hidden field must not keep the platform's entry open.
    Unfocus();
    Selectable::OnDisable();
}

void InputField::Update() {
    // The platform's entry follows the field while it moves (a screen sliding in, a resize).
    if (IsFocused() && !(gameObject()->GetRectTransform()->WorldRect() == shownRect_)) StartPlatformInput();
}

void InputField::StartPlatformInput() {
    // Stored even when there is no backend, so that Update does not see a difference again in each
    // frame.
    shownRect_ = gameObject()->GetRectTransform()->WorldRect();
    if (Backend* backend = Backend::Current()) backend->BeginTextInput(shownRect_, text_, characterLimit_);
}

void InputField::Refresh() {
    if (Text* placeholder = placeholder_.Get()) placeholder->gameObject()->SetActive(text_.empty() && !IsFocused());
    Text* shown = textComponent_.Get();
    if (shown == nullptr) return;
    const Backend* backend = Backend::Current();
    // Hides the field's own text while the platform draws it, so that it does not appear twice.
    shown->gameObject()->SetActive(!IsFocused() || backend == nullptr || !backend->TextInputShowsText());
    // The caret is added to the displayed string only: "ab" shows as "ab|" while text_ stays "ab".
    shown->SetText(IsFocused() ? text_ + kCaret : text_);
    const float width = shown->rectTransform()->GetRect().width;
    // Measured after SetText so that the new text and its caret count. A width of 0 or less is not
    // treated as overflow.
    const bool overflows = width > 0.0f && shown->PreferredLayoutSize(0) > width;
    shown->SetAlignment(overflows ? TextAnchor::MiddleRight : TextAnchor::MiddleLeft);
}

}  // namespace Engine
