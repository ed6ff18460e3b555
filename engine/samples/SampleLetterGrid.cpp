/*
 * Turns pointer events into a path of tile indices in selection_ and shows its letters in the
 * label. A press clears the old path and starts tracing, drags extend it through TileAt and
 * Extend, and Finish ends it. The path outlives the drag; only the colours go back. An index is a
 * place in tiles_, so columns_ must match the layout or the wrong tiles count as neighbours.
 */
#include "engine/samples/SampleLetterGrid.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Engine {

void SampleLetterGrid::AddTile(Image* background, Text* letter) {
    tiles_.push_back({Ref<Image>(background), Ref<Text>(letter)});
    // Painted at once, so SetColors has to come before the tiles are added.
    Paint(static_cast<int>(tiles_.size()) - 1, false);
}

void SampleLetterGrid::SetLabel(Text* label) { label_ = Ref<Text>(label); }

void SampleLetterGrid::SetColors(Color tile, Color letter, Color selectedTile, Color selectedLetter) {
    tileColor_ = tile;
    letterColor_ = letter;
    selectedTileColor_ = selectedTile;
    selectedLetterColor_ = selectedLetter;
}

std::string SampleLetterGrid::SelectedLetters() const {
    std::string letters;
    for (int tile : selection_) {
        if (Text* letter = tiles_[static_cast<std::size_t>(tile)].letter.Get()) letters += letter->text();
    }
    return letters;
}

void SampleLetterGrid::OnPointerDown(const PointerEventData& eventData) {
    for (int tile : selection_) Paint(tile, false);
    selection_.clear();
    tracing_ = true;
    // A press between tiles adds nothing, yet tracing is on, so the path then starts with the
    // first tile the drag reaches.
    Extend(TileAt(eventData.pressPosition));
}

void SampleLetterGrid::OnPointerUp(const PointerEventData& eventData) {
    (void)eventData;
    Finish();
}

void SampleLetterGrid::OnBeginDrag(const PointerEventData& eventData) { OnDrag(eventData); }

void SampleLetterGrid::OnDrag(const PointerEventData& eventData) {
    if (tracing_) Extend(TileAt(eventData.position));
}

void SampleLetterGrid::OnEndDrag(const PointerEventData& eventData) {
    (void)eventData;
    Finish();
}

void SampleLetterGrid::RemapReferences(ReferenceMap& map) {
    for (Tile& tile : tiles_) {
        map.Remap(tile.background);
        map.Remap(tile.letter);
    }
    map.Remap(label_);
}

int SampleLetterGrid::TileAt(Vector2 screenPoint) const {
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
        Image* background = tiles_[i].background.Get();
        if (background == nullptr || !background->gameObject()->ActiveInHierarchy()) continue;
        Rect r = background->rectTransform()->WorldRect();
        // Half of the part left out goes to each edge: a side of 180 loses 180 * 0.3 * 0.5 = 27 at
        // both ends and keeps 126.
        float insetX = r.width * (1.0f - kTouchFraction) * 0.5f;
        float insetY = r.height * (1.0f - kTouchFraction) * 0.5f;
        Rect touch{r.x + insetX, r.y + insetY, r.width - 2.0f * insetX, r.height - 2.0f * insetY};
        if (touch.Contains(screenPoint)) return static_cast<int>(i);
    }
    return -1;
}

// Compares rows and columns, not indices: with 4 columns, tiles 3 and 4 sit at (0, 3) and (1, 0),
// three columns apart, and are no neighbours. columns_ must be at least 1, as it divides.
bool SampleLetterGrid::AreNeighbours(int a, int b) const {
    int rowA = a / columns_, colA = a % columns_;
    int rowB = b / columns_, colB = b % columns_;
    return a != b && std::abs(rowA - rowB) <= 1 && std::abs(colA - colB) <= 1;
}

// Starts the path, steps back or steps on. Any other tile, such as the one the pointer still rests
// on, returns before the label is set.
void SampleLetterGrid::Extend(int tile) {
    if (tile < 0) return;
    if (selection_.empty()) {
        selection_.push_back(tile);
        Paint(tile, true);
    } else if (selection_.size() >= 2 && selection_[selection_.size() - 2] == tile) {
        Paint(selection_.back(), false);  // dragged back: undo the last step
        selection_.pop_back();
    } else if (std::find(selection_.begin(), selection_.end(), tile) == selection_.end() &&
               AreNeighbours(selection_.back(), tile)) {
        selection_.push_back(tile);
        Paint(tile, true);
    } else {
        return;
    }
    ShowLetters();
}

void SampleLetterGrid::Finish() {
    // Both the release and the end of the drag come here; the flag lets only the first of them
    // act.
    if (!tracing_) return;
    tracing_ = false;
    for (int tile : selection_) Paint(tile, false);
    // Also empties the label after a press that reached no tile, since Extend returned early then.
    ShowLetters();
}

void SampleLetterGrid::Paint(int tile, bool selected) {
    const Tile& t = tiles_[static_cast<std::size_t>(tile)];
    if (Image* background = t.background.Get()) background->SetColor(selected ? selectedTileColor_ : tileColor_);
    if (Text* letter = t.letter.Get()) letter->SetColor(selected ? selectedLetterColor_ : letterColor_);
}

void SampleLetterGrid::ShowLetters() {
    if (Text* label = label_.Get()) label->SetText(SelectedLetters());
}

}  // namespace Engine
