/*
 * Builds a portrait column with a title, word grid, selection band and letter board, and then
 * sizes it to the canvas. Build creates the objects with provisional sizes and returns pointers to
 * them; FitTo uses those pointers, so it comes second, once the canvas has its size. FitTo first
 * picks the largest slot size it tries at which the words fit, then gives the board square what
 * height is left, and last places grid, band and badge around the two results.
 */
#include "tools/board-preview/PreviewScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/TextAnchor.h"

namespace Tollgrove::WordGame {

namespace {
// The lengths below are canvas units at this reference resolution, not screen pixels.
constexpr Engine::Vector2 kReference{1080.0f, 1920.0f};
constexpr float kColumnWidth = 1080.0f;
constexpr float kMargin = 40.0f;
constexpr float kTopBar = 170.0f;
constexpr float kBand = 110.0f;
constexpr float kBottom = 60.0f;
constexpr float kGap = 20.0f;
constexpr float kMaxBoard = 1000.0f;
constexpr float kMaxSlot = 90.0f;
// Tried sizes run from 90 down to 30 in steps of 2, so 31 at most.
constexpr float kMinSlot = 30.0f;
constexpr float kGridShare = 0.3f;  // of the screen height, at most

const Engine::Color kBackgroundTop = Engine::Color::Hex(0x1F2A44);
const Engine::Color kBackgroundBottom = Engine::Color::Hex(0x2E4170);
const Engine::Color kTitle = Engine::Color::Hex(0xFFF4DC);
const Engine::Color kSecondary = Engine::Color::Hex(0xC9D3EA);
const Engine::Color kPrimary = Engine::Color::Hex(0x2EC4B6);
const Engine::Color kPrimaryLabel = Engine::Color::Hex(0x0B1F2A);

// Both anchors are one point, so the size delta is the size itself. With anchor and pivot on the
// same edge, the position is the distance from that edge: y = -20 at the top lies 20 below it, y =
// 60 at the bottom lies 60 above it.
Engine::RectTransform* Place(Engine::GameObject* object, Engine::Vector2 anchor, Engine::Vector2 pivot,
                             Engine::Vector2 position, Engine::Vector2 size) {
    Engine::RectTransform* rect = object->GetRectTransform();
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot(pivot);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return rect;
}

// The label gets no rectangle here; its caller, or FitTo in the case of the selection, has to give
// it one.
Engine::Text* MakeLabel(const char* name, Engine::Transform* parent, float fontSize, Engine::Color color) {
    auto* text = Engine::GameObject::CreateUI(name, parent)->AddComponent<Engine::Text>();
    text->SetFontSize(fontSize);
    text->SetColor(color);
    text->SetAlignment(Engine::TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);
    return text;
}

// A tall thin picture running from the top colour to the bottom one, stretched over the screen.
std::shared_ptr<Engine::Sprite> Gradient() {
    constexpr int kRows = 256;
    std::vector<std::uint8_t> rgba;
    rgba.reserve(kRows * 4);
    for (int row = 0; row < kRows; ++row) {
        // Dividing by 255 rather than 256 makes the last row exactly the bottom colour: row 0
        // gives 0, row 255 gives 1.
        const Engine::Color c =
            Engine::Color::Lerp(kBackgroundTop, kBackgroundBottom, static_cast<float>(row) / (kRows - 1));
        for (float channel : {c.r, c.g, c.b, 1.0f})
            rgba.push_back(static_cast<std::uint8_t>(std::lround(channel * 255.0f)));
    }
    return std::make_shared<Engine::Sprite>(1, kRows, std::move(rgba));
}

// `rows` holds a row index for each word, and the last one is taken as the highest. Indices 0, 0,
// 1 with slot 90 and gap 10 make two rows, 2 * 90 + 10 = 190. An empty list counts as one row.
float GridHeight(const std::vector<int>& rows, float slot, float rowGap) {
    const float count = rows.empty() ? 1.0f : static_cast<float>(rows.back() + 1);
    return count * slot + (count - 1.0f) * rowGap;
}

// A word of n letters has n - 1 gaps. With slot 90 and gap 8, ten letters need 972 and fit a width
// of 1000; eleven need 1070 and do not.
bool AnyWordTooWide(const std::vector<std::u16string>& words, float width, float slot, float letterGap) {
    for (const std::u16string& word : words) {
        const float letters = static_cast<float>(word.size());
        if (slot * letters + letterGap * (letters - 1.0f) > width) return true;
    }
    return false;
}
}  // namespace

PreviewScreen PreviewScreen::Build(const PlayFieldBuilder::Look& look) {
    PreviewScreen screen;
    Engine::GameObject* root = Engine::GameObject::CreateUI("Canvas");
    root->SetActive(false);
    screen.canvas = root->AddComponent<Engine::Canvas>();
    auto* scaler = root->AddComponent<Engine::CanvasScaler>();
    scaler->SetReferenceResolution(kReference);
    scaler->SetMatchWidthOrHeight(0.5f);
    auto* background =
        PlayFieldBuilder::MakeStretched("Background", root->transform())->gameObject()->AddComponent<Engine::Image>();
    background->SetSprite(Gradient());
    background->SetRaycastTarget(false);

    Engine::GameObject* templates = Engine::GameObject::CreateUI("Templates", root->transform());
    templates->SetActive(false);
    Engine::GameObject* tileTemplate = PlayFieldBuilder::MakeLetterTileTemplate(templates->transform(), look);
    screen.manager = Engine::GameObject::Create("GameManager", root->transform())->AddComponent<GameManager>();
    screen.manager->letterTileTemplate = tileTemplate;

    Engine::GameObject* column = Engine::GameObject::CreateUI("Game", root->transform());
    screen.column = column->GetRectTransform();
    // Centred and as high as the canvas but of fixed width, so a wide window keeps the portrait
    // layout.
    screen.column->SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
    screen.column->SetSizeDelta({kColumnWidth, 0.0f});
    Engine::Transform* game = column->transform();

    screen.title = MakeLabel("Title", game, 56.0f, kTitle);
    Place(screen.title->gameObject(), {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -20.0f}, {kColumnWidth - 2 * kMargin, 80.0f});
    screen.progress = MakeLabel("Progress", game, 32.0f, kSecondary);
    Place(screen.progress->gameObject(), {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -105.0f},
          {kColumnWidth - 2 * kMargin, 50.0f});

    // The height of 300 only holds until FitTo knows how many rows there are.
    Engine::RectTransform* gridArea = Place(Engine::GameObject::CreateUI("WordGrid", game), {0.5f, 1.0f}, {0.5f, 1.0f},
                                            {0.0f, -(kTopBar + kGap)}, {kMaxBoard, 300.0f});
    screen.selection = MakeLabel("Selection", game, 72.0f, kTitle);
    Engine::RectTransform* boardArea = Place(Engine::GameObject::CreateUI("Board", game), {0.5f, 0.0f}, {0.5f, 0.0f},
                                             {0.0f, kBottom}, {kMaxBoard, kMaxBoard});
    screen.board = PlayFieldBuilder::MakeLetterBoard(boardArea, screen.canvas, templates->transform(), look);

    auto* badge = Engine::GameObject::CreateUI("Complete", game)->AddComponent<Engine::Image>();
    badge->SetSprite(Engine::SpriteFactory::RoundedRect(40.0f));
    badge->SetType(Engine::Image::Type::Sliced);
    badge->SetColor(kPrimary);
    Engine::Text* badgeLabel = MakeLabel("Label", badge->transform(), 52.0f, kPrimaryLabel);
    badgeLabel->SetText("BOARD COMPLETE");
    badgeLabel->rectTransform()->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    badgeLabel->rectTransform()->SetSizeDelta({0.0f, 0.0f});
    screen.complete = badge->gameObject();
    screen.complete->SetActive(false);

    // Besides its own area the grid gets a layer over the whole column, which spans both the board
    // and the slots.
    Engine::RectTransform* animation = PlayFieldBuilder::MakeStretched("Animation", game);
    screen.grid = PlayFieldBuilder::MakeWordGrid(gridArea, animation, templates->transform(), look);
    root->SetActive(true);
    return screen;
}

// Needs the canvas's real size and a finished Build. Call it again after either the canvas size or
// the words change, as nothing here watches them.
void PreviewScreen::FitTo(int boardSize, const std::vector<std::u16string>& words) {
    (void)boardSize;
    const Engine::Vector2 screenSize = canvas->gameObject()->GetRectTransform()->Size();
    const float width = std::min(kColumnWidth, screenSize.x);
    column->SetSizeDelta({width, 0.0f});
    const float gridWidth = std::min(kMaxBoard, width - 2 * kMargin);

    // Slots shrink until every word fits a row and the rows take at most their share of the height.
    float slot = kMaxSlot;
    std::vector<int> rows;
    for (;; slot -= 2.0f) {
        grid->tileSize = slot;
        // The gaps shrink with the slot: slot 60 gives 5 between letters (5.4 rounded) and 27
        // between words.
        grid->spaceBetweenLetters = std::round(slot * 0.09f);
        grid->spaceBetweenWords = std::round(slot * 0.45f);
        rows = WordGrid::PackRows(words, gridWidth, slot, grid->spaceBetweenLetters, grid->spaceBetweenWords);
        const bool fits = !AnyWordTooWide(words, gridWidth, slot, grid->spaceBetweenLetters) &&
                          GridHeight(rows, slot, grid->spaceBetweenRows) <= screenSize.y * kGridShare;
        // The smallest slot is kept even if the words still do not fit, so the loop always ends.
        // The grid's fields then hold the values of the last try, the same ones that `rows` was
        // packed with.
        if (fits || slot - 2.0f < kMinSlot) break;
    }
    const float gridHeight = GridHeight(rows, slot, grid->spaceBetweenRows);
    // The height taken by everything but the board. With a grid of 190 it is 570, so a canvas 1080
    // wide and 1920 high leaves 1350 and the board gets its full 1000; at height 1400 it gets 830.
    // The floor of 200 wins even when less is left.
    const float below = kTopBar + kGap + gridHeight + kGap + kBand + kBottom;
    const float side = std::max(200.0f, std::min({kMaxBoard, width - 2 * kMargin, screenSize.y - below}));
    board->gameObject()->GetRectTransform()->SetSizeDelta({side, side});
    // The word grid sits in the middle of the room left between the top bar and the selection band.
    const float room = screenSize.y - kTopBar - (kBottom + side + kBand);
    // Continuing with height 1920, board 1000 and grid 190, the room is 580, so the grid starts at
    // 170 + 195 = 365. In a tight room it keeps at least the gap below the top bar.
    const float top = kTopBar + std::max(kGap, (room - gridHeight) * 0.5f);
    Place(grid->gameObject(), {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -top}, {gridWidth, gridHeight});
    Place(selection->gameObject(), {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, kBottom + side}, {gridWidth, kBand});
    // The badge shares the selection's band, which starts at the board's top edge, and leaves 10
    // free above and below.
    Place(complete, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, kBottom + side + 10.0f}, {720.0f, kBand - 20.0f});
}

}  // namespace Tollgrove::WordGame
