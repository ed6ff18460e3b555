#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/UI/UIScreenCategories.h"
#include "game/UI/UIScreenCategoryLevels.h"

namespace Tollgrove::WordGame {

/// Builds the category list ("categories") and the level list ("category_levels"): a header with the
/// back button and a title over a scrolling list of 960 x 170 cards made from pooled templates.
class ListScreenBuilder {
public:
    static UIScreenCategories* BuildCategories(Engine::GameObject* canvas, Engine::Transform* templates);
    static UIScreenCategoryLevels* BuildLevels(Engine::GameObject* canvas, Engine::Transform* templates);

    /// A screen object stretched over the canvas with its header: the "BackButton" and the "Title".
    static Engine::GameObject* Screen(Engine::GameObject* canvas, const std::string& id, const std::string& title,
                                      Engine::Button*& back, Engine::Text*& titleText);

    /// A scroll view from `top` below the screen's top edge to near its bottom, for cards `cardWidth`
    /// wide; returns its content, where the items go.
    static Engine::Transform* List(Engine::GameObject* screen, float top, float cardWidth, float spacing);

private:
    /// The scroll view below the header.
    static Engine::Transform* List(Engine::GameObject* screen);
    static Engine::GameObject* Card(const std::string& name, Engine::Transform* templates);
    static Engine::GameObject* Mark(const std::string& name, Engine::GameObject* card, bool locked);
};

}  // namespace Tollgrove::WordGame
