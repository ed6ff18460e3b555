#include "game/UI/UIText.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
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

namespace Tollgrove::WordGame {

float UIText::FontSizeToFit(const Engine::Text& text, float maxSize, float width) {
    if (text.text().empty() || !(width > 0.0f) || !(text.FontSize() > 0.0f)) return maxSize;
    // Text widths scale with the font size, so one measurement at the current size is enough.
    const float measured = text.PreferredLayoutSize(0) * maxSize / text.FontSize();
    return measured > width ? std::max(1.0f, std::floor(maxSize * width / measured)) : maxSize;
}

void UIText::SetFitted(Engine::Text* label, std::string_view text, float maxSize) {
    if (label == nullptr) return;
    Set(label, text);
    const Engine::RectTransform* rect = label->rectTransform();
    // A little room to spare: small screens hint their letters a little wider than the measure.
    label->SetFontSize(FontSizeToFit(*label, maxSize, rect != nullptr ? 0.94f * rect->Size().x : 0.0f));
}

}  // namespace Tollgrove::WordGame
