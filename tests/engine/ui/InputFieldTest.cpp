/*
 * Drives text fields with taps and text events and checks focus, content, and the text entry state
 * that the backend is told about. A tap or Focus() picks the one focused field, text events then
 * change that field, and the field updates its label and reports the new text to its listeners.
 * Losing the focus, by a tap elsewhere or by being hidden, also turns the backend's text entry
 * off.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"

namespace Engine {
namespace {

using Testing::MakeRect;

// Two fields and a plain button-sized box on a pixel canvas.
class InputFieldTest : public ::testing::Test {
protected:
    InputFieldTest() {
        Canvas* canvas = ui.MakePixelCanvas();
        first = MakeField("First", canvas, 600.0f);
        second = MakeField("Second", canvas, 300.0f);
        RectTransform* other = MakeRect("Other", canvas->transform(), {0, 0}, {0, 0}, {0, 0}, {600, 900}, {200, 100});
        other->gameObject()->AddComponent<Image>();
        // Only the first field is listened to, so the list shows its changes in order and nothing
        // of the second's.
        first->onValueChanged.Add([this](const std::string& text) { changes.push_back(text); });
        ui.Frame();
    }

    // Builds a field 400 x 80 with its lower-left corner at (100, y). The text and the placeholder
    // are children stretched over the whole field. The text component is handed over before the
    // font size is set, because the size is set through the field's own pointer to it.
    InputField* MakeField(const char* name, Canvas* canvas, float y) {
        RectTransform* rect = MakeRect(name, canvas->transform(), {0, 0}, {0, 0}, {0, 0}, {100, y}, {400, 80});
        rect->gameObject()->AddComponent<Image>();
        auto* field = rect->gameObject()->AddComponent<InputField>();
        RectTransform* label = MakeRect("Text", rect, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        field->SetTextComponent(label->gameObject()->AddComponent<Text>());
        field->TextComponent()->SetFontSize(40.0f);
        RectTransform* hint = MakeRect("Placeholder", rect, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        field->SetPlaceholder(hint->gameObject()->AddComponent<Text>());
        return field;
    }
    void Tap(float x, float y) {
        ui.Frame({Testing::Down(x, y)});
        ui.Frame({Testing::Up(x, y)});
    }
    // Each event gets a frame of its own, so its effect can be checked before the next one is
    // sent.
    void Send(InputType type, std::string text = {}) { ui.Frame({InputEvent(type, {}, 0.0f, std::move(text))}); }

    Testing::UiTestScene ui;
    InputField* first = nullptr;
    InputField* second = nullptr;
    std::vector<std::string> changes;
};

TEST_F(InputFieldTest, ATapFocusesAndTypedTextGoesToTheFocusedFieldOnly) {
    Send(InputType::Text, "lost");  // nothing has the focus yet
    EXPECT_EQ(first->text(), "");
    EXPECT_FALSE(ui.backend.TextEntryState().on);

    Tap(300.0f, 640.0f);
    ASSERT_TRUE(first->IsFocused());
    EXPECT_TRUE(ui.backend.TextEntryState().on);
    EXPECT_EQ(ui.backend.TextEntryState().rect, (Rect{100.0f, 600.0f, 400.0f, 80.0f}));
    // The placeholder goes as soon as the field has the focus, even though its text is still
    // empty.
    EXPECT_FALSE(first->Placeholder()->gameObject()->ActiveSelf());

    Send(InputType::Text, "ca");
    Send(InputType::Text, "fé");
    EXPECT_EQ(first->text(), "café");
    // The caret is part of what the label shows, not of text(). Once the focus is lost, the label
    // is the plain text again.
    EXPECT_EQ(first->TextComponent()->text(), std::string("café") + InputField::kCaret);
    Send(InputType::TextBackspace);  // a whole two-byte letter
    EXPECT_EQ(first->text(), "caf");
    Send(InputType::TextReplace, "dog");  // a browser's own text box reports its whole text
    EXPECT_EQ(first->text(), "dog");
    EXPECT_EQ(ui.backend.TextEntryState().text, "dog");
    EXPECT_EQ(second->text(), "");
    // One entry for each change: "ca", then "fé" appended, one letter removed, and the whole text
    // replaced. The text sent before the tap is not among them.
    EXPECT_EQ(changes, (std::vector<std::string>{"ca", "café", "caf", "dog"}));

    int submits = 0;
    first->onSubmit.Add([&] { ++submits; });
    Send(InputType::TextSubmit);
    EXPECT_EQ(submits, 1);

    Tap(400.0f, 340.0f);  // the other field takes the focus
    EXPECT_TRUE(second->IsFocused());
    EXPECT_FALSE(first->IsFocused());
    EXPECT_EQ(first->TextComponent()->text(), "dog");
    Tap(700.0f, 950.0f);  // anything else takes it away and ends the platform's entry
    EXPECT_EQ(InputField::Focused(), nullptr);
    EXPECT_FALSE(ui.backend.TextEntryState().on);
}

// The limit counts letters, not bytes: "abcdé" is five letters but six bytes in UTF-8. A limit of
// 0 lets text through uncut.
TEST_F(InputFieldTest, TextIsCutToTheLimitAndBrokenUtf8IsDropped) {
    first->SetCharacterLimit(5);
    first->Focus();
    Send(InputType::Text, "abcdéfgh");
    EXPECT_EQ(first->text(), "abcdé");
    first->SetCharacterLimit(0);
    // The bytes ff and fe never occur in UTF-8. The text ends at the first of them, so the
    // readable tail after them goes too.
    first->SetText("ok\xff\xfe tail");
    EXPECT_EQ(first->text(), "ok");
    Send(InputType::TextBackspace);
    Send(InputType::TextBackspace);
    // Two letters are already gone, so this backspace meets an empty text and must leave it empty.
    Send(InputType::TextBackspace);
    EXPECT_EQ(first->text(), "");
}

TEST_F(InputFieldTest, AHiddenFieldLetsTheFocusGo) {
    first->Focus();
    ASSERT_TRUE(first->IsFocused());
    // No frame runs before the checks, so hiding the object has to release the focus at once and
    // not at the next update.
    first->gameObject()->SetActive(false);
    EXPECT_EQ(InputField::Focused(), nullptr);
    EXPECT_FALSE(ui.backend.TextEntryState().on);
    first->Focus();  // an inactive field cannot take it
    EXPECT_EQ(InputField::Focused(), nullptr);
}

}  // namespace
}  // namespace Engine
