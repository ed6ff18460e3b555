#include "game/Scene/OnboardingBuilder.h"

#include "engine/ui/SpriteFactory.h"
#include "game/Scene/TurnedLayout.h"
#include "game/Scene/Widgets.h"
#include "game/UI/UIScreenController.h"

namespace Tollgrove::WordGame {

namespace {
using W = Widgets;
constexpr float kTile = 190.0f;
constexpr float kTileGap = 16.0f;
constexpr float kSlot = 90.0f;
const Engine::Color kSlotColour{1.0f, 1.0f, 1.0f, 0.16f};
}  // namespace

UIScreenOnboarding* OnboardingBuilder::Build(Engine::GameObject* canvas) {
    Engine::GameObject* object = W::Ui(std::string(UIScreenController::OnboardingScreenId), canvas);
    W::Stretch(object);
    // Taps anywhere on the screen reach it, between the pages' pieces too.
    W::AddImage(object, {0.0f, 0.0f, 0.0f, 0.0f});
    auto* onboarding = object->AddComponent<UIScreenOnboarding>();
    onboarding->id = std::string(UIScreenController::OnboardingScreenId);
    UIScreen* first = Page("Page1", object,
                           "Drag across neighbouring letters to spell a hidden word, or tap them one by one and "
                           "tap the last one again.");
    BoardPage(first->gameObject());
    UIScreen* second = Page("Page2", object, "Each word you find flies into its row of the word grid.");
    GridPage(second->gameObject());
    UIScreen* third = Page("Page3", object, "Stuck? A hint shows one letter.\nNo hints? A video earns one.");
    HintPage(third->gameObject());
    onboarding->instructions = {first, second, third};
    // The first page shows with the screen itself, without a slide of its own.
    onboarding->titleTexts = first->titleTexts;
    auto* turned = object->AddComponent<TurnedLayout>();
    for (UIScreen* page : {first, second, third}) PlaceTurned(page->gameObject(), turned);
    return onboarding;
}

UIScreen* OnboardingBuilder::Page(const std::string& name, Engine::GameObject* screen, const std::string& text) {
    Engine::GameObject* page = W::Ui(name, screen);
    W::Stretch(page);
    // Opaque, so that a page slid in covers the one before it.
    W::AddImage(page, {1.0f, 1.0f, 1.0f, 1.0f}, W::Gradient());
    Engine::Text* title = W::Label("Title", page, "HOW TO PLAY", W::kTitle, W::kCream);
    W::Centre(title->gameObject(), {0.0f, 780.0f}, {960.0f, 110.0f});
    Engine::Text* body = W::Label("Text", page, text, W::kButton, W::kCream, Engine::TextAnchor::UpperCenter);
    body->SetWrap(true);
    W::Centre(body->gameObject(), {0.0f, 545.0f}, {1000.0f, 270.0f});
    Engine::Text* tap = W::Label("TapText", page, "Tap to continue", W::kBody, W::kSecondaryText);
    W::Centre(tap->gameObject(), {0.0f, -800.0f}, {900.0f, 70.0f});
    auto* screenComponent = page->AddComponent<UIScreen>();
    screenComponent->id = name;
    W::Title(screenComponent, {title, body});
    return screenComponent;
}

// Turned: the title, the line and "Tap to continue" on the left half, the picture on the right (the board
// smaller, so that it and its word above it stay on the canvas).
void OnboardingBuilder::PlaceTurned(Engine::GameObject* page, TurnedLayout* turned) {
    using Placement = TurnedLayout::Placement;
    // The left column's middle, a little right of the half's: the picture leaves room up to its edge.
    constexpr float kTurnedShift = 58.0f;
    for (int i = 0; i < page->transform()->ChildCount(); ++i) {
        auto* rect = page->transform()->GetChild(i)->gameObject()->GetRectTransform();
        const std::string& name = rect->gameObject()->Name();
        if (name == "Title") {
            turned->Add(rect, Placement::Half(0.25f, {kTurnedShift, 250.0f}, {720.0f, 110.0f}));
        } else if (name == "Text") {
            // As wide as the room left of the picture (at 720, page 1's line took six lines, past its box),
            // and its letters a little smaller, so that page 3's first sentence keeps its last word.
            constexpr float kTurnedTextScale = 0.9f;
            Placement line =
                Placement::Half(0.25f, {kTurnedShift, 10.0f}, {880.0f / kTurnedTextScale, 360.0f / kTurnedTextScale});
            line.scale = kTurnedTextScale;
            turned->Add(rect, line);
        } else if (name == "TapText") {
            turned->Add(rect, Placement::Half(0.25f, {kTurnedShift, -300.0f}, {720.0f, 70.0f}));
        } else {
            Placement picture = Placement::Of(*rect);
            picture.anchorMin.x = picture.anchorMax.x = 0.75f;
            if (name == "Board") {
                picture.position.y = -40.0f;
                picture.scale = 0.8f;
            } else if (name == "SelectedWord") {
                picture.position.y = 270.0f;
            }
            turned->Add(rect, picture);
        }
    }
}

void OnboardingBuilder::Tile(Engine::GameObject* parent, char letter, Engine::Vector2 centre, float side,
                             bool selected) {
    Engine::GameObject* tile = W::Ui(std::string("Tile") + letter, parent);
    W::Centre(tile, centre, {side, side});
    W::AddCard(tile, selected ? W::kAmber : W::kCream, side * 0.14f)->SetRaycastTarget(false);
    W::Label("Letter", tile, std::string(1, letter), side * 0.6f, selected ? W::kBackgroundTop : W::kInk);
}

void OnboardingBuilder::BoardPage(Engine::GameObject* page) {
    Engine::GameObject* board = W::Ui("Board", page);
    W::Centre(board, {0.0f, -60.0f}, {3 * kTile + 2 * kTileGap, 3 * kTile + 2 * kTileGap});
    const float step = kTile + kTileGap;
    // The traced word's line runs beneath its tiles, as on the real board.
    Engine::Image* line = W::Picture("Line", board, Engine::SpriteFactory::LineSegment(100.0f), W::kAmber);
    line->SetColor({W::kAmber.r, W::kAmber.g, W::kAmber.b, 0.85f});
    W::Centre(line->gameObject(), {0.0f, step}, {2.0f * step, 100.0f});
    const char* letters = "CATOWLDOG";
    for (int i = 0; i < 9; ++i) {
        const float x = static_cast<float>(i % 3 - 1) * step;
        const float y = static_cast<float>(1 - i / 3) * step;
        Tile(board, letters[i], {x, y}, kTile, i < 3);
    }
    Engine::Text* selected = W::Label("SelectedWord", page, "CAT", W::kTitle, W::kCream);
    W::Centre(selected->gameObject(), {0.0f, 345.0f}, {600.0f, 100.0f});
}

void OnboardingBuilder::WordRow(Engine::GameObject* page, const std::string& word, const std::string& shown,
                                float y) {
    Engine::GameObject* row = W::Ui("Row" + word, page);
    const float gap = 8.0f;
    const float width = static_cast<float>(word.size()) * (kSlot + gap) - gap;
    W::Centre(row, {0.0f, y}, {width, kSlot});
    for (std::size_t i = 0; i < word.size(); ++i) {
        const float x = -width / 2.0f + kSlot / 2.0f + static_cast<float>(i) * (kSlot + gap);
        if (shown[i] == '#') {
            Tile(row, word[i], {x, 0.0f}, kSlot, false);
            continue;
        }
        Engine::GameObject* slot = W::Ui("Slot", row);
        W::Centre(slot, {x, 0.0f}, {kSlot, kSlot});
        W::AddCard(slot, kSlotColour, 14.0f)->SetRaycastTarget(false);
        // A hint letter stands on its see-through slot, as in the game, not on a tile.
        if (shown[i] == '+')
            W::Label("Letter", slot, std::string(1, word[i]), W::kButton, Look::PlayField().hintLetter);
    }
}

void OnboardingBuilder::GridPage(Engine::GameObject* page) {
    WordRow(page, "CAT", "###", 200.0f);
    WordRow(page, "OWL", "...", 80.0f);
    WordRow(page, "DOG", "...", -40.0f);
    Engine::Text* found = W::Label("Found", page, "CAT is found; OWL and DOG are left.", W::kBody, W::kSecondaryText);
    W::Centre(found->gameObject(), {0.0f, -200.0f}, {900.0f, 70.0f});
}

void OnboardingBuilder::HintPage(Engine::GameObject* page) {
    Engine::GameObject* hint = W::Ui("HintButton", page);
    W::Centre(hint, {0.0f, 220.0f}, {300.0f, 120.0f});
    W::AddCard(hint, W::kHint)->SetRaycastTarget(false);
    W::Label("Label", hint, "HINT (3)", W::kButton, W::kPrimaryLabel);
    WordRow(page, "OWL", "+..", 20.0f);
    Engine::Text* note = W::Label("Note", page, "The hint filled in the O of OWL.", W::kBody, W::kSecondaryText);
    W::Centre(note->gameObject(), {0.0f, -120.0f}, {900.0f, 70.0f});
}

}  // namespace Tollgrove::WordGame
