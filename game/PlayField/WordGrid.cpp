/*
 * Lays a board's words out as centred rows of letter slots and fills the slots with letter tiles,
 * either placed at once or flown in from the letter board. `Setup` builds the rows from a
 * `BoardState`, and `Relayout` later regroups the same slots into fresh rows; both take the row of
 * each word from `PackRows` and share the word-to-slots map and the row list. A flown tile is not
 * parented to its slot: it stays in the animation container, and the per-frame `FollowSlots` first
 * steers its tweens and then pins it to the slot. `Setup` has to come first for a board, because
 * it drops the previous board's state and initializes the grid if that has not happened yet.
 */
#include "game/PlayField/WordGrid.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Clock.h"
#include "engine/core/FrameRequest.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/ui/AccessibleLabel.h"
#include "engine/ui/Announcer.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/Flow/GameManager.h"
#include "game/PlayField/LetterTile.h"
#include "game/UI/AudioController.h"

namespace Tollgrove::WordGame {

namespace {
constexpr int kSlotPoolSize = 25;
// Closer than this (in screen pixels) counts as in place, so still frames change nothing.
constexpr float kSettled = 0.01f;

// A missing rectangle counts as width 0. The callers that scale a tile by its width treat 0 as "no
// usable width" and fall back to scale 1 instead of dividing by it.
float WidthOf(const Engine::RectTransform* rect) { return rect != nullptr ? rect->Size().x : 0.0f; }

bool Near(float a, float b) { return std::fabs(a - b) <= kSettled; }

// A live tween's end points follow a target that layout may move; false when there is no such tween.
bool Retarget(Engine::GameObject* object, TweenType type, float from, float to) {
    // Only the two end points change. The tween keeps its duration, delay and elapsed time, so a
    // tile halfway through its flight stays halfway, on the new path.
    Tween* tween = Tween::GetTween(object, type);
    if (tween == nullptr) return false;
    tween->fromValue = from;
    tween->toValue = to;
    return true;
}
}  // namespace

// Greedy, in word order: a word goes on the current row if it still fits, otherwise it starts the
// next. With size 10, letter gap 2, word gap 5 and width 70, words of 3, 2 and 3 letters need 34,
// 22 + 5 = 27 and 34 + 5 = 39. The first two make 61 and share row 0; 61 + 39 = 100 is too wide,
// so the result is 0, 0, 1.
std::vector<int> WordGrid::PackRows(const std::vector<std::u16string>& words, float containerWidth, float size,
                                    float letterGap, float wordGap, bool* firstTooWide) {
    std::vector<int> rows;
    rows.reserve(words.size());
    int row = 0;
    float rowWidth = 0.0f;
    if (firstTooWide != nullptr) *firstTooWide = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const float letters = static_cast<float>(words[i].size());
        // n letters have n - 1 gaps between them. Letters are UTF-16 units here, which matches
        // `Setup` making one slot per `char16_t`.
        float wordWidth = size * letters + letterGap * (letters - 1.0f);
        // Each word but the very first is charged a word gap, also when it turns out to open a new
        // row.
        if (i > 0) wordWidth += wordGap;
        if (rowWidth + wordWidth > containerWidth) {
            // The first word stays on row 0 even when it is too wide, so row numbers start at 0
            // and there is no empty row before it. A later word that is too wide for any row
            // simply gets a row of its own and is not reported. Row numbers rise by at most one
            // per word, so callers find a row break by comparing neighbours.
            if (i > 0) {
                ++row;
                rowWidth = 0.0f;
            } else if (firstTooWide != nullptr) {
                *firstTooWide = true;
            }
        }
        rows.push_back(row);
        rowWidth += wordWidth;
    }
    return rows;
}

void WordGrid::Initialize() {
    // Without a template the pool is still created, but with a size of 0, so `tilePool` is
    // non-null after this line in either case.
    tilePool = std::make_unique<ObjectPool>(tileTemplate.Get(), tileTemplate ? kSlotPoolSize : 0, transform());
    if (!tileTemplate) Engine::Log::Warning("[WordGrid] No tileTemplate is set; the word grid shows no slots.");
    allGridTiles.clear();
    currentWords.clear();
    rowObjects.clear();
    SetupTileContainer();
    initialized = true;
}

