/*
 * Lays out the letters of a board, turns drags, taps and typed letters into a chain of tiles, and
 * decides whether the chain is a word. Setup clears the previous board and builds cells and tiles;
 * pointer events then grow or trim the selection, and TrySelectWord ends it as found or rejected.
 * The tile list and the cell list run parallel, with the position in them being the cell index,
 * row by row. The selected tiles and the selected word must also change together, one letter per
 * tile. Listeners hear of changes through events, and the line is redrawn from the selection.
 */
#include "game/PlayField/LetterBoard.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/Utf8.h"
#include "engine/ui/AccessibleLabel.h"
#include "engine/ui/Announcer.h"
#include "game/Board/TraceCheck.h"
#include "game/Flow/GameManager.h"
#include "game/PlayField/LetterTile.h"
#include "game/UI/Tween.h"

namespace Tollgrove::WordGame {

namespace {
constexpr int kLineSegmentPoolSize = 5;

ObjectPool* LetterTilePoolOrLog(GameManager* manager, const char* caller) {
    ObjectPool* pool = manager != nullptr ? manager->LetterTilePool() : nullptr;
    if (pool == nullptr)
        Engine::Log::Error(Engine::Concat("[LetterBoard] ", caller, ": there is no letter tile pool."));
    return pool;
}

// A tile taken back while it is still flying must not land later on top of its next board.
void StopTweens(Engine::GameObject& object) {
    // Destroyed tweens may still be listed on the object, so they are skipped. The callback is
    // cleared before the tween is switched off and destroyed, so that ending it early cannot run
    // the completion code of the board the tile has left.
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        auto* tween = dynamic_cast<Tween*>(object.ComponentAt(i));
        if (tween == nullptr || tween->isDestroyed) continue;
        tween->finishCallback = nullptr;
        tween->SetEnabled(false);
        tween->DestroyTween();
    }
}
// Upper case for the letters boards are written in (Basic Latin, Latin-1 and Latin Extended-A), so that
// a typed letter matches a tile whatever the keyboard's shift.
char32_t UpperCase(char32_t c) {
    // In the first two ranges a small letter sits 0x20 above its capital. 0xF7 is the division
    // sign and has no capital, and the capital of 0xFF lies outside its block, at 0x178.
    if (c >= U'a' && c <= U'z') return c - 0x20;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
    if (c == 0xFF) return 0x178;
    // Latin Extended-A stores capital and small letter side by side, but the capital is odd in two
    // stretches and even elsewhere. So 0x101 becomes 0x100 and 0x13A becomes 0x139, while a
    // capital fails the parity test and comes back unchanged, as do 0x138, 0x149, 0x178 and 0x17F,
    // which lie outside the ranges.
    const bool oddIsUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    const bool pairs = (c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177) || oddIsUpper;
    if (pairs && ((c % 2 == 0) == oddIsUpper)) return c - 1;
    return c;
}
}  // namespace

// The tighter side decides, so that square tiles fit both ways. A 320 by 400 container with 4
// tiles a side and spacing 10 loses 30 to gaps: 290 / 4 = 72.5 against 370 / 4 = 92.5, giving
// 72.5.
float LetterBoard::ComputeTileSize(Engine::Vector2 containerSize, int boardSize, float spacing) {
    if (boardSize <= 0) return 0.0f;
    const float n = static_cast<float>(boardSize);
    const float gaps = spacing * (n - 1.0f);
    return std::min((containerSize.x - gaps) / n, (containerSize.y - gaps) / n);
}

// The comparisons are strict, so a point exactly on an edge is outside, and a half size of 0
// matches nothing.
bool LetterBoard::IsInTouchSquare(Engine::Vector2 point, Engine::Vector2 tileCentre, float halfSize) {
    return tileCentre.x - halfSize < point.x && point.x < tileCentre.x + halfSize &&
           tileCentre.y - halfSize < point.y && point.y < tileCentre.y + halfSize;
}

