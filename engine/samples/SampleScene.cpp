/*
 * Builds the sample screen in code: a canvas with a gradient background and a fixed-size column
 * that holds the title, the letter board, a row of controls, a scrolling list and a status line.
 * Build creates the canvas inactive, has the helpers add their parts under the column and
 * activates the whole at the end. The parts are placed by their distance from the column's upper
 * edge, so the offsets in Build must follow the sizes used in BuildGrid and BuildList. The event
 * handlers hold Refs to the texts they change and check them on each call.
 */
#include "engine/samples/SampleScene.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/samples/SampleBackKeyLabel.h"
#include "engine/samples/SampleColumnFit.h"
#include "engine/samples/SampleLetterGrid.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"

// Object paths, for scripts:
//   Canvas/Column/Title, Canvas/Column/Grid/Tile[0..15] (each with a Letter),
//   Canvas/Column/Selection (the letters of the last drag),
//   Canvas/Column/Controls/Button (Label), Canvas/Column/Controls/ClickCount ("CLICKS: n"),
//   Canvas/Column/Controls/Toggle (Box/Check, Label "SOUND ON" / "SOUND OFF"),
//   Canvas/Column/List/Viewport/Content/Item[0..29] (Label "ITEM n"),
//   Canvas/Column/Status ("TAPPED ITEM n", or "BACK KEY" when the back key is released).

