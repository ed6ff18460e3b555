#pragma once

#include <string>
#include <string_view>

namespace Engine {
class Text;
}

namespace Tollgrove::WordGame {

/// Small text helpers the screens share.
class UIText {
public:
    /// ASCII letters in capitals; other bytes (UTF-8 included) unchanged.
    static std::string Upper(std::string_view text);
    /// Sets the label only when the text differs, so that labels refreshed every frame neither allocate
    /// nor redraw their letters.
    static void Set(Engine::Text* label, std::string_view text);
    /// The largest font size up to `maxSize` at which the label's text fits `width`.
    static float FontSizeToFit(const Engine::Text& text, float maxSize, float width);
    /// Sets the label's text, and the font size at which it fits its own width, up to `maxSize`.
    static void SetFitted(Engine::Text* label, std::string_view text, float maxSize);
};

}  // namespace Tollgrove::WordGame