// Rows and columns are compared rather than indexes, because consecutive indexes can wrap around
// the edge. On a board of size 4, cells 3 and 4 are three columns apart and no neighbours, while 3
// and 6 touch diagonally. A cell counts as its own neighbour, so callers must rule out selected
// tiles themselves.
bool LetterBoard::AreNeighbourCells(int lastIndex, int tileIndex, int boardSize) {
    if (boardSize <= 0) return false;
    const int rowLast = lastIndex / boardSize, rowNew = tileIndex / boardSize;
    const int colLast = lastIndex % boardSize, colNew = tileIndex % boardSize;
    return std::abs(rowLast - rowNew) <= 1 && std::abs(colLast - colNew) <= 1;
}

// Adapts the raw event to a single TracedWord. The cell indexes are worked out when the event
// fires, from the tiles it carries.
Engine::Subscription LetterBoard::AddWordFoundListener(WordFoundHandler handler) {
    return OnWordFound.Subscribe(
        [handler = std::move(handler)](const std::u16string& word, const std::vector<LetterTile*>& tiles, bool all) {
            handler(LevelFlow::TracedWord{word, CellsOf(tiles), tiles, all});
        });
}

// Null tiles are skipped, so the result can be shorter than the input.
std::vector<int> LetterBoard::CellsOf(const std::vector<LetterTile*>& tiles) {
    std::vector<int> cells;
    cells.reserve(tiles.size());
    for (const LetterTile* tile : tiles) {
        if (tile != nullptr) cells.push_back(tile->TileIndex());
    }
    return cells;
}

// Runs once, from the first Setup, since the segment pool and the line end are kept from board to
// board. A missing segment template is not fatal: the pool is then created with size 0 instead of
// 5.
void LetterBoard::Initialize() {
    letterTiles.clear();
    selectedLetterTiles.clear();
    currentWords.clear();
    foundWords.clear();
    gridObjects.clear();
    Engine::GameObject* segment = lineSegmentTemplate ? lineSegmentTemplate->gameObject() : nullptr;
    if (segment == nullptr) Engine::Log::Warning("[LetterBoard] No lineSegmentTemplate is set; no line is drawn.");
    lineSegmentPool =
        std::make_unique<ObjectPool>(segment, segment != nullptr ? kLineSegmentPoolSize : 0, lineContainer.Get());
    if (lineEndTemplate) {
        lineEnd = Engine::Instantiate(lineEndTemplate.Get(), nullptr);
        if (lineEnd) {
            lineEnd->transform()->SetParent(lineContainer.Get(), false);
            lineEnd->gameObject()->SetActive(false);
        }
    }
    initialized = true;
}

// Can be called again for each new board. Reset has to come before the tile list is cleared,
// because it walks that list to take the old tiles back. OnSetup fires after that and before the
// state is checked, so listeners also hear of a state that is then refused.
void LetterBoard::Setup(const BoardState& boardState) {
    Engine::AccessibleLabel* label = &Engine::AccessibleLabel::On(*gameObject());
    label->SetName(Engine::Concat("Letters, ", boardState.wordBoardSize, " by ", boardState.wordBoardSize));
    if (!initialized) Initialize();
    Reset();
    OnSetup.Invoke(boardState);
    letterTiles.clear();
    selectedLetterTiles.clear();
    selectedWord.clear();
    tapSelection = false;
    UpdateLine();

    const int n = boardState.wordBoardSize;
    const std::size_t cells = n > 0 ? static_cast<std::size_t>(n) * static_cast<std::size_t>(n) : 0;
    // The loops below index both arrays by cell, so each must hold at least n x n entries. On
    // refusal the size becomes 0, which makes Relayout, UpdateLine and FocusForLetter return
    // early.
    if (n <= 0 || boardState.tileStates.size() < cells || boardState.tileLetters.size() < cells) {
        Engine::Log::Error(Engine::Concat("[LetterBoard] The board state \"", boardState.wordBoardId, "\" of size ", n,
                                          " does not hold one tile state and letter per cell; nothing is laid out."));
        currentBoardSize = 0;
        currentTileSize = 0.0f;
        return;
    }
    Engine::GridLayoutGroup* grid = letterTileContainer.Get();
    if (grid == nullptr) {
        Engine::Log::Error("[LetterBoard] No letterTileContainer is set; nothing is laid out.");
        return;
    }
    currentBoardSize = n;
    const Engine::Vector2 size = grid->gameObject()->GetRectTransform()->Size();
    currentTileSize = ComputeTileSize(size, n, tileSpacing);
    grid->SetCellSize({currentTileSize, currentTileSize});
    grid->SetSpacing({tileSpacing, tileSpacing});
    grid->SetConstraintCount(n);

    letterTiles.reserve(cells);
    selectedLetterTiles.reserve(cells);
    selectedWord.reserve(cells);
    // Every index gets a cell object, and a cell without a letter gets an empty tile reference.
    // Skipping either would shift the later entries, and a position found by TileIndexAt would no
    // longer be the cell index.
    for (int index = 0; index < n * n; ++index) {
        Engine::GameObject* cell = Engine::GameObject::CreateUI("grid_object", grid->transform());
        gridObjects.emplace_back(cell);
        if (boardState.tileStates[static_cast<std::size_t>(index)] == BoardState::TileState::UsedButNotFound) {
            PlaceTile(boardState, index, cell);
        } else {
            letterTiles.emplace_back();
        }
    }
    for (std::size_t i = 0; i < boardState.words.size(); ++i) {
        currentWords.push_back(boardState.words[i]);
        // A found list shorter than the word list is accepted; words beyond its end count as not
        // found.
        if (i < boardState.foundWords.size() && boardState.foundWords[i]) foundWords.push_back(boardState.words[i]);
    }
}