// Adds components to the container rather than looking for existing ones, so it belongs to the
// one-time `Initialize`, which `Setup` skips once `initialized` is set.
void WordGrid::SetupTileContainer() {
    Engine::RectTransform* container = tileContainer.Get();
    if (container == nullptr) {
        Engine::Log::Error("[WordGrid] No tileContainer is set; the word grid shows nothing.");
        return;
    }
    auto* layout = container->gameObject()->AddComponent<Engine::VerticalLayoutGroup>();
    layout->SetSpacing(spaceBetweenRows);
    layout->SetChildForceExpandWidth(true);
    layout->SetChildForceExpandHeight(false);
    auto* fitter = container->gameObject()->AddComponent<Engine::ContentSizeFitter>();
    // The width is left alone because `PackRows` takes it as the given limit; only the height
    // follows the rows.
    fitter->SetHorizontalFit(Engine::ContentSizeFitter::FitMode::Unconstrained);
    fitter->SetVerticalFit(Engine::ContentSizeFitter::FitMode::PreferredSize);
}

Engine::GameObject* WordGrid::CreateNewTileRow() {
    // The row is a child of the container from the start and is recorded in `rowObjects`, which is
    // how `Reset` and `Relayout` find the rows they have to destroy.
    Engine::GameObject* row = Engine::GameObject::CreateUI("tile_row", tileContainer.Get());
    auto* layout = row->AddComponent<Engine::HorizontalLayoutGroup>();
    layout->SetChildAlignment(Engine::TextAnchor::MiddleCenter);
    layout->SetSpacing(spaceBetweenLetters);
    // No expansion in either direction: slots and word spaces keep their preferred sizes and a
    // short row is centred instead of being stretched over the full width.
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    rowObjects.emplace_back(row);
    return row;
}

void WordGrid::AddTileLayoutElement(Engine::GameObject* obj) const {
    auto* element = obj->AddComponent<Engine::LayoutElement>();
    element->SetPreferredWidth(tileSize);
    element->SetPreferredHeight(tileSize);
}

void WordGrid::AddWordSpace(Engine::GameObject* row) const {
    Engine::GameObject* space = Engine::GameObject::CreateUI("word_space", row->transform());
    space->AddComponent<Engine::LayoutElement>()->SetPreferredWidth(spaceBetweenWords);
}

void WordGrid::Setup(const BoardState& boardState) {
    if (!initialized) Initialize();
    // The old board's slots have to be switched off and moved out of their rows before new ones
    // are drawn from the pool, and the containers below must start empty.
    Reset();
    if (!tileContainer || !tilePool) return;
    bool firstTooWide = false;
    // Packed in one go before any object is made; `rows` runs parallel to `boardState.words`, so
    // the loop can index both with `i`.
    const std::vector<int> rows = PackRows(boardState.words, WidthOf(tileContainer.Get()), tileSize,
                                           spaceBetweenLetters, spaceBetweenWords, &firstTooWide);
    if (firstTooWide) {
        Engine::Log::Warning(Engine::Concat("[WordGrid] The word \"", Engine::Utf16ToUtf8(boardState.words[0]),
                                            "\" is to large to fit in the tileContainer using a size of ", tileSize));
    }
    Engine::GameObject* row = CreateNewTileRow();
    for (std::size_t i = 0; i < boardState.words.size(); ++i) {
        const std::u16string& word = boardState.words[i];
        // A word space goes only between two words on the same row. A word that opens a row gets
        // none, which would push the row off centre.
        if (i > 0 && rows[i] != rows[i - 1]) {
            row = CreateNewTileRow();
        } else if (i > 0) {
            AddWordSpace(row);
        }
        std::vector<GridTile> slots;
        slots.reserve(word.size());
        for (char16_t letter : word) {
            Engine::GameObject* slot = tilePool->GetObject();
            // The word then has fewer slots than letters. Code that walks a word therefore goes by
            // the size of its slot vector, not by the length of the string.
            if (slot == nullptr) break;
            slot->transform()->SetParent(row->transform(), false);
            // A slot from the pool may have been used before; whatever scale it carried, it starts
            // at 1 in its new row.
            slot->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
            slot->SetActive(true);
            // A reused slot still has the layout element from its earlier use, so one is added
            // only the first time.
            if (slot->GetComponent<Engine::LayoutElement>() == nullptr) AddTileLayoutElement(slot);
            slots.push_back({Engine::Ref<Engine::GameObject>(slot), nullptr, false, letter});
        }
        allGridTiles[word] = std::move(slots);
        currentWords.push_back(word);
    }
    // `foundWords` may be shorter than `words`; words past its end count as not found. This loop
    // has to run before the hint loop: `DisplayLetter` ignores a slot that is already displayed,
    // so a hint letter inside a found word keeps the normal tile look.
    for (std::size_t i = 0; i < boardState.words.size() && i < boardState.foundWords.size(); ++i) {
        if (!boardState.foundWords[i]) continue;
        foundWords.push_back(boardState.words[i]);
        for (GridTile& slot : allGridTiles[boardState.words[i]]) DisplayLetter(slot, false);
    }
    // Each entry is a word index and a letter index, both counted from 0. They are checked before
    // use, and an entry that is out of range is logged and skipped while the others are still
    // shown.
    for (const auto& [w, l] : boardState.hintLettersShown) {
        std::vector<GridTile>* slots = w >= 0 && static_cast<std::size_t>(w) < currentWords.size()
                                           ? &allGridTiles[currentWords[static_cast<std::size_t>(w)]]
                                           : nullptr;
        if (slots == nullptr || l < 0 || static_cast<std::size_t>(l) >= slots->size()) {
            Engine::Log::Warning(Engine::Concat("[WordGrid] The hint letter [", w, ", ", l, "] of \"",
                                                boardState.wordBoardId, "\" is not on the board; it is not shown."));
            continue;
        }
        DisplayLetter((*slots)[static_cast<std::size_t>(l)], true);
    }
    // Last, because the labels are worked out from the `displayed` flags set above.
    UpdateReaderLabels();
}

