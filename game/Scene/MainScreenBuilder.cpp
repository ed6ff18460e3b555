/*
 * Constructs the main screen's object tree under one stretched root, first with its upright
 * positions. The helpers create named objects, store those that change later in fields of the
 * screen component or of a smaller component, and bind taps to handlers. Once the upright pieces
 * stand, a `TurnedLayout` on the root receives a second placement for them, finding several by
 * name. The stats panel carries a turned layout of its own, as its card is shrunk rather than
 * moved.
 */
#include "game/Scene/MainScreenBuilder.h"

#include "engine/ui/RectMask.h"
#include "engine/ui/SpriteFactory.h"
#include "game/Scene/TurnedLayout.h"
#include "game/Scene/Widgets.h"
#include "game/Flow/GameManager.h"
#include "game/UI/DailyPuzzleButton.h"
#include "game/UI/DailyStatsPanel.h"

namespace Tollgrove::WordGame {

namespace {
using W = Widgets;
using P = TurnedLayout::Placement;
constexpr float kButtonWidth = 880.0f;
// Turned: the title, the ring and the free hint on the left half, the buttons on the right.
constexpr float kTurnedWidth = 760.0f;
// Fractions of the canvas width, the middle of each half. On a canvas 1560 wide they fall at 390
// and 1170, so columns 760 wide run from 10 to 770 and from 790 to 1550.
constexpr float kLeft = 0.25f;
constexpr float kRight = 0.75f;
constexpr float kRing = 420.0f;
constexpr float kRingThickness = 40.0f;

// A half ring in a clip that shows one half of the ring's square: turned 180 degrees it is out of view.
Engine::RectTransform* HalfRing(const char* name, Engine::GameObject* ring, bool right,
                                const std::shared_ptr<Engine::Sprite>& sprite) {
    Engine::GameObject* clip = W::Ui(std::string(name) + "Clip", ring);
    W::Place(clip, {right ? 1.0f : 0.0f, 0.5f}, {0.0f, 0.0f}, {kRing / 2.0f, kRing});
    clip->AddComponent<Engine::RectMask>();
    Engine::GameObject* half = W::Ui(name, clip);
    // The half turns about the ring's centre, the inner edge of its clip.
    W::Place(half, {right ? 0.0f : 1.0f, 0.5f}, {0.0f, 0.0f}, {kRing, kRing});
    // With the pivot in the middle and no offset, the 420 square is centred on the clip's inner
    // edge: 210 of its width lies inside the clip and the other 210 outside, where the mask hides
    // it.
    half->GetRectTransform()->SetPivot({0.5f, 0.5f});
    // The left half's fixed turn goes on this child and not on `half`, so the returned transform
    // starts at angle zero on both sides.
    Engine::GameObject* picture = W::Ui("Picture", half);
    W::Stretch(picture);
    // The picture is the right half of a ring; the second half shows it turned to the left.
    if (!right) picture->transform()->SetLocalEulerAngles({0.0f, 0.0f, 180.0f});
    W::AddImage(picture, W::kPrimary, sprite)->SetRaycastTarget(false);
    return half->GetRectTransform();
}
}  // namespace

// `freeHint` is overwritten with the new button, and `controller` is needed only for the exit
// question's quit action. The pieces that are looked up by name have to exist before the turned
// layout is filled.
UIScreenMain* MainScreenBuilder::Build(Engine::GameObject* canvas, UIScreenController* controller,
                                       Engine::Button*& freeHint) {
    Engine::GameObject* object = W::Ui("main", canvas);
    W::Stretch(object);
    auto* main = object->AddComponent<UIScreenMain>();
    main->id = std::string(UIScreenController::MainScreenId);

    Engine::Text* title = W::Label("Title", object, "Tollgrove Words", W::kTitle, W::kCream);
    W::Centre(title->gameObject(), {0.0f, 800.0f}, {1000.0f, 110.0f});
    W::Title(main, {title});
    main->progressRing = BuildRing(object);
    BuildContinue(object, main);

    Engine::Button* categories = W::MakeButton("CategoriesButton", object, W::kCard, "CATEGORIES", W::kButton, W::kCream);
    W::Centre(categories->gameObject(), {0.0f, -160.0f}, {kButtonWidth, 140.0f});
    W::Bind(categories, main, &UIScreenMain::OnCategoryButtonClicked);
    BuildDailyPuzzle(object);
    // Settings and create share a row: two half-width buttons with the gap of the rows between them.
    const float half = (kButtonWidth - 40.0f) / 2.0f;
    Engine::Button* settings = W::MakeButton("SettingsButton", object, W::kCard, "SETTINGS", W::kButton, W::kCream);
    // Here `half` is 420 and the centres lie at -230 and 230, so the buttons cover -440 to -20 and
    // 20 to 440: together the 880 of the full rows, with 40 free in the middle.
    W::Centre(settings->gameObject(), {-(half + 40.0f) / 2.0f, -540.0f}, {half, 140.0f});
    W::Bind(settings, main, &UIScreenMain::OnSettingsButtonClicked);
    Engine::Button* create = W::MakeButton("CreateButton", object, W::kCard, "CREATE", W::kButton, W::kCream);
    W::Centre(create->gameObject(), {(half + 40.0f) / 2.0f, -540.0f}, {half, 140.0f});
    W::Bind(create, main, &UIScreenMain::OnCreateButtonClicked);
    freeHint = W::MakeButton("FreeHintButton", object, W::kHint, "", 0.0f, W::kHintLabel);
    W::Centre(freeHint->gameObject(), {0.0f, -730.0f}, {kButtonWidth, Look::kControl});
    Engine::Text* offer = W::Label("Label", freeHint->gameObject(), "FREE HINT: WATCH A VIDEO", W::kBody, W::kHintLabel);
    W::Place(offer->gameObject(), {0.5f, 0.5f}, {0.0f, 24.0f}, {kButtonWidth - 40.0f, 56.0f});
    main->hintCountText = W::Label("HintCountText", freeHint->gameObject(), "", W::kSmall, W::kHintLabel);
    W::Place(main->hintCountText->gameObject(), {0.5f, 0.5f}, {0.0f, -30.0f}, {kButtonWidth - 40.0f, 44.0f});
    W::Bind(freeHint, main, &UIScreenMain::OnFreeHintClicked);
    BuildStatsButton(object, main);

    auto* turned = object->AddComponent<TurnedLayout>();
    // Offsets count from the quarter line and the canvas's middle height. Title, ring and free
    // hint cover 245 to 355, -190 to 230 and -360 to -220, inside the 390 either way that a canvas
    // 780 high has.
    turned->Add(title->rectTransform(), P::Half(kLeft, {0.0f, 300.0f}, {kTurnedWidth, 110.0f}));
    turned->Add(main->progressRing->gameObject()->GetRectTransform(), P::Half(kLeft, {0.0f, 20.0f}, {kRing, kRing}));
    turned->Add(freeHint->gameObject()->GetRectTransform(), P::Half(kLeft, {0.0f, -290.0f}, {kTurnedWidth, Look::kControl}));
    // Beside the ring: the canvas's top right corner is the continue button's.
    turned->Add(object->FindChild("StatsButton")->GetRectTransform(),
                P::Half(kLeft, {kRing / 2.0f + 100.0f, 20.0f}, {Look::kControl, Look::kControl}));
    for (const char* name : {"Label", "HintCountText"}) {
        // Only the width changes, from 840 to 720. Position and height are read back from the
        // upright placement, so this has to run after the two lines have been placed above.
        Engine::RectTransform* line = freeHint->gameObject()->FindChild(name)->GetRectTransform();
        turned->Add(line, P::At({0.5f, 0.5f}, line->AnchoredPosition(), {kTurnedWidth - 40.0f, line->SizeDelta().y}));
    }
    PlaceTurned(object, turned);
    // The panels are made last because later children draw over earlier ones, and both have to
    // cover the buttons and the ring.
    main->statsPanel = BuildStatsPanel(object, main);
    main->exitPopup = BuildExitPopup(object, main, controller);
    return main;
}

// The right half: the continue button, the categories, the daily puzzle and the settings and create row.
void MainScreenBuilder::PlaceTurned(Engine::GameObject* screen, TurnedLayout* turned) {
    // These names must match the ones given when the buttons were made. The found object is used
    // at once, so a button renamed there has to be renamed here too.
    const auto rect = [screen](const char* path) { return screen->FindChild(path)->GetRectTransform(); };
    // The four rows cover 145 to 355, -10 to 120, -200 to -30 and -360 to -220, so the column
    // starts and ends level with the title and the free hint on the left. A taller row must take
    // its space from the others.
    turned->Add(rect("ContinueButton"), P::Half(kRight, {0.0f, 250.0f}, {kTurnedWidth, 210.0f}));
    for (const char* line : {"ContinueTopText", "ContinueBottomText"}) {
        Engine::RectTransform* text = rect("ContinueButton")->gameObject()->FindChild(line)->GetRectTransform();
        // The lines still start 230 from the button's left, past the icon; now 510 wide, they end
        // at 740, 20 short of the narrower button's right edge.
        turned->Add(text, P::At({0.0f, 0.5f}, text->AnchoredPosition(), {kTurnedWidth - 250.0f, text->SizeDelta().y}));
    }
    turned->Add(rect("CategoriesButton"), P::Half(kRight, {0.0f, 55.0f}, {kTurnedWidth, 130.0f}));
    turned->Add(rect("DailyPuzzleButton"), P::Half(kRight, {0.0f, -115.0f}, {kTurnedWidth, 170.0f}));
    // The label (the button's to move, 800 wide: its centred words are far shorter) and the streak
    // centred under it keep their places on the card as upright.
    const float half = (kTurnedWidth - 40.0f) / 2.0f;
    turned->Add(rect("SettingsButton"), P::Half(kRight, {-(half + 40.0f) / 2.0f, -290.0f}, {half, Look::kControl}));
    turned->Add(rect("CreateButton"), P::Half(kRight, {(half + 40.0f) / 2.0f, -290.0f}, {half, Look::kControl}));
}

// Layers the ring from back to front: the faint track, the two coloured halves, then the texts.
// All four pictures share one half-ring sprite, and the component gets its references before the
// first `SetProgress`.
ProgressRing* MainScreenBuilder::BuildRing(Engine::GameObject* screen) {
    Engine::GameObject* ring = W::Ui("ProgressRing", screen);
    W::Centre(ring, {0.0f, 460.0f}, {kRing, kRing});
    auto sprite = Engine::SpriteFactory::RingHalf(kRing, kRingThickness);
    // The track is the same half ring twice, one of them turned: one picture less to paint at start.
    for (bool right : {true, false}) {
        Engine::Image* track = W::Picture(right ? "TrackRight" : "TrackLeft", ring, sprite, {1.0f, 1.0f, 1.0f, 0.16f});
        W::Stretch(track->gameObject());
        if (!right) track->transform()->SetLocalEulerAngles({0.0f, 0.0f, 180.0f});
    }
    auto* progress = ring->AddComponent<ProgressRing>();
    progress->firstHalf = HalfRing("FirstHalf", ring, true, sprite);
    progress->secondHalf = HalfRing("SecondHalf", ring, false, sprite);
    Engine::Text* percent = W::Label("PercentText", ring, "0%", 96.0f, W::kCream);
    // The label is stretched over the ring, so a negative height is taken off the ring's: 420 -
    // 160 leaves a box 260 high. Raising it by 30 makes room for the caption below.
    percent->rectTransform()->SetSizeDelta({0.0f, -160.0f});
    percent->rectTransform()->SetAnchoredPosition({0.0f, 30.0f});
    progress->percentText = percent;
    Engine::Text* caption = W::Label("Caption", ring, "COMPLETED", W::kSmall, W::kSecondaryText);
    W::Centre(caption->gameObject(), {0.0f, -70.0f}, {300.0f, 50.0f});
    progress->SetProgress(0.0f);
    return progress;
}

void MainScreenBuilder::BuildContinue(Engine::GameObject* screen, UIScreenMain* main) {
    Engine::Button* button = W::MakeButton("ContinueButton", screen, W::kPrimary, "", 0.0f, W::kPrimaryLabel);
    Engine::GameObject* object = button->gameObject();
    W::Centre(object, {0.0f, 60.0f}, {kButtonWidth, 230.0f});
    Engine::Image* icon = W::Picture("CategoryIcon", object, nullptr);
    W::Place(icon->gameObject(), {0.0f, 0.5f}, {40.0f, 0.0f}, {150.0f, 150.0f});
    main->continueBtnImage = icon;
    Engine::Text* top = W::Label("ContinueTopText", object, "PLAY", 64.0f, W::kPrimaryLabel, Engine::TextAnchor::MiddleLeft);
    W::Place(top->gameObject(), {0.0f, 0.5f}, {230.0f, 30.0f}, {620.0f, 90.0f});
    main->continueBtnTopText = top;
    Engine::Text* bottom =
        W::Label("ContinueBottomText", object, "", W::kBody, W::kPrimaryLabel, Engine::TextAnchor::MiddleLeft);
    W::Place(bottom->gameObject(), {0.0f, 0.5f}, {230.0f, -40.0f}, {620.0f, 60.0f});
    main->continueBtnBottomText = bottom;
    W::Bind(button, main, &UIScreenMain::OnContinueButtonClicked);
}

void MainScreenBuilder::BuildDailyPuzzle(Engine::GameObject* screen) {
    Engine::Button* button = W::MakeButton("DailyPuzzleButton", screen, W::kCard, "", 0.0f, W::kCream);
    // Locked, the card fades but keeps its shape: the usual grey half-tint made it vanish into the
    // background and left its label and count-down floating.
    button->SetColors(button->NormalColor(), button->PressedColor(), {1.0f, 1.0f, 1.0f, 0.45f});
    Engine::GameObject* object = button->gameObject();
    W::Centre(object, {0.0f, -350.0f}, {kButtonWidth, 170.0f});
    Engine::Text* label = W::Label("Label", object, "DAILY PUZZLE", W::kButton, W::kCream);
    W::Place(label->gameObject(), {0.5f, 1.0f}, {0.0f, -20.0f}, {800.0f, 80.0f});
    Engine::Text* time = W::Label("DailyPuzzleTimeText", object, "", W::kBody, W::kAmber);
    W::Place(time->gameObject(), {0.5f, 0.0f}, {0.0f, 15.0f}, {800.0f, 60.0f});
    auto* daily = object->AddComponent<DailyPuzzleButton>();
    daily->timeText = time;
    daily->label = label;
    // Open, the label keeps the top row and the streak is centred under it (beside the centred label
    // the pair sat off centre, the streak touching the label's end); locked, that row is the count-down's.
    daily->labelLockedY = -20.0f;
    // Both heights repeat the -20 the label was placed at, so it stands still between the two
    // states; moving the label means changing all three.
    daily->labelOpenY = -20.0f;
    // As the label's child, the streak moves with it. The label's middle is 60 below the card's
    // top, so the streak covers 100 to 150, inside the 95 to 155 that the count-down uses.
    Engine::Text* streak = W::Label("StreakText", label->gameObject(), "STREAK 0", W::kSmall, W::kAmber);
    W::Place(streak->gameObject(), {0.5f, 0.5f}, {0.0f, -65.0f}, {400.0f, 50.0f});
    daily->streakText = streak;
}

void MainScreenBuilder::BuildStatsButton(Engine::GameObject* screen, UIScreenMain* main) {
    Engine::Button* button = W::MakeButton("StatsButton", screen, W::kCard, "", 0.0f, W::kCream);
    // The title's row has room at its right: the usual place of a game's stats.
    W::Place(button->gameObject(), {1.0f, 1.0f}, {-40.0f, -40.0f}, {140.0f, 140.0f});
    // Three bars of a chart over the word, drawn by the game.
    const float heights[] = {28.0f, 48.0f, 68.0f};
    for (int i = 0; i < 3; ++i) {
        Engine::GameObject* bar = W::Ui("Bar", button->gameObject());
        // The offset grows as the bar gets shorter, so the three stand on one line: 22 + 40 + 28,
        // 22 + 20 + 48 and 22 + 0 + 68 each come to 90 below the button's top.
        W::Place(bar, {0.5f, 1.0f}, {-30.0f + 30.0f * static_cast<float>(i), -22.0f - (68.0f - heights[i])},
                 {20.0f, heights[i]});
        W::AddImage(bar, W::kAmber)->SetRaycastTarget(false);
    }
    Engine::Text* label = W::Label("Label", button->gameObject(), "STATS", W::kSmall, W::kCream);
    W::Place(label->gameObject(), {0.5f, 0.0f}, {0.0f, 8.0f}, {140.0f, 44.0f});
    W::Bind(button, main, &UIScreenMain::OnStatsButtonClicked);
}

DailyStatsPanel* MainScreenBuilder::BuildStatsPanel(Engine::GameObject* screen, UIScreenMain* main) {
    Engine::GameObject* panel = W::Ui("StatsPanel", screen);
    W::Stretch(panel);
    auto* stats = panel->AddComponent<DailyStatsPanel>();
    Engine::GameObject* backdrop = W::Ui("Backdrop", panel);
    W::Stretch(backdrop);
    // This image fills the panel and takes the taps beside the card, which close the panel. The
    // card is created after it and so lies on top, its own image catching the taps there.
    W::AddImage(backdrop, {0.0f, 0.0f, 0.0f, 0.6f});
    W::Bind(backdrop->AddComponent<Engine::Button>(), main, &UIScreenMain::OnStatsCloseClicked);
    Engine::GameObject* card = W::Ui("Card", panel);
    W::Centre(card, {0.0f, 0.0f}, {960.0f, 920.0f});
    // Turned, the card is shown smaller to fit the canvas's height.
    P fitted = P::At({0.5f, 0.5f}, {0.0f, 0.0f}, {960.0f, 920.0f});
    fitted.fitHeightMargin = 20.0f;
    panel->AddComponent<TurnedLayout>()->Add(card->GetRectTransform(), fitted);
    W::AddCard(card, W::kBackgroundBottom, 40.0f);
    Engine::Text* title = W::Label("Title", card, "DAILY PUZZLE", W::kButton, W::kAmber);
    W::Place(title->gameObject(), {0.5f, 1.0f}, {0.0f, -50.0f}, {880.0f, 80.0f});
    // Ties each column to the panel field that holds its number through a pointer to member, so
    // one loop can build and assign them. A new column also needs the loop's count and the spacing
    // below changed.
    struct Column {
        const char* name;
        const char* caption;
        Engine::Ref<Engine::Text> DailyStatsPanel::*field;
    };
    const Column columns[] = {{"Played", "PLAYED", &DailyStatsPanel::playedText},
                              {"CurrentStreak", "STREAK", &DailyStatsPanel::currentStreakText},
                              {"BestStreak", "BEST", &DailyStatsPanel::bestStreakText},
                              {"NoHint", "NO HINT", &DailyStatsPanel::noHintText}};
    for (int i = 0; i < 4; ++i) {
        const float x = -360.0f + 240.0f * static_cast<float>(i);
        Engine::Text* number = W::Label(std::string(columns[i].name) + "Text", card, "0", W::kTitle, W::kCream);
        W::Place(number->gameObject(), {0.5f, 1.0f}, {x, -150.0f}, {230.0f, 90.0f});
        stats->*(columns[i].field) = number;
        Engine::Text* caption = W::Label(std::string(columns[i].name) + "Caption", card, columns[i].caption, W::kSmall,
                                         W::kSecondaryText);
        W::Place(caption->gameObject(), {0.5f, 1.0f}, {x, -245.0f}, {230.0f, 44.0f});
    }
    Engine::Text* week = W::Label("LastDaysCaption", card, "LAST 7 DAYS", W::kSmall, W::kSecondaryText);
    W::Place(week->gameObject(), {0.5f, 1.0f}, {0.0f, -330.0f}, {880.0f, 44.0f});
    for (int i = 0; i < 7; ++i) {
        Engine::GameObject* mark = W::Ui("Day", card);
        // Marks 120 apart starting at -360 put the fourth, index 3, at the card's middle. The
        // index also pairs each mark with its letter, so `dayMarks` and `dayLetters` both need
        // room for seven.
        W::Place(mark, {0.5f, 1.0f}, {-360.0f + 120.0f * static_cast<float>(i), -390.0f}, {96.0f, 96.0f});
        stats->dayMarks[static_cast<std::size_t>(i)] = W::AddCard(mark, {1.0f, 1.0f, 1.0f, 0.16f}, 24.0f);
        stats->dayLetters[static_cast<std::size_t>(i)] = W::Label("Letter", mark, "", W::kBody, W::kCream);
    }
    stats->completedColour = W::kPrimary;
    stats->playedColour = W::kAmber;
    stats->letterOnMark = W::kPrimaryLabel;
    stats->letterOnNone = W::kCream;
    Engine::Text* line = W::Label("ShareText", card, "", W::kSmall, W::kCream);
    W::Place(line->gameObject(), {0.5f, 1.0f}, {0.0f, -520.0f}, {880.0f, 120.0f});
    line->SetWrap(true);
    stats->shareText = line;
    // The text is made when the callback runs, not while the screen is built, and it is empty if
    // no game manager exists then.
    Engine::Button* share = W::MakeShareButton(card, [] {
        return GameManager::Exists() ? GameManager::Instance()->Flow().DailyShareText() : std::string();
    });
    W::Place(share->gameObject(), {0.0f, 0.0f}, {60.0f, 60.0f}, {400.0f, 140.0f});
    stats->shareButton = share->gameObject();
    Engine::Button* close = W::MakeButton("CloseButton", card, W::kCard, "CLOSE", W::kButton, W::kCream);
    // `closeX` below repeats the x given here, so the two must change together. Share covers 60 to
    // 460 and close 500 to 900 of the card's 960.
    stats->closeButton = W::Place(close->gameObject(), {1.0f, 0.0f}, {-60.0f, 60.0f}, {400.0f, 140.0f});
    stats->closeX = -60.0f;
    W::Bind(close, main, &UIScreenMain::OnStatsCloseClicked);
    panel->SetActive(false);
    return stats;
}

Engine::GameObject* MainScreenBuilder::BuildExitPopup(Engine::GameObject* screen, UIScreenMain* main,
                                                      UIScreenController* controller) {
    const W::Question exit = W::MakeQuestion(
        "ExitPopup", screen, {"Leave the game?", "", "QuitButton", "QUIT", "CancelButton", "CANCEL"});
    // Only "yes" goes to the controller, to quit. "No" and a tap on the backdrop share one handler
    // on the screen, so both ways of backing out behave the same.
    W::Bind(exit.yes, controller, &UIScreenController::QuitApplication);
    W::Bind(exit.no, main, &UIScreenMain::OnExitCancelClicked);
    W::Bind(exit.backdrop, main, &UIScreenMain::OnExitCancelClicked);
    return exit.panel;
}

}  // namespace Tollgrove::WordGame