// Adapts the present board to a changed container size without touching tiles, words or selection.
// It does nothing before a board has been laid out.
void LetterBoard::Relayout() {
    Engine::GridLayoutGroup* grid = letterTileContainer.Get();
    if (grid == nullptr || currentBoardSize <= 0) return;
    currentTileSize =
        ComputeTileSize(grid->gameObject()->GetRectTransform()->Size(), currentBoardSize, tileSpacing);
    grid->SetCellSize({currentTileSize, currentTileSize});
    for (std::size_t k = 0; k < letterTiles.size() && k < gridObjects.size(); ++k) {
        LetterTile* tile = letterTiles[k].Get();
        Engine::GameObject* cell = gridObjects[k].Get();
        // Tiles that flew to the word grid are the grid's to place.
        if (tile == nullptr || cell == nullptr || tile->transform()->Parent() != cell->transform()) continue;
        const Engine::RectTransform* rect = tile->gameObject()->GetRectTransform();
        const float width = rect != nullptr ? rect->Size().x : 0.0f;
        // The tile is scaled, not resized, so its contents shrink with it: a tile 100 wide in a
        // cell of 72.5 gets the scale 0.725. A width of 0 falls back to scale 1 to avoid dividing
        // by zero.
        const float s = width > 0.0f ? currentTileSize / width : 1.0f;
        tile->transform()->SetLocalScale({s, s, 1.0f});
    }
    // The line copies the cells' positions, so the cells are placed now rather than in the next pass.
    for (int axis = 0; axis < 2; ++axis) {
        grid->CalculateLayout(axis);
        grid->SetLayout(axis);
    }
    UpdateLine();
}

// Every path appends exactly one entry to the tile list, an empty one on failure, because Setup
// relies on the list keeping step with the cells. The current board and tile size must already be
// set.
void LetterBoard::PlaceTile(const BoardState& boardState, int index, Engine::GameObject* cell) {
    ObjectPool* pool = LetterTilePoolOrLog(gameManager.Get(), "Setup");
    Engine::GameObject* object = pool != nullptr ? pool->GetObject() : nullptr;
    LetterTile* tile = object != nullptr ? object->GetComponent<LetterTile>() : nullptr;
    if (tile == nullptr) {
        if (object != nullptr) Engine::Log::Error("[LetterBoard] The letter tile template has no LetterTile.");
        letterTiles.emplace_back();
        return;
    }
    const char16_t letter = boardState.tileLetters[static_cast<std::size_t>(index)];
    tile->SetTileIndex(index);
    tile->SetLetter(letter);
    tile->SetHintLook(false);  // the pool hands out word grid hint tiles too
    if (Engine::Text* text = tile->LetterText()) text->SetText(Engine::Utf16ToUtf8(letter));
    // Rows and columns are counted from 1 for the reader: index 5 on a board of size 4 is row 2,
    // column 2.
    tile->SetReaderName(Engine::Concat(Engine::Utf16ToUtf8(letter), ", row ", index / currentBoardSize + 1, ", column ",
                                       index % currentBoardSize + 1));
    Engine::Transform* t = object->transform();
    t->SetParent(cell->transform(), false);
    t->SetLocalPosition({0.0f, 0.0f, 0.0f});
    object->SetActive(true);
    const Engine::RectTransform* rect = object->GetRectTransform();
    const float width = rect != nullptr ? rect->Size().x : 0.0f;
    const float s = width > 0.0f ? currentTileSize / width : 1.0f;
    t->SetLocalScale({s, s, 1.0f});
    letterTiles.emplace_back(tile);
}