void WordGrid::DisplayLetter(GridTile& gridTile, bool hint) {
    // Makes repeated calls harmless: a slot that already shows a letter takes no second tile from
    // the pool.
    if (gridTile.displayed) return;
    GameManager* manager = gameManager.Get();
    ObjectPool* pool = manager != nullptr ? manager->LetterTilePool() : nullptr;
    Engine::GameObject* object = pool != nullptr ? pool->GetObject() : nullptr;
    LetterTile* tile = object != nullptr ? object->GetComponent<LetterTile>() : nullptr;
    Engine::GameObject* slot = gridTile.gridTileObject.Get();
    // Leaves before the slot is touched, so it stays visible, empty and not displayed.
    if (tile == nullptr || slot == nullptr) {
        Engine::Log::Error("[WordGrid] No letter tile could be taken from the letter tile pool.");
        return;
    }
    if (Engine::Text* text = tile->LetterText()) text->SetText(Engine::Utf16ToUtf8(gridTile.letter));
    tile->SetLetter(gridTile.letter);
    tile->SetHintLook(hint);
    object->SetActive(true);
    gridTile.letterTileObject = object;
    gridTile.displayed = true;

    // A holder takes over the slot's place in the row. It has the same preferred size and goes in
    // at the slot's sibling index, so the letter keeps its position in the word once the slot is
    // switched off. `FoundWordAt` and `MoveSlot` rely on the holder being the tile's direct
    // parent.
    Engine::GameObject* holder = Engine::GameObject::CreateUI("letter_tile_container");
    AddTileLayoutElement(holder);
    // Clear, but it takes the taps its switched-off slot took (a found word's meaning).
    holder->AddComponent<Engine::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    holder->transform()->SetParent(slot->transform()->Parent(), false);
    holder->transform()->SetSiblingIndex(slot->transform()->GetSiblingIndex());
    slot->SetActive(false);

    Engine::RectTransform* rect = object->GetRectTransform();
    const float width = WidthOf(rect);
    // Scales the tile to the slot by its width, the same factor on both axes: a tile 100 wide with
    // a `tileSize` of 60 gets 0.6.
    const float s = width > 0.0f ? tileSize / width : 1.0f;
    object->transform()->SetLocalScale({s, s, 1.0f});
    object->transform()->SetParent(holder->transform(), false);
    if (rect != nullptr) rect->SetAnchoredPosition({0.0f, 0.0f});
}

