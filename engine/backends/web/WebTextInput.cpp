/*
 * Passes text between the game and the page through C calls. Show and Hide place and remove the
 * page's field, Poll turns its waiting changes into input events in the order they are handed
 * over, and the address calls let the page fill a buffer sized beforehand, then cut it to the
 * length reported.
 */
#include "engine/backends/web/WebTextInput.h"

#include <algorithm>
#include <string>

namespace Engine {

void WebTextInput::Show(const Rect& cssRect, std::string_view text, std::size_t maxCharacters, float textSize,
                        float inset) {
    tg_text_input_show(cssRect.x, cssRect.y, cssRect.width, cssRect.height, text.data(),
                       static_cast<int>(text.size()), static_cast<int>(maxCharacters), textSize, inset);
}

void WebTextInput::Hide() { tg_text_input_hide(); }

void WebTextInput::Poll(std::vector<InputEvent>& out) {
    // The field's own limit cuts anything longer; a pasted text never needs more than this.
    constexpr int kBuffer = 4096;
    std::string buffer(kBuffer, '\0');
    for (;;) {
        const int kind = tg_text_input_next(buffer.data(), kBuffer);
        if (kind == 0) return;
        if (kind == 2) {
            out.emplace_back(InputType::TextSubmit);
        } else {
            // Going through c_str() ends the text at the first zero byte, so that neither the rest
            // of the buffer nor the tail of an earlier, longer value comes along.
            out.emplace_back(InputType::TextReplace, Vector2{}, 0.0f, std::string(buffer.c_str()));
        }
    }
}

bool WebTextInput::Share(const std::string& text) {
    return tg_share_text(text.data(), static_cast<int>(text.size())) != 0;
}

std::string WebTextInput::PageAddress() {
    std::string buffer(2048, '\0');
    const int length = tg_page_address(buffer.data(), static_cast<int>(buffer.size()));
    // Cuts off the unused zeros; a negative length gives an empty string.
    buffer.resize(static_cast<std::size_t>(std::max(0, length)));
    return buffer;
}

std::string WebTextInput::PageFragment(std::size_t maxBytes) {
    std::string buffer(maxBytes + 1, '\0');  // and the terminator
    const int length = tg_page_fragment(buffer.data(), static_cast<int>(buffer.size()));
    buffer.resize(static_cast<std::size_t>(std::max(0, length)));
    return buffer;
}

}  // namespace Engine
