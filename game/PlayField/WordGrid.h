#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/PointerHandlers.h"
#include "game/Flow/LevelFlow.h"
#include "game/Game/BoardState.h"
#include "game/Core/ObjectPool.h"
#include "game/UI/MeaningCard.h"
#include "game/UI/Tween.h"

namespace Tollgrove::WordGame {

class GameManager;
class LetterTile;

/// The words of the board in play as rows of letter slots. Slots come from the grid's own pool; the
/// letters shown in them are letter tiles: the dragged tiles of a found word fly in, hint letters and
/// words found before `Setup` get a tile from the game manager's letter tile pool. A tap on a found word
/// opens the meaning card with what it means.
class WordGrid : public Engine::Component, public LevelFlow::WordGridView, public Engine::IPointerClickHandler {
public:
    TG_COMPONENT_NOCOPY(WordGrid)

    /// One slot.
    struct GridTile {
        Engine::Ref<Engine::GameObject> gridTileObject;
        /// The tile `DisplayLetter` placed; none when a flying tile filled the slot or it is empty.
        Engine::Ref<Engine::GameObject> letterTileObject;
        bool displayed = false;
        char16_t letter = 0;
    };

    // Scene settings.
    /// The game manager whose letter tile pool the tiles are borrowed from, handed by the scene.
    Engine::Ref<GameManager> gameManager;
    Engine::Ref<Engine::GameObject> tileTemplate;
    Engine::Ref<Engine::RectTransform> tileContainer;
    Engine::Ref<Engine::RectTransform> animationContainer;
    float tileSize = 0.0f;
    float spaceBetweenLetters = 0.0f;
    float spaceBetweenWords = 0.0f;
    float spaceBetweenRows = 0.0f;
    /// Opened by a tap on a found word; none shows no meanings.
    Engine::Ref<MeaningCard> meaningCard;

    /// Milliseconds a found letter takes to reach its slot.
    static constexpr float kFlyDuration = 400.0f;
    /// Milliseconds between one letter of a found word leaving and the next: they arrive one after
    /// another instead of crossing each other's paths together. A long word's letters leave closer
    /// together, so that its last letter leaves within `kStaggerSpan`.
    static constexpr float kLetterStagger = 70.0f;
    static constexpr float kStaggerSpan = 350.0f;
    /// A landed letter swells by this fraction of its size and back over `kPopDuration` milliseconds.
    static constexpr float kPopSwell = 0.2f;
    static constexpr float kPopDuration = 180.0f;

    void Initialize() override;
    /// Builds the rows for the board and shows its found words and hint letters.
    void Setup(const BoardState& boardState) override;
    /// Flies the tiles that spelled `word` into its slots, each up to `kLetterStagger` after the one before,
    /// and pops each as it lands (with reduced motion they are in place at the next frame, without a
    /// pop); `onTweenFinished` comes once, when the first letter arrives. `letterTiles` is read during
    /// the call only.
    void FoundWord(const std::u16string& word, const std::vector<LetterTile*>& letterTiles,
                   Tween::OnTweenFinished onTweenFinished);
    /// `FoundWord` for the level flow.
    void FlyFoundWord(const LevelFlow::TracedWord& traced, std::function<void()> landed) override;
    /// Reveals the first hidden letter of the first word from `nextHintIndex` on (cycling) that has one.
    bool DisplayNextHint(int& nextHintIndex, int& wordIndex, int& letterIndex) override;
    /// Takes the rows down and gives every slot and hint tile back.
    void Reset();
    /// Re-packs the rows for the container's current width and the current `tileSize` and spacings
    /// (after a resize), keeping every slot's letter. Letters in flight or landed follow their slots.
    void Relayout();

    const std::vector<std::u16string>& CurrentWords() const { return currentWords; }
    const std::map<std::u16string, std::vector<GridTile>>& AllGridTiles() const { return allGridTiles; }
    const std::vector<Engine::Ref<Engine::GameObject>>& RowObjects() const { return rowObjects; }

    /// The row each word goes on when words are packed into rows of width `containerWidth` (0 = first).
    /// Also tells whether the first word alone is too wide.
    static std::vector<int> PackRows(const std::vector<std::u16string>& words, float containerWidth, float tileSize,
                                     float spaceBetweenLetters, float spaceBetweenWords, bool* firstTooWide = nullptr);

    /// The word whose slot, letter tile or tile holder is `object` or holds it, if that word is found.
    const std::u16string* FoundWordAt(const Engine::GameObject* object) const;
    void OnPointerClick(const Engine::PointerEventData& eventData) override;

    /// Puts flying and landed letters on their slots as layout has placed them (every frame, and at once
    /// after a relayout).
    void FollowSlots();

protected:
    void Update() override { FollowSlots(); }

private:
    /// A letter tile that flew (or is flying) from its board cell to a slot; it stays in the animation
    /// container, so it is moved with its slot every frame.
    struct Flight {
        Engine::Ref<Engine::GameObject> tile;
        Engine::Ref<Engine::GameObject> from;    ///< the board cell it left
        Engine::Ref<Engine::GameObject> target;  ///< the slot, or the hint tile in it
        /// Wall-clock milliseconds at which it landed; negative while it flies.
        double landedAt = -1.0;
    };

    void FollowSlot(Flight& flight) const;
    /// The landed tile's scale factor for its pop: above 1 for `kPopDuration` after landing, then 1.
    static float PopScale(Flight& flight);
    void MoveSlot(GridTile& slot, Engine::GameObject* row) const;
    /// A hint letter shows on a see-through slot, a letter of a word found earlier on its tile.
    void DisplayLetter(GridTile& gridTile, bool hint);
    void TransitionAnimateOver(Engine::RectTransform* letterTileRectT, Engine::RectTransform* wordTileRectT,
                               float delay, Tween::OnTweenFinished onTweenFinished);
    void SetupTileContainer();
    /// Names each word for a screen reader ("word 2 of 5, 4 letters, found: BEAR"), on its first slot.
    void UpdateReaderLabels();
    void AddTileLayoutElement(Engine::GameObject* obj) const;
    Engine::GameObject* CreateNewTileRow();
    void AddWordSpace(Engine::GameObject* row) const;

    std::unique_ptr<ObjectPool> tilePool;
    std::vector<std::u16string> currentWords;
    std::vector<std::u16string> foundWords;
    std::map<std::u16string, std::vector<GridTile>> allGridTiles;
    std::vector<Engine::Ref<Engine::GameObject>> rowObjects;
    std::vector<Flight> flights;
    bool initialized = false;
};

}  // namespace Tollgrove::WordGame
