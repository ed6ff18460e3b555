/*
 * Reads a screen's rectangle and spoken title from the scene on each call, caching neither.
 */
#include "game/UI/UIScreen.h"

namespace Tollgrove::WordGame {

Engine::RectTransform* UIScreen::RectT() const {
    return gameObject() != nullptr ? gameObject()->GetRectTransform() : nullptr;
}

std::string UIScreen::Title() const {
    std::string title;
    for (const auto& ref : titleTexts) {
        const Engine::Text* text = ref.Get();
        // Skipped before the separator is added, so a hidden middle text leaves "A, C".
        if (text == nullptr || !text->gameObject()->ActiveInHierarchy() || text->text().empty()) continue;
        if (!title.empty()) title += ", ";
        title += text->text();
    }
    return title;
}

}  // namespace Tollgrove::WordGame
