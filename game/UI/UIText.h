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
};

}  // namespace Tollgrove::WordGame
