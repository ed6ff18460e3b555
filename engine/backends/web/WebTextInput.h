#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Backend.h"

extern "C" {
/// Shows the page's <input> at a rectangle in CSS pixels (from the page's top-left) holding the text,
/// focused, with a length limit (0: none).
void tg_text_input_show(double left, double top, double width, double height, const char* utf8, int length,
                        int maxCharacters);
/// Hides it and lets the focus go (a phone hides its keyboard).
void tg_text_input_hide(void);
/// The next change of it: 1 with its whole value (UTF-8, cut to the buffer), 2 for Enter, 0 for none.
int tg_text_input_next(char* buffer, int bufferLength);
}

namespace Engine {

/// The browser backend's text entry (WebTextInput.js): places the page's <input> over a field and turns
/// its changes into TextReplace / TextSubmit input.
class WebTextInput {
public:
    /// `cssRect` is the field in CSS pixels, top-left origin.
    void Show(const Rect& cssRect, std::string_view text, std::size_t maxCharacters);
    void Hide();
    void Poll(std::vector<InputEvent>& out);
};

}  // namespace Engine