// The word counts as found as soon as this is called, not when its letters land: the `displayed`
// flags, the found list and the reader labels are all updated while the tiles are still flying. A
// hint asked for during the flight therefore skips these slots, and a tap on them already opens
// the meaning card.
void WordGrid::FoundWord(const std::u16string& word, const std::vector<LetterTile*>& letterTiles,
                         Tween::OnTweenFinished onTweenFinished) {
    auto entry = allGridTiles.find(word);
    if (entry == allGridTiles.end()) {
        Engine::Log::Error(Engine::Concat("[WordGrid] There is no word \"", Engine::Utf16ToUtf8(word),
                                          "\" on the WordGrid. Hiding the GameTiles."));
        // With no slots to fly to, the traced tiles are switched off rather than left where they
        // are.
        for (LetterTile* tile : letterTiles) tile->gameObject()->SetActive(false);
        return;
    }
    std::vector<GridTile>& slots = entry->second;
    foundWords.push_back(word);
    // A traced word always has the word's length; anything longer has no slot to fly to.
    const std::size_t count = std::min(letterTiles.size(), slots.size());
    // One pop sound for the word, with its first letter; each letter then swells as it lands.
    Tween::OnTweenFinished landed = [onTweenFinished = std::move(onTweenFinished)](Engine::GameObject* object) {
        if (auto* audio = ::WordGame::Scripts::UI::AudioController::Instance()) audio->PlayPopSfx();
        if (onTweenFinished) onTweenFinished(object);
    };
    // The gap shrinks once a word has more than six letters. Five letters would allow 350 / 4 =
    // 87.5 ms, so the cap of 70 holds; seven get 350 / 6, about 58 ms. The seventh leaves at 350
    // ms and lands at 750. A single letter has no gap, which also avoids dividing by zero.
    const float stagger = count > 1 ? std::min(kLetterStagger, kStaggerSpan / static_cast<float>(count - 1)) : 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        slots[i].displayed = true;
        // A slot with a hint tile is switched off, so the flight aims at that tile, which sits
        // where the layout now puts the letter.
        Engine::GameObject* target =
            slots[i].letterTileObject ? slots[i].letterTileObject.Get() : slots[i].gridTileObject.Get();
        if (target == nullptr) continue;
        // `landed` is moved from only in the first round; later letters get an empty callback, so
        // the sound and the caller's function run once per word.
        TransitionAnimateOver(letterTiles[i]->gameObject()->GetRectTransform(), target->GetRectTransform(),
                              stagger * static_cast<float>(i),
                              i == 0 ? std::move(landed) : Tween::OnTweenFinished{});
    }
    UpdateReaderLabels();
}

void WordGrid::FlyFoundWord(const LevelFlow::TracedWord& traced, std::function<void()> landed) {
    // The wrapper drops the object argument that the tween passes. It calls `landed` without
    // checking it, so the caller has to pass a function that is set.
    FoundWord(traced.word, traced.tiles,
              [landed = std::move(landed)](Engine::GameObject*) { landed(); });
}

void WordGrid::TransitionAnimateOver(Engine::RectTransform* letterTileRectT, Engine::RectTransform* wordTileRectT,
                                     float delay, Tween::OnTweenFinished onTweenFinished) {
    if (letterTileRectT == nullptr || wordTileRectT == nullptr) return;
    // The cell has to be read before the tile is moved to the animation container, since after
    // that its parent is the container. `FollowSlot` needs the cell to keep the start of the path
    // right when the board moves.
    Engine::Transform* cell = letterTileRectT->Parent();
    flights.push_back({Engine::Ref<Engine::GameObject>(letterTileRectT->gameObject()),
                       Engine::Ref<Engine::GameObject>(cell != nullptr ? cell->gameObject() : nullptr),
                       Engine::Ref<Engine::GameObject>(wordTileRectT->gameObject())});
    letterTileRectT->SetParent(animationContainer.Get(), true);
    // Read after the change of parent, so that the start scale is relative to the animation
    // container, the space in which the tweens then run.
    const Engine::Vector2 size = letterTileRectT->Size();
    const Engine::Vector3 scale = letterTileRectT->LocalScale();
    const Engine::Vector3 from = letterTileRectT->Position();
    const Engine::Vector3 to = wordTileRectT->Position();
    Engine::GameObject* tile = letterTileRectT->gameObject();
    auto fly = [tile, delay](TweenType type, float start, float end) {
        return Tween::Create(tile, {.type = type, .style = TweenStyle::EaseOut, .from = start, .to = end,
                                    .duration = kFlyDuration, .delay = delay, .loop = LoopType::None});
    };
    // One tween per axis. These end values are only where the slot is now; `FollowSlot` corrects
    // them each frame if layout moves it. A tile without a size keeps its scale.
    fly(TweenType::ScaleX, scale.x, size.x > 0.0f ? tileSize / size.x : scale.x);
    fly(TweenType::ScaleY, scale.y, size.y > 0.0f ? tileSize / size.y : scale.y);
    fly(TweenType::PositionX, from.x, to.x);
    Tween* last = fly(TweenType::PositionY, from.y, to.y);
    // All four tweens share one delay and duration, so the finish of this one stands for the
    // arrival of the tile.
    if (last != nullptr) last->SetFinishCallback(std::move(onTweenFinished));
}

