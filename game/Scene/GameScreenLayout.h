#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/Game/BoardState.h"
#include "game/PlayField/LetterBoard.h"
#include "game/PlayField/PlayFieldBuilder.h"
#include "game/PlayField/WordGrid.h"

namespace Tollgrove::WordGame {

/// The game screen's layout, one for the game and the board preview. `Build` fills a screen rectangle
/// (stretched over the canvas) with these children, upright in a portrait column centred on the canvas
/// (on a screen wider than tall, in two columns: the board on the left, the rest on the right, see
/// `Compute`):
///
///   TopBar        170 high across the top: the caller puts the back button (left), the category and
///                 level texts (centre) and the hint button (right) in it
///   WordGrid      the word grid; its rows are WordGrid/Words/tile_row[i]
///   SelectedWord  a band 110 high just above the board: the caller puts the selected letters' text in
///                 it (stretched over the band) and hands it to `selectedWordText`
///   Board         the letter board, a square standing 60 above the bottom; its cells are
///                 Board/Grid/grid_object[i], row by row
///   Animation     over the whole screen and drawn last: found letters fly to the word grid in it
///
/// The component sits on the screen object. It fits the areas to the screen whenever the letter board
/// is set up (before the board measures its container) and whenever the screen's size changes (told by
/// `Engine::Screen::SizeChanged`, or seen when the screen is shown again); then the board, the word grid
/// and the letters in flight follow. Callers only build, fill the areas and, as
/// the game manager does, initialise and set up the board and the grid.
class GameScreenLayout : public Engine::Component {
public:
    TG_COMPONENT_NOCOPY(GameScreenLayout)

    /// Where everything goes on a screen of a given size, in the screen's units (reference pixels).
    struct Fit {
        bool turned = false;  ///< two columns, on a screen wider than tall
        // The four areas, from the screen's bottom-left corner.
        Engine::Rect topBar;
        Engine::Rect wordGrid;
        Engine::Rect band;
        Engine::Rect board;
        float columnWidth = 0.0f;
        float wordGridWidth = 0.0f;
        float wordGridTop = 0.0f;  ///< from the screen's top edge down to the word grid's top
        float wordGridHeight = 0.0f;
        float slotSize = 0.0f;
        float spaceBetweenLetters = 0.0f;
        float spaceBetweenWords = 0.0f;
        float boardSide = 0.0f;   ///< the board's bottom edge stands `Look::kBoardBottom` above the screen's
        float bandBottom = 0.0f;  ///< the selected letters' band stands on the board
    };

    /// Slots shrink from 90 until every word fits a row of the word grid, the rows take at most their
    /// share of the height and a board of side n keeps readable letters; the board square takes the
    /// height left. Nothing overlaps for any board from 2 x 2 to 10 x 10 on windows up to 21:9 either
    /// way, where boards up to 6 x 6 also keep letters of at least 32; on flatter windows the board
    /// keeps a side of at least 200. On a screen wider than tall the board stands in the left column, as
    /// high as the screen allows, and the right one holds the top bar (its level line hangs below it,
    /// `kTurnedLevelLine`), the word grid and the band at the board's foot.
    static constexpr float kTurnedLevelLine = 100.0f;
    static Fit Compute(Engine::Vector2 screenSize, int boardSize, const std::vector<std::u16string>& words,
                       const PlayFieldBuilder::Look& look);

    /// Builds the areas and the play field (letter tile template under `templates`, which should be
    /// inactive) inside `screen` and puts the layout on `screen`'s object. `canvas` is the root canvas.
    /// The letter tile template is for the game manager's `letterTileTemplate`.
    static GameScreenLayout* Build(Engine::RectTransform* screen, Engine::Canvas* canvas, Engine::Transform* templates,
                                   const PlayFieldBuilder::Look& look);

    Engine::RectTransform* TopBar() const { return topBar.Get(); }
    Engine::RectTransform* WordGridArea() const { return wordGridArea.Get(); }
    Engine::RectTransform* SelectedWordArea() const { return selectedWordArea.Get(); }
    Engine::RectTransform* BoardArea() const { return boardArea.Get(); }
    Engine::RectTransform* AnimationContainer() const { return animationContainer.Get(); }
    LetterBoard* Board() const { return board.Get(); }
    WordGrid* Grid() const { return grid.Get(); }
    Engine::GameObject* LetterTileTemplate() const { return letterTileTemplate.Get(); }
    const Fit& CurrentFit() const { return fit; }

    /// The selected letters' text, set by the caller; its font shrinks from `selectedWordFontSize` so
    /// that a long selection stays inside the band.
    Engine::Ref<Engine::Text> selectedWordText;
    float selectedWordFontSize = 72.0f;

    /// Fits the areas to the screen's current size for the board in play (or for an empty board), and
    /// the board and the word grid to their areas.
    void Refit();
    /// Fits the areas alone, for a board about to be set up.
    void FitFor(int boardSize, const std::vector<std::u16string>& words);
    /// The font size at which `text` fits `width`, at most `maxSize`.
    static float FontSizeToFit(const Engine::Text& text, float maxSize, float width);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Apply();
    void FitSelectedWord();
    Engine::Vector2 ScreenSize() const;

    Engine::Ref<Engine::RectTransform> topBar;
    Engine::Ref<Engine::RectTransform> wordGridArea;
    Engine::Ref<Engine::RectTransform> selectedWordArea;
    Engine::Ref<Engine::RectTransform> boardArea;
    Engine::Ref<Engine::RectTransform> animationContainer;
    Engine::Ref<Engine::Canvas> canvas;
    Engine::Ref<LetterBoard> board;
    Engine::Ref<WordGrid> grid;
    Engine::Ref<Engine::GameObject> letterTileTemplate;
    PlayFieldBuilder::Look look;
    Fit fit;
    Engine::Vector2 fittedScreen{};
    Engine::Subscription sizeChanged;
    Engine::Subscription boardSetup;
    std::string fittedSelection;
    float fittedSelectionWidth = -1.0f;
};

}  // namespace Tollgrove::WordGame
