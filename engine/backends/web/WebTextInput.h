#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Backend.h"

extern "C" {
/// Shows the page's <input> at a rectangle in CSS pixels (from the page's top-left) holding the text,
/// focused, with a length limit (0: none), its letters `textSize` CSS pixels high and starting `inset`
/// from its left (0 for either: sizes of its own from the height).
void tg_text_input_show(double left, double top, double width, double height, const char* utf8, int length,
                        int maxCharacters, double textSize, double inset);
/// Hides it and lets the focus go (a phone hides its keyboard).
void tg_text_input_hide(void);
/// The next change of it: 1 with its whole value (UTF-8, cut to the buffer), 2 for Enter, 0 for none.
int tg_text_input_next(char* buffer, int bufferLength);
/// Shares a text through the browser's share sheet where there is one, else puts it on the clipboard;
/// false when neither is there.
int tg_share_text(const char* utf8, int length);
/// The page's address without its fragment, UTF-8, cut to the buffer; its length.
int tg_page_address(char* buffer, int bufferLength);
/// The page's address's fragment without its "#", UTF-8, cut to the buffer; its length.
int tg_page_fragment(char* buffer, int bufferLength);
/// Calls `changed` (then wakes the loop) whenever the fragment changes while the page is open.
void tg_follow_page_fragment(void (*changed)());
}

namespace Engine {

/// The browser backend's text entry (WebTextInput.js): places the page's <input> over a field and turns
/// its changes into TextReplace / TextSubmit input.
class WebTextInput {
public:
    /// `cssRect` is the field in CSS pixels, top-left origin; `textSize` and `inset` (CSS pixels, 0 for
    /// none) are the size of the field's own letters and where they start, so that typed text looks as
    /// the field shows it.
    void Show(const Rect& cssRect, std::string_view text, std::size_t maxCharacters, float textSize = 0.0f,
              float inset = 0.0f);
    void Hide();
    void Poll(std::vector<InputEvent>& out);
    /// Text out of the game: the share sheet or the clipboard.
    static bool Share(const std::string& text);
    static std::string PageAddress();
    /// The fragment of the page's address ("b=CODE" of "...#b=CODE"), cut to `maxBytes`.
    static std::string PageFragment(std::size_t maxBytes);
};

}  // namespace Engine