// Gives one letter per call and then moves the start on to the following word, so that repeated
// hints spread over the words instead of completing one first. With no words the loop does not
// run, which also keeps the modulo from dividing by zero. If nothing is hidden, both result
// indices become -1 and `nextHintIndex` stays as it was.
bool WordGrid::DisplayNextHint(int& nextHintIndex, int& wordIndex, int& letterIndex) {
    const int count = static_cast<int>(currentWords.size());
    for (int k = 0; k < count; ++k) {
        // A saved index may be anything; keep the modulo non-negative.
        const int w = (((nextHintIndex + k) % count) + count) % count;
        std::vector<GridTile>& slots = allGridTiles[currentWords[static_cast<std::size_t>(w)]];
        for (std::size_t j = 0; j < slots.size(); ++j) {
            if (slots[j].displayed) continue;
            DisplayLetter(slots[j], true);
            UpdateReaderLabels();
            // Spoken positions count from 1, while the indices handed back count from 0.
            Engine::Announcer::Say(Engine::Concat("Hint: letter ", j + 1, " of word ", w + 1, " is ",
                                                  Engine::Utf16ToUtf8(slots[j].letter)));
            nextHintIndex = (w + 1) % count;
            wordIndex = w;
            letterIndex = static_cast<int>(j);
            return true;
        }
    }
    wordIndex = -1;
    letterIndex = -1;
    return false;
}

// Climbs from the object through its parents until it meets a slot, a placed tile or a tile's
// holder, so a tap on something inside a slot counts too. A null object matches nothing. The
// result points at a key of `allGridTiles` and is valid only until `Reset` clears the map.
const std::u16string* WordGrid::FoundWordAt(const Engine::GameObject* object) const {
    for (const std::u16string& word : foundWords) {
        auto entry = allGridTiles.find(word);
        if (entry == allGridTiles.end()) continue;
        for (const GridTile& slot : entry->second) {
            for (const Engine::Transform* t = object != nullptr ? object->transform() : nullptr; t != nullptr;
                 t = t->Parent()) {
                // A word found before the board was laid out shows its letters as tiles in holders
                // in place of its slots, which are then switched off.
                const Engine::GameObject* tile = slot.letterTileObject.Get();
                if (t->gameObject() == slot.gridTileObject.Get() ||
                    (tile != nullptr && (t->gameObject() == tile || t->gameObject() == tile->Parent())))
                    return &entry->first;
            }
        }
    }
    return nullptr;
}

void WordGrid::OnPointerClick(const Engine::PointerEventData& eventData) {
    MeaningCard* card = meaningCard.Get();
    const std::u16string* word = FoundWordAt(eventData.pointerCurrentRaycast.Get());
    if (card != nullptr && word != nullptr) card->ShowFor(Engine::Utf16ToUtf8(*word));
}

// Order matters: slots and placed tiles are moved under the grid's own transform first, because
// they sit inside the rows that are destroyed next. Only holders and word spaces go down with the
// rows.
void WordGrid::Reset() {
    foundWords.clear();
    for (auto& [word, slots] : allGridTiles) {
        for (GridTile& slot : slots) {
            if (Engine::GameObject* object = slot.gridTileObject.Get()) {
                // Slots are used again, maybe not first in a word.
                if (auto* label = object->GetComponent<Engine::AccessibleLabel>()) label->SetRole(Engine::AccessibleLabel::Role::Default);
                object->SetActive(false);
                object->transform()->SetParent(transform(), true);
            }
            if (Engine::GameObject* tile = slot.letterTileObject.Get()) {
                tile->SetActive(false);
                tile->transform()->SetParent(transform(), true);
            }
        }
    }
    for (const Engine::Ref<Engine::GameObject>& row : rowObjects) {
        if (Engine::GameObject* object = row.Get()) {
            object->SetActive(false);
            Engine::Destroy(object);
        }
    }
    rowObjects.clear();
    allGridTiles.clear();
    currentWords.clear();
    // Flown tiles are not touched here; the grid merely stops placing them.
    flights.clear();
}

