#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerHandlers.h"

namespace Engine {

class Image;
class Text;

/// The sample's letter board: a drag across neighbouring tiles (sideways, up, down or diagonally)
/// selects them; selected tiles turn amber while the drag lasts, and the label shows the letters in
/// the order traced. Dragging back onto the previous tile takes the last one off again.
class SampleLetterGrid : public Component,
                         public IPointerDownHandler,
                         public IPointerUpHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
public:
    TG_COMPONENT(SampleLetterGrid)

    /// A tile: its background and letter, in cell order (row by row from the top-left).
    struct Tile {
        Ref<Image> background;
        Ref<Text> letter;
    };

    /// Fraction of a tile's side, centred, that counts as a hit; the corners are left out so that a
    /// diagonal drag does not catch the tiles beside it.
    static constexpr float kTouchFraction = 0.7f;

    void SetColumns(int columns) { columns_ = columns; }
    void AddTile(Image* background, Text* letter);
    void SetLabel(Text* label);
    void SetColors(Color tile, Color letter, Color selectedTile, Color selectedLetter);

    const std::vector<int>& Selection() const { return selection_; }
    std::string SelectedLetters() const;

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
    void OnBeginDrag(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;
    void OnEndDrag(const PointerEventData& eventData) override;
    void RemapReferences(ReferenceMap& map) override;

private:
    /// The tile whose touch square holds the screen point, or -1.
    int TileAt(Vector2 screenPoint) const;
    bool AreNeighbours(int a, int b) const;
    void Extend(int tile);
    void Finish();
    void Paint(int tile, bool selected);
    void ShowLetters();

    std::vector<Tile> tiles_;
    Ref<Text> label_;
    int columns_ = 4;
    Color tileColor_{};
    Color letterColor_{};
    Color selectedTileColor_{};
    Color selectedLetterColor_{};
    std::vector<int> selection_;
    bool tracing_ = false;
};

}  // namespace Engine