// Takes the old board down. Tiles come from a shared pool and are used again, so they are cleaned,
// hidden and moved under the board before their cells are destroyed. The tile list and the
// selection are left for Setup to clear.
void LetterBoard::Reset() {
    for (const Engine::Ref<LetterTile>& ref : letterTiles) {
        LetterTile* tile = ref.Get();
        if (tile == nullptr) continue;
        tile->SetSelected(false);
        tile->SetFound(false);
        StopTweens(*tile->gameObject());
        tile->gameObject()->SetActive(false);
        tile->transform()->SetParent(transform(), false);
    }
    for (const Engine::Ref<Engine::GameObject>& cell : gridObjects) {
        if (Engine::GameObject* object = cell.Get()) {
            // Deferred destruction: switched off now so that no layout pass counts the old cells.
            object->SetActive(false);
            Engine::Destroy(object);
        }
    }
    gridObjects.clear();
    currentWords.clear();
    foundWords.clear();
}

}  // namespace Tollgrove::WordGame

namespace Tollgrove::WordGame {

// Builds a word tap by tap. Tapping the last selected tile submits the word, tapping an earlier
// one shortens the chain to it, and tapping a free tile extends the chain or, if it does not touch
// the end, starts a new one. The press position is used, not where the finger was lifted.
void LetterBoard::OnPointerClick(const Engine::PointerEventData& eventData) {
    const int index = TileIndexAt(eventData.pressPosition);
    LetterTile* tile = index >= 0 ? letterTiles[static_cast<std::size_t>(index)].Get() : nullptr;
    if (tile == nullptr || tile->Found()) return;
    tapSelection = true;
    const auto at = std::find(selectedLetterTiles.begin(), selectedLetterTiles.end(), tile);
    if (at != selectedLetterTiles.end()) {
        if (at + 1 == selectedLetterTiles.end()) {
            TrySelectWord();
            return;
        }
        // The extra 1 keeps the tapped tile itself: with C, A, T selected, a tap on A keeps two
        // tiles and leaves "CA".
        TrimSelection(static_cast<std::size_t>(at - selectedLetterTiles.begin()) + 1);
        UpdateLine();
        SelectionChanged();
        return;
    }
    // Nothing is announced for the emptied chain, since adding the tile right after redraws the
    // line and reports the new selection.
    if (!CheckCanSelectTile(index)) TrimSelection(0);
    AddSelectedLetter(tile);
}

// Picks the tile that a typed letter should move the focus to, or null when no unfound tile bears
// it. Distance is measured from the focused tile, else from the last selected one, else from the
// first cell.
Engine::GameObject* LetterBoard::FocusForLetter(char32_t letter, const Engine::GameObject* focused) {
    if (currentBoardSize <= 0) return nullptr;
    const LetterTile* from = focused != nullptr ? focused->GetComponent<LetterTile>() : nullptr;
    if (from == nullptr && !selectedLetterTiles.empty()) from = selectedLetterTiles.back();
    const int n = currentBoardSize;
    const int origin = from != nullptr ? from->TileIndex() : 0;
    LetterTile* best = nullptr;
    int bestScore = 0;
    for (const Engine::Ref<LetterTile>& ref : letterTiles) {
        LetterTile* tile = ref.Get();
        if (tile == nullptr || tile->Found() || UpperCase(tile->Letter()) != UpperCase(letter)) continue;
        const int index = tile->TileIndex();
        const bool continues = !tile->Selected() && CheckCanSelectTile(index);
        const int distance = std::max(std::abs(index / n - origin / n), std::abs(index % n - origin % n));
        // Lower is better. Multiplying the distance by n x n lets it outweigh the index, and the
        // 1000 puts tiles that cannot extend the chain last; up to size 10 distance and index
        // together reach at most 999. On size 4, an extending tile at distance 1 and index 5
        // scores 21, a non-extending one there 1021.
        const int score = (continues ? 0 : 1000) + distance * n * n + index;  // ties: reading order
        if (best == nullptr || score < bestScore) {
            best = tile;
            bestScore = score;
        }
    }
    return best != nullptr ? best->gameObject() : nullptr;
}

void LetterBoard::SelectionChanged() {
    // Spelled out, one letter at a time, as the player sees the letters come.
    std::string spelled;
    for (char16_t c : selectedWord) {
        if (!spelled.empty()) spelled += ' ';
        spelled += Engine::Utf16ToUtf8(c);
    }
    if (!spelled.empty()) Engine::Announcer::Say("Selected " + spelled);
    // Listeners are also told of an empty word, which is how they learn that the selection was
    // cleared; only the announcement is skipped then.
    OnSelectedWordChanged.Invoke(selectedWord);
}

// Removes from the end, tile and letter together, so that both lists stay the same length. It
// neither redraws nor reports; that is left to the caller.
void LetterBoard::TrimSelection(std::size_t keep) {
    while (selectedLetterTiles.size() > keep) {
        selectedLetterTiles.back()->SetSelected(false);
        selectedLetterTiles.pop_back();
        selectedWord.pop_back();
    }
}

void LetterBoard::OnBeginDrag(const Engine::PointerEventData& eventData) {
    if (tapSelection) {
        // A chain made by taps is dropped, so that the drag starts its own word instead of
        // extending it.
        TrimSelection(0);
        tapSelection = false;
        UpdateLine();
        SelectionChanged();
    }
    // A drag begins where the finger crossed the drag threshold, which a quick flick does over the next
    // tile already: the chain starts under the press, then follows the finger.
    UpdateSelectedTiles(eventData.pressPosition);
    UpdateSelectedTiles(eventData.position);
}

void LetterBoard::OnDrag(const Engine::PointerEventData& eventData) { UpdateSelectedTiles(eventData.position); }

void LetterBoard::OnEndDrag(const Engine::PointerEventData& eventData) {
    (void)eventData;
    TrySelectWord();
}

int LetterBoard::TileIndexAt(Engine::Vector2 position) const {
    const Engine::Canvas* canvas = uiCanvas.Get();
    const float scaleFactor = canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
    // Converts the tile size to the canvas scale and takes half of the touchable part. With size
    // 100, scale factor 2 and touch factor 0.8 the square reaches 80 to each side of the centre.
    const float half = currentTileSize * scaleFactor * tileTouchOffset * 0.5f;
    for (std::size_t k = 0; k < letterTiles.size(); ++k) {
        const LetterTile* tile = letterTiles[k].Get();
        if (tile != nullptr && IsInTouchSquare(position, tile->transform()->Position().XY(), half))
            return static_cast<int>(k);
    }
    return -1;
}

void LetterBoard::UpdateSelectedTiles(Engine::Vector2 position) {
    const int k = TileIndexAt(position);
    LetterTile* tile = k >= 0 ? letterTiles[static_cast<std::size_t>(k)].Get() : nullptr;
    // Resting on a tile, moving back over the chain or crossing a found tile changes nothing, so
    // repeated drag events at one spot are harmless.
    if (tile != nullptr && !tile->Selected() && !tile->Found() && CheckCanSelectTile(k)) AddSelectedLetter(tile);
}

bool LetterBoard::CheckCanSelectTile(int tileIndex) const {
    if (selectedLetterTiles.empty()) return true;
    return AreNeighbourCells(selectedLetterTiles.back()->TileIndex(), tileIndex, currentBoardSize);
}

// The caller must have checked that the tile may be added. Both lists are complete before the line
// and the listeners use them, and the last event carries the new length of the chain.
void LetterBoard::AddSelectedLetter(LetterTile* letterTile) {
    letterTile->SetSelected(true);
    selectedLetterTiles.push_back(letterTile);
    selectedWord.push_back(letterTile->Letter());
    UpdateLine();
    SelectionChanged();
    OnLetterAdded.Invoke(static_cast<int>(selectedLetterTiles.size()));
}

// Asks whether the other words can still be completed once this trace is taken. Empty and found
// cells are passed as zero characters. With CAT, DOG and EEL on the list and EEL found, tracing
// CAT leaves DOG to be checked.
bool LetterBoard::CanTakeSelection(const std::u16string& word) const {
    const int n = currentBoardSize;
    std::u16string letters(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), u'\0');
    for (std::size_t k = 0; k < letterTiles.size() && k < letters.size(); ++k) {
        if (const LetterTile* tile = letterTiles[k].Get(); tile != nullptr && !tile->Found())
            letters[k] = tile->Letter();
    }
    std::vector<std::int32_t> trace;
    trace.reserve(selectedLetterTiles.size());
    for (const LetterTile* tile : selectedLetterTiles) trace.push_back(tile->TileIndex());
    std::vector<std::u16string> wordsLeft;
    for (const std::u16string& other : currentWords) {
        if (other != word && std::find(foundWords.begin(), foundWords.end(), other) == foundWords.end())
            wordsLeft.push_back(other);
    }
    return TraceCheck::CanTake(n, std::move(letters), trace, wordsLeft).canFinish;
}