void WordGrid::Relayout() {
    if (!tileContainer || rowObjects.empty()) return;
    // The too-wide result is not asked for, so the warning from `Setup` is not repeated with every
    // resize.
    const std::vector<int> rows = PackRows(currentWords, WidthOf(tileContainer.Get()), tileSize, spaceBetweenLetters,
                                           spaceBetweenWords);
    // The old rows are set aside before the first new one is made, since `CreateNewTileRow`
    // appends to `rowObjects` and the two sets must not mix.
    std::vector<Engine::Ref<Engine::GameObject>> oldRows = std::move(rowObjects);
    rowObjects.clear();
    Engine::GameObject* row = CreateNewTileRow();
    for (std::size_t i = 0; i < currentWords.size(); ++i) {
        if (i > 0 && rows[i] != rows[i - 1]) {
            row = CreateNewTileRow();
        } else if (i > 0) {
            AddWordSpace(row);
        }
        // Slots are moved in word and letter order, which gives the new rows their reading order.
        for (GridTile& slot : allGridTiles[currentWords[i]]) MoveSlot(slot, row);
    }
    // What is left in the old rows is their word spaces.
    for (const Engine::Ref<Engine::GameObject>& old : oldRows) {
        if (Engine::GameObject* object = old.Get()) {
            object->SetActive(false);
            Engine::Destroy(object);
        }
    }
}

// A displayed slot may have two objects in the row, the switched-off slot and the holder with its
// tile, and both have to move or one would be destroyed with the old row. Sizes are set again
// because `tileSize` may have changed since they were made.
void WordGrid::MoveSlot(GridTile& slot, Engine::GameObject* row) const {
    auto resize = [this](Engine::GameObject* object) {
        if (auto* element = object->GetComponent<Engine::LayoutElement>()) {
            element->SetPreferredWidth(tileSize);
            element->SetPreferredHeight(tileSize);
        }
    };
    if (Engine::GameObject* object = slot.gridTileObject.Get()) {
        object->transform()->SetParent(row->transform(), false);
        resize(object);
    }
    Engine::GameObject* tile = slot.letterTileObject.Get();
    Engine::Transform* holder = tile != nullptr ? tile->transform()->Parent() : nullptr;
    // No placed tile: the slot is empty or was filled by a flown tile, which `FollowSlots`
    // positions.
    if (holder == nullptr) return;
    holder->SetParent(row->transform(), false);
    resize(holder->gameObject());
    const float width = WidthOf(tile->GetRectTransform());
    const float s = width > 0.0f ? tileSize / width : 1.0f;
    tile->transform()->SetLocalScale({s, s, 1.0f});
}

void WordGrid::FollowSlots() {
    // A tile the letter board took back (a new board) is no longer the grid's to place.
    std::erase_if(flights, [this](const Flight& f) {
        const Engine::GameObject* tile = f.tile.Get();
        return tile == nullptr || !tile->ActiveSelf() || tile->transform()->Parent() != animationContainer.Get();
    });
    // `FollowSlot` uses the tile without a null check, so it may only run after the clean-up
    // above. Landed flights stay in the list, which is what keeps their tiles on the slots after
    // later layout changes.
    for (Flight& flight : flights) FollowSlot(flight);
}

