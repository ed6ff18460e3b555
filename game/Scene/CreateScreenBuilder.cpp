/*
 * Lays out a form for making a board above a list of the player's boards, and hands the widgets to
 * the `UIScreenCreate` component that runs them. `Build` places everything for an upright screen
 * first, then `PlaceTurned` looks the same objects up by name and registers a second placement for
 * each. The object names are therefore shared between the two steps, and the turned step has to
 * come last. The button and the Enter key in both fields lead to the same click handler.
 */
#include "game/Scene/CreateScreenBuilder.h"

#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask.h"
#include "game/Scene/ListScreenBuilder.h"
#include "game/Scene/TurnedLayout.h"
#include "game/Scene/Widgets.h"
#include "game/UI/UIScreenController.h"

namespace Tollgrove::WordGame {

namespace {
using W = Widgets;
constexpr float kWidth = 880.0f;
constexpr float kTurnedColumnWidth = 700.0f;
// The player's boards take more of the right half than their caption (which would reach the words'
// caption in a 960 x 540 window): a row holds a name beside its progress.
constexpr float kTurnedListWidth = 740.0f;
// Used for both the row's own size and its preferred height in the layout, so the two stay equal.
constexpr float kRowHeight = 130.0f;
constexpr float kListTop = 1080.0f;
// A pasted link is the page's address and a code of up to 95 characters.
constexpr std::size_t kWordsLimit = 400;

// `top` is a positive distance down from the screen's top edge; it is negated because y grows
// upwards. `Field` uses the same convention.
Engine::Text* Caption(const char* name, Engine::GameObject* screen, const char* text, float top) {
    Engine::Text* caption = W::Label(name, screen, text, W::kSmall, W::kSecondaryText, Engine::TextAnchor::MiddleLeft);
    W::Place(caption->gameObject(), {0.5f, 1.0f}, {0.0f, -top}, {kWidth, 50.0f});
    return caption;
}
}  // namespace

UIScreenCreate* CreateScreenBuilder::Build(Engine::GameObject* canvas, Engine::Transform* templates,
                                           WordBoardCreator* creator) {
    Engine::Button* back = nullptr;
    Engine::Text* title = nullptr;
    Engine::GameObject* object =
        ListScreenBuilder::Screen(canvas, std::string(UIScreenController::CreateScreenId), "CREATE", back, title);
    auto* create = object->AddComponent<UIScreenCreate>();
    create->id = std::string(UIScreenController::CreateScreenId);
    W::Title(create, {title});
    create->creator = creator;
    // The cast makes the target's type match the class named in the method pointer, since the
    // handler belongs to the base screen.
    W::Bind(back, static_cast<UIScreen*>(create), &UIScreen::OnBackClicked);

    Caption("WordsCaption", object, "YOUR WORDS (2 TO 8), OR A BOARD CODE", 200.0f);
    create->wordsInput = Field("WordsInput", object, "cat dog bird", 260.0f, 130.0f, kWordsLimit);
    Caption("TitleCaption", object, "TITLE (OPTIONAL)", 430.0f);
    create->titleInput = Field("TitleInput", object, "For Anna", 490.0f, 110.0f, BoardCode::kMaxTitle);

    Engine::Button* make =
        W::MakeButton("MakeButton", object, W::kPrimary, UIScreenCreate::kMakeLabel, W::kButton, W::kPrimaryLabel);
    W::Place(make->gameObject(), {0.5f, 1.0f}, {0.0f, -650.0f}, {kWidth, 150.0f});
    W::Bind(make, create, &UIScreenCreate::OnMakeClicked);
    create->makeButton = make;
    // The caption is found by the child name "Label", which `MakeButton` gives it; the result is
    // used without a check, so that name has to hold.
    create->makeButtonText = make->gameObject()->FindChild("Label")->GetComponent<Engine::Text>();
    Engine::Text* message = W::Label("CreateMessage", object, "", W::kBody, W::kAmber, Engine::TextAnchor::UpperCenter);
    message->SetWrap(true);
    W::Place(message->gameObject(), {0.5f, 1.0f}, {0.0f, -830.0f}, {kWidth, 140.0f});
    create->createMessage = message;
    // Enter in either field makes the board.
    for (Engine::InputField* field : {create->wordsInput.Get(), create->titleInput.Get()}) {
        // Each handler keeps a `Ref` and not the raw pointer, so a submit that arrives after the
        // screen is destroyed does nothing.
        Engine::Ref<UIScreenCreate> ref(create);
        field->onSubmit += [ref] {
            if (UIScreenCreate* screen = ref.Get()) screen->OnMakeClicked();
        };
    }
    BuildMyBoards(object, templates, create);
    // Has to follow `BuildMyBoards`, which creates "MyBoardsCaption" and "MyBoards", two of the
    // objects looked up here.
    PlaceTurned(object);
    return create;
}

Engine::InputField* CreateScreenBuilder::Field(const char* name, Engine::GameObject* screen, const char* hint,
                                               float top, float height, std::size_t limit) {
    Engine::GameObject* object = W::Ui(name, screen);
    W::Place(object, {0.5f, 1.0f}, {0.0f, -top}, {kWidth, height});
    W::AddCard(object, W::kCard, 24.0f);
    // Text up to the character limit can be far wider than the field, and the mask cuts it at the
    // field's edges.
    object->AddComponent<Engine::RectMask>();
    auto* field = object->AddComponent<Engine::InputField>();
    Engine::Text* text = W::Label("Text", object, "", W::kBody, W::kCream, Engine::TextAnchor::MiddleLeft);
    // Stretched to the field and 60 narrower, the text keeps 30 free on each side: 820 in a field
    // 880 wide. The placeholder below takes the same inset.
    W::Stretch(text->gameObject(), 0.0f)->SetSizeDelta({-60.0f, 0.0f});
    field->SetTextComponent(text);
    Engine::Text* placeholder = W::Label("Placeholder", object, hint, W::kBody, W::kLocked, Engine::TextAnchor::MiddleLeft);
    placeholder->rectTransform()->SetSizeDelta({-60.0f, 0.0f});
    field->SetPlaceholder(placeholder);
    field->SetCharacterLimit(limit);
    return field;
}

// Turned: the fields and MAKE THE BOARD on the left half, the player's boards on the right.
void CreateScreenBuilder::PlaceTurned(Engine::GameObject* screen) {
    using Placement = TurnedLayout::Placement;
    // Expects the `TurnedLayout` to be on the screen object already; it is fetched here, not
    // added.
    auto* turned = screen->GetComponent<TurnedLayout>();
    // `side` is a fraction of the screen's width, 0.25 for the middle of the left half and 0.75
    // for the right; `top` is measured down from the top edge.
    struct Piece {
        const char* name;
        float side, top, height;
    };
    // The message under MAKE THE BOARD gets two lines ("\"SUPERCALIFRAGILISTIC...\" is longer than 16
    // letters"): in 90 its second line ran off the canvas' foot.
    const Piece pieces[] = {{"WordsCaption", 0.25f, 170.0f, 50.0f},    {"WordsInput", 0.25f, 222.0f, 120.0f},
                            {"TitleCaption", 0.25f, 350.0f, 50.0f},    {"TitleInput", 0.25f, 402.0f, 100.0f},
                            {"MakeButton", 0.25f, 515.0f, 120.0f},     {"CreateMessage", 0.25f, 645.0f, 130.0f},
                            {"MyBoardsCaption", 0.75f, 170.0f, 50.0f}};
    for (const Piece& piece : pieces) {
        // The names must match those given in `Build` and `BuildMyBoards`, because the found child
        // is used without a check. Renaming a widget means changing the table too.
        turned->Add(screen->FindChild(piece.name)->GetRectTransform(), Placement::HalfTop(piece.side, piece.top, {kTurnedColumnWidth, piece.height}));
    }
    // Lowering the bottom anchor to 0 makes the list as tall as the canvas minus 255. Its top
    // hangs 225 below the upper edge, so 30 stay free at the foot: on a canvas 1080 high the list
    // is 825 tall and ends at 1050.
    Placement list = Placement::At({0.75f, 1.0f}, {0.5f, 1.0f}, {0.0f, -225.0f}, {kTurnedListWidth + 40.0f, -255.0f});
    list.anchorMin = {0.75f, 0.0f};
    turned->Add(screen->FindChild("MyBoards")->GetRectTransform(), list);
}

void CreateScreenBuilder::BuildMyBoards(Engine::GameObject* screen, Engine::Transform* templates,
                                        UIScreenCreate* create) {
    create->myBoardsCaption = Caption("MyBoardsCaption", screen, "MY BOARDS", kListTop - 70.0f)->gameObject();
    Engine::Transform* content = ListScreenBuilder::List(screen, kListTop, kWidth, 20.0f);
    // `List` returns the innermost content object, which the rows go into. The list's outer object
    // is two levels up, and it gets the name by which `PlaceTurned` moves the whole list.
    content->Parent()->Parent()->gameObject()->SetName("MyBoards");
    create->myBoardsContainer = content;

    Engine::Button* row = W::MakeButton("MyBoardItem", templates->gameObject(), W::kCard, "", 0.0f, W::kCream);
    row->gameObject()->GetRectTransform()->SetSizeDelta({kWidth, kRowHeight});
    row->gameObject()->AddComponent<Engine::LayoutElement>()->SetPreferredHeight(kRowHeight);
    Engine::Text* name = W::Label("BoardName", row->gameObject(), "", W::kBody, W::kCream, Engine::TextAnchor::MiddleLeft);
    // The name has the row's width but the progress's: rows are narrower turned, and a name drawn past
    // its room ran under "0/4 WORDS" (`UIScreenCreate` draws a long one smaller).
    constexpr float kProgressWidth = 220.0f;
    Engine::RectTransform* nameRect = W::Place(name->gameObject(), {0.0f, 0.5f}, {40.0f, 0.0f}, {0.0f, 80.0f});
    nameRect->SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
    // With the anchors at both ends of the row, the negative width is what the name gives up: 40
    // on the left, a gap of 20, 220 for the progress and 40 on the right, 320 in all. A row 880
    // wide leaves 560 for the name, one 740 wide leaves 420.
    nameRect->SetSizeDelta({-(40.0f + 20.0f + kProgressWidth + 40.0f), 80.0f});
    Engine::Text* progress =
        W::Label("BoardProgress", row->gameObject(), "", W::kSmall, W::kSecondaryText, Engine::TextAnchor::MiddleRight);
    W::Place(progress->gameObject(), {1.0f, 0.5f}, {-40.0f, 0.0f}, {kProgressWidth, 80.0f});
    create->myBoardTemplate = row->gameObject();
}

}  // namespace Tollgrove::WordGame
