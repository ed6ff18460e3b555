#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Focusable.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"
#include "game/Flow/LevelFlow.h"
#include "game/Game/BoardState.h"
#include "game/Core/ObjectPool.h"

namespace Tollgrove::WordGame {

class GameManager;
class LetterTile;

/// The square grid of letter tiles on the game screen, with the drag selection, the word match and the
/// line through the selected tiles. `Initialize` once, then `Setup` for every board that becomes active.
/// Tiles are borrowed from the game manager's letter tile pool and given back by deactivating them; the
/// board owns its cell objects, its line segment pool and its line end.
///
/// It receives the drag and click events of its own rectangle, so its object needs a raycast-target
/// graphic covering the board (the tiles take no pointer input of their own).
///
/// Two ways to select, never mixed in one selection: a drag traces a chain and submits it on release;
/// taps build one letter at a time. A tap on a letter starts a selection, on a neighbour of the last
/// letter adds it, on the last letter again submits the word as a release would, on an earlier letter
/// of the selection trims the selection back to it, and on any other letter starts over there. A drag
/// that begins while taps have selected letters starts afresh.
///
/// A released chain that spells a word left to find is taken only when the other words left can still be
/// traced on the letters that would stay (`CanTakeSelection`); otherwise it is refused, so a level never
/// runs into a dead end. Refused chains and chains that spell nothing are reported (`OnTraceRejected`).
///
/// For the keyboard its tiles are one focus group: a typed letter moves the focus to the nearest tile of
/// that letter, preferring one that continues the selection.
class LetterBoard : public Engine::Component,
                    public Engine::IFocusGroup,
                    public Engine::IPointerClickHandler,
                    public Engine::IBeginDragHandler,
                    public Engine::IDragHandler,
                    public Engine::IEndDragHandler,
                    public LevelFlow::LetterBoardView {
public:
    TG_COMPONENT_NOCOPY(LetterBoard)

    /// The traced tiles are the board's live selection: listeners read the list during the call only.
    using WordFoundEvent = Engine::Event<const std::u16string&, const std::vector<LetterTile*>&, bool>;
    using SelectedWordChangedEvent = Engine::Event<const std::u16string&>;
    using SetupEvent = Engine::Event<const BoardState&>;
    /// Why a released chain was not taken.
    enum class TraceAnswer {
        NotAWord,  ///< the letters spell no word left to find
        Refused,   ///< a word left to find, but on tiles that would strand the words after it
    };
    /// (why, the tiles of the chain): listeners read the list during the call only.
    using TraceRejectedEvent = Engine::Event<TraceAnswer, const std::vector<LetterTile*>&>;
    /// (the chain's length after the letter was added).
    using LetterAddedEvent = Engine::Event<int>;

    // Scene settings.
    /// The game manager whose letter tile pool the tiles are borrowed from, handed by the scene.
    Engine::Ref<GameManager> gameManager;
    Engine::Ref<Engine::Canvas> uiCanvas;
    Engine::Ref<Engine::GridLayoutGroup> letterTileContainer;
    float tileTouchOffset = 0.75f;
    float tileSpacing = 0.0f;
    bool enableLine = true;
    Engine::Ref<Engine::Image> lineSegmentTemplate;
    Engine::Ref<Engine::Image> lineEndTemplate;
    Engine::Ref<Engine::RectTransform> lineContainer;

    /// (word, the tiles that spelled it in selection order, whether no unfound tile is left).
    WordFoundEvent OnWordFound;
    /// The letters selected so far; "" at the end of every drag.
    SelectedWordChangedEvent OnSelectedWordChanged;
    /// A chain of two or more letters released without being taken.
    TraceRejectedEvent OnTraceRejected;
    /// A letter joined the selection.
    LetterAddedEvent OnLetterAdded;
    /// Raised by `Setup` before the board measures its container, so that a screen layout can fit the
    /// container to the board first.
    SetupEvent OnSetup;

    void Initialize() override;
    /// Lays out the board; any previous layout is taken down first, every borrowed tile given back.
    void Setup(const BoardState& boardState) override;
    /// `OnWordFound` as the level flow hears it, with the traced cells.
    Engine::Subscription AddWordFoundListener(WordFoundHandler handler) override;
    /// The cells of the tiles, by their `TileIndex`, in the same order.
    static std::vector<int> CellsOf(const std::vector<LetterTile*>& tiles);
    /// Fits the laid-out board to its container's current size (after a resize): cell and tile sizes,
    /// and the line of a selection in progress.
    void Relayout();

    void OnPointerClick(const Engine::PointerEventData& eventData) override;
    void OnBeginDrag(const Engine::PointerEventData& eventData) override;
    void OnDrag(const Engine::PointerEventData& eventData) override;
    void OnEndDrag(const Engine::PointerEventData& eventData) override;
    Engine::GameObject* FocusForLetter(char32_t letter, const Engine::GameObject* focused) override;

    /// One entry per cell, row by row; none where the cell has no tile.
    const std::vector<Engine::Ref<LetterTile>>& LetterTiles() const { return letterTiles; }
    const std::vector<LetterTile*>& SelectedLetterTiles() const { return selectedLetterTiles; }
    const std::vector<std::u16string>& CurrentWords() const { return currentWords; }
    const std::vector<std::u16string>& FoundWords() const { return foundWords; }
    int CurrentBoardSize() const { return currentBoardSize; }
    float CurrentTileSize() const { return currentTileSize; }
    const std::u16string& SelectedWord() const { return selectedWord; }
    const std::vector<Engine::Ref<Engine::GameObject>>& GridObjects() const { return gridObjects; }
    const ObjectPool* LineSegmentPool() const { return lineSegmentPool.get(); }
    Engine::Image* LineEnd() const { return lineEnd.Get(); }

    /// Whether taking the live selection as `word` still lets every other word left be traced on the letters
    /// that would stay (`TraceCheck`, within one frame's budget).
    bool CanTakeSelection(const std::u16string& word) const;

    /// The side of one cell for a container of that size: the smaller of the two axes' fits.
    static float ComputeTileSize(Engine::Vector2 containerSize, int boardSize, float spacing);
    /// Whether a screen point lies strictly inside the touch square of half-size `halfSize` around a
    /// tile centre.
    static bool IsInTouchSquare(Engine::Vector2 point, Engine::Vector2 tileCentre, float halfSize);
    /// Whether two cells of an n x n board are one of the eight neighbours of each other (or the same).
    static bool AreNeighbourCells(int lastIndex, int tileIndex, int boardSize);

private:
    void Reset();
    /// The index of the first tile whose touch square holds the screen point, or -1.
    int TileIndexAt(Engine::Vector2 position) const;
    void UpdateSelectedTiles(Engine::Vector2 position);
    /// Deselects every tile after the first `keep` of the selection.
    void TrimSelection(std::size_t keep);
    /// Tells the listeners, and a screen reader, the letters selected now.
    void SelectionChanged();
    bool CheckCanSelectTile(int tileIndex) const;
    void AddSelectedLetter(LetterTile* letterTile);
    void TrySelectWord();
    void FoundWord(const std::u16string& word, const std::vector<LetterTile*>& letterTilesForWord);
    bool FoundAllWords() const;
    void UpdateLine();
    void PlaceSegment(Engine::Vector2 a, Engine::Vector2 b, float scale);
    void PlaceLineEnd(float scale);
    Engine::Vector2 CellPosition(const LetterTile* tile) const;
    void PlaceTile(const BoardState& boardState, int index, Engine::GameObject* cell);

    std::vector<Engine::Ref<LetterTile>> letterTiles;
    std::vector<LetterTile*> selectedLetterTiles;
    std::unique_ptr<ObjectPool> lineSegmentPool;
    Engine::Ref<Engine::Image> lineEnd;
    std::vector<std::u16string> currentWords;
    std::vector<std::u16string> foundWords;
    int currentBoardSize = 0;
    float currentTileSize = 0.0f;
    std::u16string selectedWord;
    std::vector<Engine::Ref<Engine::GameObject>> gridObjects;
    bool tapSelection = false;  ///< the selection in progress was made by taps
    bool initialized = false;
};

}  // namespace Tollgrove::WordGame