// Ends the selection, whatever the answer. A listed word that would block the others is refused
// with a different message from an unknown word, and an unlisted single letter is dropped without
// either. The selection is cleared last because FoundWord and the events receive it by reference.
void LetterBoard::TrySelectWord() {
    const bool listed = std::find(currentWords.begin(), currentWords.end(), selectedWord) != currentWords.end() &&
                        std::find(foundWords.begin(), foundWords.end(), selectedWord) == foundWords.end();
    if (listed && CanTakeSelection(selectedWord)) {
        FoundWord(selectedWord, selectedLetterTiles);
    } else if (selectedLetterTiles.size() >= 2) {
        const std::string word = Engine::Utf16ToUtf8(selectedWord);
        Engine::Announcer::Say(listed ? word + " would leave the other words no way: try other letters"
                                      : word + " is not a word to find");
        OnTraceRejected.Invoke(listed ? TraceAnswer::Refused : TraceAnswer::NotAWord, selectedLetterTiles);
    }
    for (LetterTile* tile : selectedLetterTiles) tile->SetSelected(false);
    selectedLetterTiles.clear();
    selectedWord.clear();
    tapSelection = false;
    UpdateLine();
    SelectionChanged();
}

void LetterBoard::FoundWord(const std::u16string& word, const std::vector<LetterTile*>& letterTilesForWord) {
    // The 1 stands for this word, which is not in the found list yet: with 5 words and 2 found, 2
    // are left. The word must be listed and not yet found, or the unsigned count would be wrong.
    const std::size_t left = currentWords.size() - foundWords.size() - 1;
    Engine::Announcer::Say(Engine::Concat("Found ", Engine::Utf16ToUtf8(word), left == 0 ? ": every word found, level complete"
                                                 : left == 1 ? ", 1 word left" : Engine::Concat(", ", left, " words left")));
    foundWords.push_back(word);
    // The tiles are marked before the event, because FoundAllWords reads these marks to tell
    // listeners whether the board is complete.
    for (LetterTile* tile : letterTilesForWord) tile->SetFound(true);
    OnWordFound.Invoke(word, letterTilesForWord, FoundAllWords());
}

