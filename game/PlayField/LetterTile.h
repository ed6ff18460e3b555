#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Focusable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace Tollgrove::WordGame {

/// One letter tile of the letter board (and, on loan, of the word grid). Lives on the letter tile
/// template; copies come from the game manager's letter tile pool. The look fields are set on the
/// template; `TileIndex`, `Selected`, `Found` and `Letter` are set by the board while the tile is in use.
/// The keyboard focus can rest on it while it lies unfound on a board.
class LetterTile : public Engine::Component, public Engine::IFocusable {
public:
    TG_COMPONENT(LetterTile)

    Engine::Ref<Engine::Image> backgroundImage;
    Engine::Ref<Engine::Text> letterText;
    Engine::Color backgroundNormalColor{};
    Engine::Color backgroundSelectedColor{};
    Engine::Color letterNormalColor{};
    Engine::Color letterSelectedColor{};
    std::shared_ptr<Engine::Sprite> normalSprite;
    std::shared_ptr<Engine::Sprite> selectedSprite;
    /// Shown while the tile is selected, so that a selected tile differs by its shape, not only its colour.
    Engine::Ref<Engine::GameObject> selectedMark;
    /// A hint letter shows on a see-through slot, not on a solid tile, so that it cannot be taken for a
    /// letter of a found word.
    Engine::Color hintBackgroundColor{};
    Engine::Color hintLetterColor{};
    /// The colour a tile pulses to when the board does not take its chain and motion is reduced.
    Engine::Color answerColor{};

    /// How long the answer to a chain the board did not take lasts, in seconds.
    static constexpr float kAnswerSeconds = 0.28f;
    /// Answers a chain the board did not take: the tile shakes sideways a few times, or, with reduced
    /// motion, its background pulses to `answerColor` and back. A tile that is selected again or flies
    /// off as found before the end stops at once.
    void Answer(bool reducedMotion);
    bool Answering() const { return answerElapsed >= 0.0f; }

    int TileIndex() const { return tileIndex; }
    void SetTileIndex(int index) { tileIndex = index; }
    bool Selected() const { return selected; }
    void SetSelected(bool isSelected);
    /// Switches between the look of a hint letter in the word grid and the normal look.
    void SetHintLook(bool isHint);
    bool Found() const { return found; }
    void SetFound(bool isFound) { found = isFound; }
    char16_t Letter() const { return letter; }
    void SetLetter(char16_t value) { letter = value; }
    Engine::Text* LetterText() const { return letterText.Get(); }

    bool CanTakeFocus() const override;
    /// The name a screen reader gives the tile on its board ("T, row 1, column 2").
    void SetReaderName(std::string name);
    void RemapReferences(Engine::ReferenceMap& map) override;

protected:
    void Update() override;

private:
    void EndAnswer();

    float answerElapsed = -1.0f;  ///< seconds into the answer; negative when none runs
    bool answerPulse = false;
    int tileIndex = 0;
    bool selected = false;
    bool found = false;
    char16_t letter = 0;
};

}  // namespace Tollgrove::WordGame