namespace Engine {

namespace {

// Both the column's size and the canvas scaler's reference resolution, so the distances and sizes
// below are in these units.
constexpr Vector2 kReference{1080.0f, 1920.0f};
constexpr float kTile = 180.0f;
constexpr float kTileSpacing = 16.0f;

const Color kBackgroundTop = Color::Hex(0x1F2A44);
const Color kBackgroundBottom = Color::Hex(0x2E4170);
const Color kTileColor = Color::Hex(0xFFF4DC);
const Color kTileLetter = Color::Hex(0x22252B);
const Color kSelectedTile = Color::Hex(0xFFB703);
const Color kSelectedLetter = Color::Hex(0x1F2A44);
const Color kPrimary = Color::Hex(0x2EC4B6);
const Color kPrimaryLabel = Color::Hex(0x0B1F2A);
const Color kSecondaryText = Color::Hex(0xC9D3EA);
const Color kSlot = Color::Hex(0xFFFFFF, 0.16f);

GameObject* Ui(const char* name, GameObject* parent) { return GameObject::CreateUI(name, parent->transform()); }

// Ties the object to all four edges of its parent. The size delta is then the difference from the
// parent's size, so callers make the child smaller with a negative one.
RectTransform* Stretch(GameObject* object) {
    RectTransform* rect = object->GetRectTransform();
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->SetSizeDelta({0.0f, 0.0f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    return rect;
}

// Centred horizontally in the column, `top` reference pixels below its upper edge.
void PlaceTop(GameObject* object, float top, Vector2 size) {
    RectTransform* rect = object->GetRectTransform();
    rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    // With the pivot on the upper edge, the position below places that edge and does not depend on
    // the height.
    rect->SetPivot({0.5f, 1.0f});
    // The y axis points up, so a distance downwards is negative.
    rect->SetAnchoredPosition({0.0f, -top});
    rect->SetSizeDelta(size);
}

Text* AddText(GameObject* object, std::string text, float size, Color color) {
    Text* label = object->AddComponent<Text>();
    label->SetText(std::move(text));
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetAlignment(TextAnchor::MiddleCenter);
    // Lets the pointer through to the button or tile the text lies on.
    label->SetRaycastTarget(false);
    return label;
}

Text* AddLabel(GameObject* parent, std::string text, float size, Color color) {
    GameObject* label = Ui("Label", parent);
    Stretch(label);
    return AddText(label, std::move(text), size, color);
}

Image* AddImage(GameObject* object, Color color, std::shared_ptr<Sprite> sprite = nullptr) {
    Image* image = object->AddComponent<Image>();
    image->SetColor(color);
    // Slicing keeps the rounded corners at their own size while the middle stretches. A sprite
    // that should stretch as a whole is set by the caller afterwards, as the check mark and the
    // gradient are.
    if (sprite) {
        image->SetSprite(std::move(sprite));
        image->SetType(Image::Type::Sliced);
    }
    return image;
}

void SetPreferred(GameObject* object, Vector2 size) {
    auto* element = object->AddComponent<LayoutElement>();
    element->SetPreferredWidth(size.x);
    element->SetPreferredHeight(size.y);
}

// A background from the top colour to the bottom one, as a tall thin sprite stretched over the canvas.
std::shared_ptr<Sprite> GradientSprite() {
    constexpr int kHeight = 256;
    std::vector<std::uint8_t> rgba;
    rgba.reserve(kHeight * 4);
    for (int y = 0; y < kHeight; ++y) {
        // Divides by 255, not 256, so that the last row gets exactly the bottom colour: y = 255
        // gives 1.
        Color c = Color::Lerp(kBackgroundTop, kBackgroundBottom, static_cast<float>(y) / (kHeight - 1));
        // Adding 0.5 rounds to the nearest value instead of down: a channel of 0.5 gives 127.5 +
        // 0.5 = 128. The alpha is fixed at full.
        for (float channel : {c.r, c.g, c.b, 1.0f}) rgba.push_back(static_cast<std::uint8_t>(channel * 255.0f + 0.5f));
    }
    // One pixel of width is enough, since the colour changes only from row to row.
    return std::make_shared<Sprite>(1, kHeight, std::move(rgba));
}

void BuildHeader(GameObject* column) {
    GameObject* title = Ui("Title", column);
    PlaceTop(title, 60.0f, {1000.0f, 100.0f});
    AddText(title, "TOLLGROVE WORDS", 72.0f, kTileColor);
    GameObject* subtitle = Ui("Subtitle", column);
    PlaceTop(subtitle, 165.0f, {1000.0f, 50.0f});
    AddText(subtitle, "ENGINE SAMPLE: DRAG ACROSS THE TILES", 32.0f, kSecondaryText);
}

void BuildGrid(GameObject* column, const std::shared_ptr<Sprite>& rounded) {
    // There is one gap fewer than columns: 4 columns need 180 * 4 + 16 * 3 = 768. The side also
    // serves as the height, so the letters should fill as many rows as there are columns.
    const float side = kTile * SampleScene::kColumns + kTileSpacing * (SampleScene::kColumns - 1);
    GameObject* grid = Ui("Grid", column);
    PlaceTop(grid, 240.0f, {side, side});
    auto* layout = grid->AddComponent<GridLayoutGroup>();
    layout->SetCellSize({kTile, kTile});
    layout->SetSpacing({kTileSpacing, kTileSpacing});
    layout->SetConstraintCount(SampleScene::kColumns);
    auto* board = grid->AddComponent<SampleLetterGrid>();
    // Has to equal the constraint count above, because the board works out rows and columns from
    // the tile's index alone.
    board->SetColumns(SampleScene::kColumns);
    // Comes before the loop, since AddTile paints each tile with these colours.
    board->SetColors(kTileColor, kTileLetter, kSelectedTile, kSelectedLetter);
    // The order of the letters gives both the cell and the board's index, so the two must be added
    // together in this loop.
    for (const char* letter = SampleScene::kLetters; *letter != '\0'; ++letter) {
        GameObject* tile = Ui("Tile", grid);
        Image* background = AddImage(tile, kTileColor, rounded);
        GameObject* glyph = Ui("Letter", tile);
        Stretch(glyph);
        Text* text = AddText(glyph, std::string(1, *letter), kTile * 0.6f, kTileLetter);
        board->AddTile(background, text);
    }
    GameObject* selection = Ui("Selection", column);
    // Starts 20 below the board's lower edge; 240 is the board's own top.
    PlaceTop(selection, 240.0f + side + 20.0f, {1000.0f, 90.0f});
    board->SetLabel(AddText(selection, "", 52.0f, kTileColor));
}

void BuildButton(GameObject* row, const std::shared_ptr<Sprite>& rounded) {
    GameObject* buttonObject = Ui("Button", row);
    SetPreferred(buttonObject, {280.0f, 130.0f});
    AddImage(buttonObject, kPrimary, rounded);
    auto* button = buttonObject->AddComponent<Button>();
    AddLabel(buttonObject, "CLICK", 52.0f, kPrimaryLabel);

    GameObject* countObject = Ui("ClickCount", row);
    SetPreferred(countObject, {240.0f, 130.0f});
    Ref<Text> count = AddText(countObject, "CLICKS: 0", 40.0f, kSecondaryText);
    // Kept behind a shared pointer because a lambda's captured copy is const, and so that copies
    // of the handler count on the same number.
    auto clicks = std::make_shared<int>(0);
    button->onClick.Add([count, clicks] {
        // Raised before it is printed, so the first click shows 1.
        if (Text* text = count.Get()) text->SetText("CLICKS: " + std::to_string(++*clicks));
    });
}

void BuildToggle(GameObject* row, const std::shared_ptr<Sprite>& rounded) {
    GameObject* toggleObject = Ui("Toggle", row);
    SetPreferred(toggleObject, {400.0f, 130.0f});
    AddImage(toggleObject, kSlot, rounded);
    auto* toggle = toggleObject->AddComponent<Toggle>();
    GameObject* box = Ui("Box", toggleObject);
    RectTransform* boxRect = box->GetRectTransform();
    boxRect->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    boxRect->SetPivot({0.0f, 0.5f});
    boxRect->SetAnchoredPosition({20.0f, 0.0f});
    boxRect->SetSizeDelta({90.0f, 90.0f});
    // The box and its mark let the pointer through, so that a press on them reaches the toggle's
    // own image.
    AddImage(box, kTileColor, rounded)->SetRaycastTarget(false);
    GameObject* check = Ui("Check", box);
    // 16 less than the box on both axes: 90 - 16 = 74, the number passed to CheckMark below.
    Stretch(check)->SetSizeDelta({-16.0f, -16.0f});
    // Added without a sprite, so that the image is not set to sliced and the mark keeps its shape.
    Image* mark = AddImage(check, kSelectedTile);
    mark->SetSprite(SpriteFactory::CheckMark(74.0f));
    mark->SetRaycastTarget(false);
    toggle->SetCheckGraphic(mark);
    GameObject* labelObject = Ui("Label", toggleObject);
    RectTransform* labelRect = Stretch(labelObject);
    labelRect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // Keeps clear of the box, which ends at 20 + 90 = 110. In a toggle 400 wide the label is 270
    // wide and, with a centred pivot, moved 55 to the right, so it runs from 120 to 390.
    labelRect->SetSizeDelta({-130.0f, 0.0f});
    labelRect->SetAnchoredPosition({55.0f, 0.0f});
    Ref<Text> label = AddText(labelObject, "SOUND ON", 40.0f, kTileColor);
    // Matches the label's first text, so no notification is needed.
    toggle->SetIsOnWithoutNotify(true);
    toggle->onValueChanged.Add([label](bool on) {
        if (Text* text = label.Get()) text->SetText(on ? "SOUND ON" : "SOUND OFF");
    });
}

void BuildControls(GameObject* column, const std::shared_ptr<Sprite>& rounded, float top) {
    GameObject* row = Ui("Controls", column);
    // The children just fit this width: 280 + 240 + 400 and two gaps of 30 make 980.
    PlaceTop(row, top, {1000.0f, 130.0f});
    auto* layout = row->AddComponent<HorizontalLayoutGroup>();
    layout->SetSpacing(30.0f);
    layout->SetChildAlignment(TextAnchor::MiddleCenter);
    BuildButton(row, rounded);
    BuildToggle(row, rounded);
}

void BuildList(GameObject* column, const std::shared_ptr<Sprite>& rounded, float top, Ref<Text> status) {
    GameObject* list = Ui("List", column);
    PlaceTop(list, top, {960.0f, 460.0f});
    AddImage(list, Color::Hex(0x000000, 0.18f), rounded);
    auto* scroll = list->AddComponent<ScrollRect>();
    GameObject* viewport = Ui("Viewport", list);
    // Leaves a margin inside the panel; the mask below cuts the items off at this smaller area,
    // not at the panel's edge.
    Stretch(viewport)->SetSizeDelta({-24.0f, -24.0f});
    viewport->AddComponent<RectMask>();
    GameObject* content = Ui("Content", viewport);
    RectTransform* contentRect = content->GetRectTransform();
    // Spans the viewport's width and hangs from its upper edge. The pivot at the top makes the
    // content grow downwards when its height is set.
    contentRect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    contentRect->SetPivot({0.5f, 1.0f});
    contentRect->SetAnchoredPosition({0.0f, 0.0f});
    contentRect->SetSizeDelta({0.0f, 0.0f});
    auto* layout = content->AddComponent<VerticalLayoutGroup>();
    layout->SetSpacing(12.0f);
    layout->SetChildForceExpandWidth(true);
    // Replaces the height of 0 with what the items need. With 30 items, 30 * 100 and 29 gaps of 12
    // add up to 3348, against a viewport 460 - 24 = 436 high, hence the scrolling.
    content->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    scroll->SetViewport(viewport->GetRectTransform());
    scroll->SetContent(contentRect);
    // Labels count from 1 while the object paths count from 0, so Item[0] shows "ITEM 1".
    for (int i = 1; i <= SampleScene::kListItems; ++i) {
        GameObject* item = Ui("Item", content);
        // Only the height is a real request; the width comes from the layout's forced expansion.
        SetPreferred(item, {-1.0f, 100.0f});
        AddImage(item, kSlot, rounded);
        std::string name = "ITEM " + std::to_string(i);
        AddLabel(item, name, 40.0f, kTileColor);
        // Captures copies, since name ends with this pass of the loop and the handler runs long
        // after.
        item->AddComponent<Button>()->onClick.Add([status, name] {
            if (Text* text = status.Get()) text->SetText("TAPPED " + name);
        });
    }
}

}  // namespace

GameObject* SampleScene::Build() {
    GameObject* canvasObject = GameObject::CreateUI("Canvas");
    canvasObject->SetActive(false);  // configured first, awoken once complete
    canvasObject->AddComponent<Canvas>();
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->SetReferenceResolution(kReference);
    scaler->SetMatchWidthOrHeight(0.5f);

    GameObject* background = Ui("Background", canvasObject);
    Stretch(background);
    // The gradient is set after AddImage, which would make it sliced, so that it stretches evenly
    // over the canvas.
    AddImage(background, Color{}, nullptr)->SetSprite(GradientSprite());
    background->GetComponent<Image>()->SetRaycastTarget(false);

    GameObject* column = Ui("Column", canvasObject);
    column->GetRectTransform()->SetSizeDelta(kReference);
    column->AddComponent<SampleColumnFit>()->SetColumnSize(kReference);

    // One sprite shared by the tiles, the controls and the list; each image brings its own colour.
    std::shared_ptr<Sprite> rounded = SpriteFactory::RoundedRect(32.0f);
    BuildHeader(column);
    BuildGrid(column, rounded);
    // Repeats the grid's top and side from BuildGrid. With 4 columns this is 240 + 768 + 130 =
    // 1138, which is 20 below the selection line that ends at 240 + 768 + 20 + 90 = 1118.
    const float below = 240.0f + kTile * kColumns + kTileSpacing * (kColumns - 1) + 130.0f;
    BuildControls(column, rounded, below);
    // Created before the list, though it sits below it, because the item handlers need its text.
    GameObject* statusObject = Ui("Status", column);
    // With below at 1138, the list runs from 1298 to 1758 and the status from 1778 to 1848, inside
    // the column's 1920.
    PlaceTop(statusObject, below + 160.0f + 480.0f, {1000.0f, 70.0f});
    Text* status = AddText(statusObject, "TAP AN ITEM", 40.0f, kSecondaryText);
    // Has to be on the same object as the text, since it looks for the Text on its own object.
    statusObject->AddComponent<SampleBackKeyLabel>();
    BuildList(column, rounded, below + 160.0f, status);

    canvasObject->SetActive(true);
    return canvasObject;
}

}  // namespace Engine
