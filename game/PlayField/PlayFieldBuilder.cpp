/*
 * Builds the objects of the play field in code: the letter tile template, the letter board with
 * its line templates, and the word grid with its slot template. Each public maker creates its
 * child objects, adds the component that runs them and fills that component's fields from the
 * given Look, so sizes and colours come from one place. The makers only wire things up; setting
 * the board's game manager and calling Initialize and Setup are left to the caller.
 */
#include "game/PlayField/PlayFieldBuilder.h"

#include "engine/core/Backend.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "game/PlayField/LetterBoard.h"
#include "game/PlayField/LetterTile.h"
#include "game/PlayField/WordGrid.h"

namespace Tollgrove::WordGame {

namespace {
// Anchors count y upwards, so 1 is the top edge.
constexpr Engine::Vector2 kTopLeft{0.0f, 1.0f};
constexpr Engine::Vector2 kCentre{0.5f, 0.5f};

// The size is written as a size delta, which equals the real size only while both anchors
// coincide. A sliced sprite keeps its corners undistorted when the image is resized, which rounded
// tiles and slots need.
Engine::Image* MakeImage(const char* name, Engine::Transform* parent, Engine::Vector2 size, Engine::Color color,
                         std::shared_ptr<Engine::Sprite> sprite, bool sliced) {
    Engine::GameObject* object = Engine::GameObject::CreateUI(name, parent);
    Engine::RectTransform* rect = object->GetRectTransform();
    rect->SetSizeDelta(size);
    auto* image = object->AddComponent<Engine::Image>();
    image->SetColor(color);
    image->SetSprite(std::move(sprite));
    image->SetType(sliced ? Engine::Image::Type::Sliced : Engine::Image::Type::Simple);
    return image;
}

// Line images copy the cells' anchored positions, so they are anchored like the cells.
Engine::Image* MakeLineTemplate(const char* name, Engine::Transform* parent, Engine::Vector2 size, Engine::Color color,
                                std::shared_ptr<Engine::Sprite> sprite) {
    Engine::Image* image = MakeImage(name, parent, size, color, std::move(sprite), false);
    image->SetRaycastTarget(false);
    // With both anchors on one point the size delta is the image's full size, whatever the
    // container measures. The centred pivot makes the anchored position the middle of the image.
    image->rectTransform()->SetAnchors(kTopLeft, kTopLeft);
    image->rectTransform()->SetPivot(kCentre);
    return image;
}
// A font's proportions as fractions of its size.
struct FontShape {
    // These defaults stand in when the font cannot be measured.
    float capHeight = 0.73f;
    float ascent = 0.93f;
    float lineHeight = 1.16f;
};

// Measures a capital at a large size, so that rounding to whole pixels costs little: one pixel is
// 0.005 of the probe size. The results are fractions and hold for any font size the caller then
// picks.
FontShape MeasureFontShape() {
    constexpr int kProbeSize = 200;
    Engine::Backend* backend = Engine::Backend::Current();
    if (backend == nullptr) return {};
    const Engine::TextMetrics m = backend->MeasureText("H", kProbeSize);
    // The capital height becomes a divisor in MakeLetterTileTemplate, so a zero must not get
    // through.
    if (m.capHeight <= 0 || m.height <= 0) return {};
    const float size = static_cast<float>(kProbeSize);
    return {static_cast<float>(m.capHeight) / size, static_cast<float>(m.ascent) / size,
            static_cast<float>(m.height) / size};
}
}  // namespace

// Anchors on opposite corners with a zero size delta make the child exactly as large as its
// parent, and it follows every later resize. Tile marks, letters and the board's containers rely
// on this when tiles change size.
Engine::RectTransform* PlayFieldBuilder::MakeStretched(const char* name, Engine::Transform* parent) {
    Engine::RectTransform* rect = Engine::GameObject::CreateUI(name, parent)->GetRectTransform();
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->SetSizeDelta({0.0f, 0.0f});
    return rect;
}

Engine::GameObject* PlayFieldBuilder::MakeLetterTileTemplate(Engine::Transform* parent, const Look& look) {
    // One sprite serves both the normal and the selected state, so a selection shows through the
    // colours and the outline mark rather than the tile's shape.
    auto sprite = Engine::SpriteFactory::RoundedRect(look.tileCornerRadius);
    Engine::Image* background =
        MakeImage("LetterTile", parent, {look.letterTileSide, look.letterTileSide}, look.tile, sprite, true);
    // The board's own rectangle takes the pointer; a tile flying over the board must not catch it.
    background->SetRaycastTarget(false);
    Engine::GameObject* object = background->gameObject();
    Engine::RectTransform* markRect = MakeStretched("SelectedMark", object->transform());
    auto* mark = markRect->gameObject()->AddComponent<Engine::Image>();
    mark->SetSprite(Engine::SpriteFactory::RoundedFrame(look.tileCornerRadius, look.selectedOutlineThickness));
    mark->SetType(Engine::Image::Type::Sliced);
    mark->SetColor(look.selectedOutline);
    mark->SetRaycastTarget(false);
    // Hidden until LetterTile::SetSelected switches it on, which matches the unselected state a
    // new tile starts in.
    markRect->gameObject()->SetActive(false);
    Engine::RectTransform* letterRect = MakeStretched("Letter", object->transform());
    auto* text = letterRect->gameObject()->AddComponent<Engine::Text>();
    // Glyphs differ from font to font in how much of the font size they fill: the capital height is
    // what the eye reads as the letter's size, so it sets the font size.
    const FontShape shape = MeasureFontShape();
    // For a side of 100, a fraction of 0.5 and the default capital height of 0.73, the font size
    // is 50 / 0.73 = 68.5, which gives a capital 50 high.
    const float fontSize = look.letterTileSide * look.letterCapHeightFraction / shape.capHeight;
    text->SetFontSize(fontSize);
    text->SetAlignment(Engine::TextAnchor::MiddleCenter);
    // The line box is centred in the tile; move it so that the capital is.
    const float capAboveCentre = shape.lineHeight / 2.0f - shape.ascent + shape.capHeight / 2.0f;
    // The capital's middle lies ascent minus half the capital height below the top of the line
    // box. With the default shape it sits 0.58 - 0.93 + 0.365 = 0.015 of the font size above the
    // box's centre, so at size 68.5 the letter moves down by about 1. A negative value moves it
    // up.
    letterRect->SetAnchoredPosition({0.0f, -capAboveCentre * fontSize});
    text->SetColor(look.letter);
    text->SetRaycastTarget(false);

    auto* tile = object->AddComponent<LetterTile>();
    tile->backgroundImage = background;
    tile->letterText = text;
    // The normal colours repeat what the background and text were given above, so deselecting a
    // tile brings back the look it was built with.
    tile->backgroundNormalColor = look.tile;
    tile->backgroundSelectedColor = look.selectedTile;
    tile->letterNormalColor = look.letter;
    tile->letterSelectedColor = look.selectedLetter;
    tile->normalSprite = sprite;
    tile->selectedSprite = sprite;
    tile->selectedMark = markRect->gameObject();
    tile->hintBackgroundColor = look.slot;
    tile->hintLetterColor = look.hintLetter;
    tile->answerColor = look.answer;
    return object;
}

LetterBoard* PlayFieldBuilder::MakeLetterBoard(Engine::RectTransform* area, Engine::Canvas* canvas,
                                               Engine::Transform* templates, const Look& look) {
    Engine::GameObject* boardObject = area->gameObject();
    // The whole board rectangle catches the pointer, also between the tiles.
    auto* target = boardObject->AddComponent<Engine::Image>();
    // Fully transparent: the image is there to be hit by the pointer, not to be seen.
    target->SetColor({0.0f, 0.0f, 0.0f, 0.0f});

    // Line and grid containers both stretch over the same area, so a cell's anchored position
    // means the same point in either one. Give one of them an offset or margin and the line no
    // longer runs through the tiles.
    Engine::RectTransform* lineContainer = MakeStretched("Line", area);
    Engine::RectTransform* tiles = MakeStretched("Grid", area);
    auto* grid = tiles->gameObject()->AddComponent<Engine::GridLayoutGroup>();
    grid->SetChildAlignment(Engine::TextAnchor::MiddleCenter);

    // Segment and end share one thickness, so the end is as wide as the line it closes.
    const float t = look.lineThickness;
    Engine::Image* segment =
        MakeLineTemplate("LineSegment", templates, {t, t}, look.line, Engine::SpriteFactory::LineSegment(t));
    Engine::Image* end =
        MakeLineTemplate("LineEnd", templates, {t, t}, look.line, Engine::SpriteFactory::Circle(t, 2.0f));

    // The component sits on the area's own object, next to the image that catches the pointer,
    // because the board handles the events of its own rectangle.
    auto* board = boardObject->AddComponent<LetterBoard>();
    board->uiCanvas = canvas;
    board->letterTileContainer = grid;
    board->tileTouchOffset = look.tileTouchOffset;
    board->tileSpacing = look.tileSpacing;
    board->enableLine = true;
    board->lineSegmentTemplate = segment;
    board->lineEndTemplate = end;
    board->lineContainer = lineContainer;
    return board;
}

WordGrid* PlayFieldBuilder::MakeWordGrid(Engine::RectTransform* area, Engine::RectTransform* animationContainer,
                                         Engine::Transform* templates, const Look& look) {
    // Spans the area's width and hangs from its top edge. The height starts at zero, and with the
    // pivot at the top any height given later extends downwards.
    Engine::RectTransform* rows = Engine::GameObject::CreateUI("Words", area)->GetRectTransform();
    rows->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rows->SetPivot({0.5f, 1.0f});
    rows->SetAnchoredPosition({0.0f, 0.0f});
    rows->SetSizeDelta({0.0f, 0.0f});

    Engine::Image* slot = MakeImage("Slot", templates, {look.slotSize, look.slotSize}, look.slot,
                                    Engine::SpriteFactory::RoundedRect(look.slotCornerRadius), true);
    // A tap on a found word's slots asks the word grid for its meaning.
    slot->SetRaycastTarget(true);

    auto* grid = area->gameObject()->AddComponent<WordGrid>();
    grid->tileTemplate = slot->gameObject();
    grid->tileContainer = rows;
    grid->animationContainer = animationContainer;
    // The same value sized the slot template above; the two have to stay equal for the grid's
    // spacing to fit its slots.
    grid->tileSize = look.slotSize;
    grid->spaceBetweenLetters = look.spaceBetweenLetters;
    grid->spaceBetweenWords = look.spaceBetweenWords;
    grid->spaceBetweenRows = look.spaceBetweenRows;
    return grid;
}

}  // namespace Tollgrove::WordGame