// Judges by the tiles, not the word list: the board is complete when no tile is left unfound.
// Cells without a tile do not count.
bool LetterBoard::FoundAllWords() const {
    for (const Engine::Ref<LetterTile>& ref : letterTiles) {
        if (const LetterTile* tile = ref.Get(); tile != nullptr && !tile->Found()) return false;
    }
    return true;
}

// Reads the position of the cell, because the tile is placed at the origin of its cell and its own
// local position would not tell cells apart.
Engine::Vector2 LetterBoard::CellPosition(const LetterTile* tile) const {
    const Engine::Transform* cell = tile->transform()->Parent();
    const Engine::RectTransform* rect = cell != nullptr ? cell->gameObject()->GetRectTransform() : nullptr;
    return rect != nullptr ? rect->AnchoredPosition() : Engine::Vector2{};
}

// Redraws from nothing: all segments go back to the pool and the end is hidden first, so an empty
// selection leaves no line behind.
void LetterBoard::UpdateLine() {
    if (lineSegmentPool) lineSegmentPool->ReturnAllObjectsToPool();
    if (Engine::Image* end = lineEnd.Get()) end->gameObject()->SetActive(false);
    if (!enableLine || selectedLetterTiles.empty() || currentBoardSize <= 0) return;
    // Line art is drawn at full size on a board of 3 and shrinks with larger ones, to 0.5 on a
    // board of 6.
    const float s = 3.0f / static_cast<float>(currentBoardSize);
    for (std::size_t k = 1; k < selectedLetterTiles.size(); ++k) {
        PlaceSegment(CellPosition(selectedLetterTiles[k - 1]), CellPosition(selectedLetterTiles[k]), s);
    }
    PlaceLineEnd(s);
}

