#include "game/UI/UIText.h"

#include "engine/ui/Text.h"

namespace Tollgrove::WordGame {

std::string UIText::Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

void UIText::Set(Engine::Text* label, std::string_view text) {
    if (label == nullptr || label->text() == text) return;
    label->SetText(std::string(text));
}

}  // namespace Tollgrove::WordGame
