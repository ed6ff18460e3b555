#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace Tollgrove::WordGame {

class LetterBoard;
class WordGrid;

/// Builds the play field's objects with the game's look: the letter tile template, the letter board
/// (tile container, line container, line templates) and the word grid (slot template, rows). Used by
/// every scene that shows a play field, so that they all look and behave alike.
class PlayFieldBuilder {
public:
    /// The look, in reference pixels. The game's values come from `Look::PlayField()` (game/Scene).
    struct Look {
        float letterTileSide = 0.0f;        ///< the template's side; tiles are scaled to their cell
        float letterCapHeightFraction = 0.0f;  ///< a capital letter stands this much of the tile height
        float tileCornerRadius = 0.0f;
        float tileSpacing = 0.0f;
        float tileTouchOffset = 0.0f;  ///< touch square, as a fraction of a tile
        float lineThickness = 0.0f;    ///< at scale 1 (a 3 x 3 board)
        float slotSize = 0.0f;
        float slotCornerRadius = 0.0f;
        float spaceBetweenLetters = 0.0f;
        float spaceBetweenWords = 0.0f;
        float spaceBetweenRows = 0.0f;
        Engine::Color tile{};
        Engine::Color letter{};
        Engine::Color selectedTile{};
        Engine::Color selectedLetter{};
        Engine::Color line{};
        Engine::Color slot{};
        Engine::Color selectedOutline{};  ///< the selected tile's outline
        float selectedOutlineThickness = 0.0f;
        Engine::Color hintLetter{};  ///< a hint letter, shown on a see-through slot rather than a tile
        Engine::Color answer{};      ///< a tile pulses to it when its chain is not taken, with reduced motion
    };

    /// A letter tile template (a `LetterTile` with its background and letter), a child of `parent`,
    /// which should be inactive so that the template itself is never shown. The letter is sized and
    /// centred by the current backend's font's capital height (typical values without a backend).
    static Engine::GameObject* MakeLetterTileTemplate(Engine::Transform* parent, const Look& look);

    /// A letter board filling `area` (its rectangle is the board's): a transparent drag target, the line
    /// container behind the tiles and the tile container. Templates go under `templates`. Call
    /// `Initialize` once the objects are active.
    static LetterBoard* MakeLetterBoard(Engine::RectTransform* area, Engine::Canvas* canvas,
                                        Engine::Transform* templates, const Look& look);

    /// A word grid whose rows fill the width of `area` from its top; found letters fly in under
    /// `animationContainer`, which should cover the screen and be drawn last.
    static WordGrid* MakeWordGrid(Engine::RectTransform* area, Engine::RectTransform* animationContainer,
                                  Engine::Transform* templates, const Look& look);

    /// A rectangle stretched over its parent.
    static Engine::RectTransform* MakeStretched(const char* name, Engine::Transform* parent);
};

}  // namespace Tollgrove::WordGame