void LetterBoard::PlaceSegment(Engine::Vector2 a, Engine::Vector2 b, float scale) {
    Engine::GameObject* segment = lineSegmentPool ? lineSegmentPool->GetObject() : nullptr;
    Engine::RectTransform* rect = segment != nullptr ? segment->GetRectTransform() : nullptr;
    if (rect == nullptr) return;
    rect->SetLocalScale({scale, scale, 1.0f});
    const Engine::Vector2 delta = b - a;
    const float angle = Engine::Vector2::Angle({1.0f, 0.0f}, delta);
    const float dist = delta.Length();
    const float thickness = rect->Size().y;
    rect->SetAnchoredPosition(a + delta / 2.0f);
    // The scale also applies to the length, so the distance is divided by it first. With distance
    // 100, scale 0.5 and thickness 20 the length is 220, drawn as 110: half the drawn thickness
    // beyond each centre, which makes the joints overlap.
    rect->SetSizeWithCurrentAnchors(0, dist / scale + thickness);
    rect->SetSizeWithCurrentAnchors(1, thickness);
    segment->SetActive(true);
    // The angle to the x axis carries no sign, so a segment going down is turned the other way:
    // from (0, 0) to (100, -100) it is -45 degrees.
    rect->SetEulerAngles({0.0f, 0.0f, a.y > b.y ? -angle : angle});
}

// Needs at least one selected tile, which UpdateLine checks. Being the last sibling, the end is
// drawn over the segments.
void LetterBoard::PlaceLineEnd(float scale) {
    Engine::Image* end = lineEnd.Get();
    if (end == nullptr) return;
    Engine::RectTransform* rect = end->rectTransform();
    const Engine::Vector2 p = CellPosition(selectedLetterTiles.back());
    rect->SetAnchoredPosition(p);
    end->gameObject()->SetActive(true);
    rect->SetAsLastSibling();
    if (selectedLetterTiles.size() == 1) {
        rect->SetEulerAngles({0.0f, 0.0f, 0.0f});
        rect->SetLocalScale({scale, scale, 1.0f});
        return;
    }
    const Engine::Vector2 q = CellPosition(selectedLetterTiles[selectedLetterTiles.size() - 2]);
    // A line running right mirrors the image instead of turning it half around, so the rotation
    // stays within 90 degrees. From (0, 0) to (100, 100) the flip is -1 and the angle 45.
    const float flip = (p - q).Normalized().x > 0.0f ? -1.0f : 1.0f;
    rect->SetLocalScale({scale * flip, scale, 1.0f});
    const float angle = Engine::Vector2::Angle({scale * flip, 0.0f}, q - p);
    rect->SetEulerAngles({0.0f, 0.0f, flip * p.y > flip * q.y ? -angle : angle});
}

}  // namespace Tollgrove::WordGame
