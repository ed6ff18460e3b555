#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "game/UI/UIScreenOnboarding.h"

namespace Tollgrove::WordGame {

/// Builds the how-to-play screen ("onboarding") and its three pages, drawn from the game's own pieces:
/// a small board with a traced word, the word grid filling in, and the hint button.
class TurnedLayout;

class OnboardingBuilder {
public:
    static UIScreenOnboarding* Build(Engine::GameObject* canvas);

private:
    static UIScreen* Page(const std::string& name, Engine::GameObject* screen, const std::string& text);
    static void PlaceTurned(Engine::GameObject* page, TurnedLayout* turned);
    static void BoardPage(Engine::GameObject* page);
    static void GridPage(Engine::GameObject* page);
    static void HintPage(Engine::GameObject* page);
    /// A row of word slots centred `y` above the page's centre; `shown` marks per letter a found tile
    /// ('#'), a hint letter on its slot ('+') or an empty slot (anything else).
    static void WordRow(Engine::GameObject* page, const std::string& word, const std::string& shown, float y);
    static void Tile(Engine::GameObject* parent, char letter, Engine::Vector2 centre, float side, bool selected);
};

}  // namespace Tollgrove::WordGame