void WordGrid::FollowSlot(Flight& flight) const {
    Engine::GameObject* tile = flight.tile.Get();
    const Engine::GameObject* target = flight.target.Get();
    Engine::RectTransform* rect = tile->GetRectTransform();
    if (target == nullptr || rect == nullptr) return;
    const Engine::Vector3 to = target->transform()->Position();
    const Engine::Vector2 size = rect->Size();
    // For a tile 100 wide, a cell of 120 and a `tileSize` of 40, the scale runs from 1.2 at the
    // cell to 0.4 at the slot.
    const float scaleTo = size.x > 0.0f ? tileSize / size.x : rect->LocalScale().x;
    const Engine::GameObject* from = flight.from.Get();
    if (from != nullptr && from->ActiveInHierarchy()) {
        // In flight (or waiting its turn on the cell): from the cell, wherever it is now, to the slot,
        // wherever that is now.
        const Engine::Vector3 start = from->transform()->Position();
        const Engine::RectTransform* cellRect = from->GetRectTransform();
        const float scaleFrom = cellRect != nullptr && size.x > 0.0f ? cellRect->Size().x / size.x : scaleTo;
        // All four are retargeted, whichever of them are still running.
        const bool movingX = Retarget(tile, TweenType::PositionX, start.x, to.x);
        const bool movingY = Retarget(tile, TweenType::PositionY, start.y, to.y);
        const bool scalingX = Retarget(tile, TweenType::ScaleX, scaleFrom, scaleTo);
        const bool scalingY = Retarget(tile, TweenType::ScaleY, scaleFrom, scaleTo);
        // While even one tween is alive the tile is not placed directly, which would work against
        // the tween. It also means that `PopScale` is first called after the last tween has ended,
        // so the landing time it records is right.
        if (movingX || movingY || scalingX || scalingY) return;
    }
    const Engine::Vector3 at = rect->Position();
    // Depth is kept; only x and y follow the slot.
    if (!Near(at.x, to.x) || !Near(at.y, to.y)) rect->SetPosition({to.x, to.y, at.z});
    // Exactly, not nearly: the last step of a pop is within the position's tolerance of the size.
    const float popped = scaleTo * PopScale(flight);
    const Engine::Vector3 scale = rect->LocalScale();
    if (scale.x != popped || scale.y != popped) rect->SetLocalScale({popped, popped, scale.z});
}

// Rises and falls back along half a sine, so the tile ends exactly at its size. Reduced motion has no
// pop: a swelling tile is movement too.
float WordGrid::PopScale(Flight& flight) {
    // Kept as a double: a float can no longer tell single milliseconds apart above about 16.8
    // million, less than five hours' worth.
    const double now = static_cast<double>(Engine::Clock::Get().WallMilliseconds());
    // The first call after landing stamps the time. With reduced motion the stamp is set 180 ms
    // back, so the pop counts as over at once and the result is 1.
    if (flight.landedAt < 0.0) flight.landedAt = Tween::ReducedMotion() ? now - kPopDuration : now;
    const double elapsed = now - flight.landedAt;
    if (elapsed >= kPopDuration) return 1.0f;
    // Asked for only while the pop runs; a settled tile requests no frames. Halfway, at 90 ms, the
    // sine is 1 and the factor peaks at 1.2; at 45 ms it is about 1.14.
    Engine::FrameRequest::Animate();
    return 1.0f + kPopSwell * static_cast<float>(std::sin(std::numbers::pi * elapsed / kPopDuration));
}

// Rebuilds all names from the current flags, so it has to be called after any change to what is
// displayed.
void WordGrid::UpdateReaderLabels() {
    Engine::AccessibleLabel* list = &Engine::AccessibleLabel::On(*gameObject());
    list->SetRole(Engine::AccessibleLabel::Role::List);
    list->SetName("Words");
    const std::size_t count = currentWords.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::vector<GridTile>& slots = allGridTiles[currentWords[i]];
        Engine::GameObject* first = slots.empty() ? nullptr : slots[0].gridTileObject.Get();
        // A word without slots has nothing to carry a label. Skipping it also keeps the comparison
        // of 0 shown with 0 slots below from reading as found.
        if (first == nullptr) continue;
        std::string shown;
        std::size_t shownCount = 0;
        for (const GridTile& slot : slots) {
            if (!slot.displayed) continue;
            ++shownCount;
            Engine::AppendUtf8(shown, slot.letter);
        }
        // Goes by letters shown, not by the found list, so a word whose last letter came from a
        // hint is also read as found. With two of four letters of word 2 shown, the name is "word
        // 2 of 5, 4 letters, not found, 2 letters shown: " and those two letters, without their
        // positions.
        const bool found = shownCount == slots.size();
        std::string name = Engine::Concat("word ", i + 1, " of ", count, ", ", slots.size(),
                                          slots.size() == 1 ? " letter, " : " letters, ");
        if (found) {
            name += "found: " + Engine::Utf16ToUtf8(currentWords[i]);
        } else if (shownCount > 0) {
            name += Engine::Concat("not found, ", shownCount, shownCount == 1 ? " letter shown: " : " letters shown: ", shown);
        } else {
            name += "not found";
        }
        Engine::AccessibleLabel* label = &Engine::AccessibleLabel::On(*first);
        label->SetRole(Engine::AccessibleLabel::Role::ListItem);
        label->SetName(std::move(name));
    }
}

}  // namespace Tollgrove::WordGame
