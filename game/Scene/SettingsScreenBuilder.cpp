/*
 * Builds two menu screens under a canvas, settings and privacy policy, from the shared `Widgets`
 * pieces, and returns the component that drives each one. Each builder creates and places its
 * objects for an upright canvas, binds the buttons to the component's methods and hands it the
 * links and objects it needs. Turned placements are registered with `TurnedLayout` after the
 * upright ones are set, because registering a piece records where it is at that moment. Object
 * names matter: the settings screen finds its rows again by name when it places them for a turned
 * canvas.
 */
#include "game/Scene/SettingsScreenBuilder.h"

#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Toggle.h"
#include "game/Scene/ListScreenBuilder.h"
#include "game/Scene/TurnedLayout.h"
#include "game/Scene/Widgets.h"
#include "game/UI/UIScreenController.h"

namespace Tollgrove::WordGame {

namespace {
using W = Widgets;
// Upright rows start 190 apart, so a height of 150 leaves 40 between them. Turned rows start 156
// apart, so 140 leaves 16.
constexpr float kRowWidth = 880.0f;
constexpr float kRowHeight = 150.0f;
constexpr float kTurnedRowWidth = 760.0f;
constexpr float kTurnedRowHeight = 140.0f;

// `top` is the distance from the screen's top edge down to the row's upper edge. It is negated
// because y grows upwards, and the top-centre pivot makes it the edge, not the middle, that lands
// there.
Engine::Button* Row(const std::string& name, Engine::GameObject* screen, const std::string& text, float top) {
    Engine::Button* button = W::MakeButton(name, screen, W::kCard, text, W::kButton, W::kCream);
    W::Place(button->gameObject(), {0.5f, 1.0f}, {0.0f, -top}, {kRowWidth, kRowHeight});
    return button;
}

// A row that is pressed as a whole, with its label on the left and a check box on the right.
Engine::Toggle* ToggleRow(Engine::Button*& row, const std::string& name, Engine::GameObject* screen,
                          const std::string& label, const std::string& toggleName, float top) {
    // Empty text makes `MakeButton` leave out its centred label, so the left-aligned one below is
    // the row's only "Label".
    row = Row(name, screen, "", top);
    Engine::Text* text =
        W::Label("Label", row->gameObject(), label, W::kButton, W::kCream, Engine::TextAnchor::MiddleLeft);
    // The label is stretched over the row, so -100 takes 50 off each side: in an 880 row it is 780
    // wide and starts 50 from the left edge. It follows the row when the turned layout narrows it
    // to 760.
    text->rectTransform()->SetSizeDelta({-100.0f, 0.0f});
    Engine::GameObject* toggleObject = W::Ui(toggleName, row->gameObject());
    // Tied to the row's right edge, so the box stays 30 inside it at either row width.
    W::Place(toggleObject, {1.0f, 0.5f}, {-30.0f, 0.0f}, {110.0f, 110.0f});
    W::AddCard(toggleObject, W::kCream, 24.0f);
    auto* toggle = toggleObject->AddComponent<Engine::Toggle>();
    Engine::Image* check =
        W::Picture("Check", toggleObject, Engine::SpriteFactory::CheckMark(80.0f), W::kPrimaryLabel);
    W::Centre(check->gameObject(), {0.0f, 0.0f}, {80.0f, 80.0f});
    toggle->SetCheckGraphic(check);
    return toggle;
}
}  // namespace

UIScreenSettings* SettingsScreenBuilder::BuildSettings(Engine::GameObject* canvas, const SceneSettings& links) {
    // Both are handed to `Screen` to be filled in, and are used below without a check.
    Engine::Button* back = nullptr;
    Engine::Text* title = nullptr;
    Engine::GameObject* object =
        ListScreenBuilder::Screen(canvas, std::string(UIScreenController::SettingsScreenId), "SETTINGS", back, title);
    auto* settings = object->AddComponent<UIScreenSettings>();
    settings->id = std::string(UIScreenController::SettingsScreenId);
    W::Title(settings, {title});
    settings->contactUsUrl = links.contactUsUrl;
    settings->privacyPolicyUrl = links.privacyPolicyUrl;
    settings->gamePageUrl = links.gamePageUrl;
    // The cast is needed for `Bind` to compile: it deduces one type from both the target and the
    // method, and `OnBackClicked` is named through `UIScreen`.
    W::Bind(back, static_cast<UIScreen*>(settings), &UIScreen::OnBackClicked);
    BuildSoundRow(object, settings);
    BuildReducedMotionRow(object, settings);
    W::Bind(Row("HowToPlayButton", object, "HOW TO PLAY", 650.0f), settings, &UIScreenSettings::OnHowToPlayClicked);
    Engine::Button* rate = Row("RateUsButton", object, "RATE US", 840.0f);
    W::Bind(rate, settings, &UIScreenSettings::OnRateUsButtonClicked);
    settings->rateUsButton = rate->gameObject();
    W::Bind(Row("ContactUsButton", object, "CONTACT US", 1030.0f), settings, &UIScreenSettings::OnContactUsClicked);
    W::Bind(Row("PrivacyPolicyButton", object, "PRIVACY POLICY", 1220.0f), settings,
            &UIScreenSettings::OnPrivacyPolicyClicked);
    // The word data's licences ask for their notices wherever the data goes (the README has them in full).
    Engine::Text* about = W::Label("AboutText", object,
                                   "Words and meanings from WordNet 3.0, Copyright 2006 by Princeton University. "
                                   "Word lists: SCOWL, Copyright 2000-2011 by Kevin Atkinson.",
                                   W::kSmall, W::kSecondaryText, Engine::TextAnchor::UpperCenter);
    // The notice is far longer than one line of the row width, so it has to wrap. It starts at
    // 1430, 60 below the last row, which ends at 1220 + 150 = 1370.
    about->SetWrap(true);
    W::Place(about->gameObject(), {0.5f, 1.0f}, {0.0f, -1430.0f}, {kRowWidth, 200.0f});
    // Comes last: the rows and the notice must exist to be found by name, and must stand in their
    // upright places for `TurnedLayout::Add` to record them.
    PlaceTurned(object);
    return settings;
}

// Turned: the two toggles and HOW TO PLAY on the left half, the links on the right, the notice across the foot.
void SettingsScreenBuilder::PlaceTurned(Engine::GameObject* screen) {
    using Placement = TurnedLayout::Placement;
    // Fetched, not added: the screen must already carry its `TurnedLayout` when this runs.
    auto* turned = screen->GetComponent<TurnedLayout>();
    const char* left[] = {"SoundButton", "ReducedMotionButton", "HowToPlayButton"};
    const char* right[] = {"RateUsButton", "ContactUsButton", "PrivacyPolicyButton"};
    // Each pass places one row of the left half and its neighbour on the right at the same height.
    // The tops come out as 180, 336 and 492, so the last pair ends at 632. A row whose name is not
    // found is skipped, so a renamed button would keep its upright place on a turned canvas.
    for (int i = 0; i < 3; ++i) {
        const float top = 180.0f + 156.0f * static_cast<float>(i);
        for (auto [name, side] : {std::pair{left[i], 0.25f}, std::pair{right[i], 0.75f}}) {
            if (Engine::GameObject* row = screen->FindChild(name))
                turned->Add(row->GetRectTransform(), Placement::HalfTop(side, top, {kTurnedRowWidth, kTurnedRowHeight}));
        }
    }
    // Anchored and pivoted at the bottom centre, 16 above the edge, and 2 x 760 + 100 = 1620 wide.
    // Unlike the rows, the notice is not checked for, so it must have been built under this name.
    turned->Add(screen->FindChild("AboutText")->GetRectTransform(),
                Placement::At({0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 16.0f}, {2.0f * kTurnedRowWidth + 100.0f, 100.0f}));
}

// The row and the check box inside it report separately: a press of the row calls
// `OnSoundButtonClicked`, a change of the toggle's value calls `OnSoundToggleChanged`.
void SettingsScreenBuilder::BuildSoundRow(Engine::GameObject* screen, UIScreenSettings* settings) {
    Engine::Button* row = nullptr;
    Engine::Toggle* toggle = ToggleRow(row, "SoundButton", screen, "SOUND", "SoundToggle", 270.0f);
    W::Bind(row, settings, &UIScreenSettings::OnSoundButtonClicked);
    // Set before the listener is attached, so the starting tick is not reported to the screen as a
    // change.
    toggle->SetIsOnWithoutNotify(true);
    Engine::Ref<UIScreenSettings> ref(settings);
    // The listener holds a `Ref` instead of the bare pointer, so a change that comes after the
    // screen is gone does nothing.
    toggle->onValueChanged += [ref](bool on) {
        if (UIScreenSettings* s = ref.Get()) s->OnSoundToggleChanged(on);
    };
    settings->soundCheckbox = toggle;
}

// Wired like the sound row, but the box starts unticked.
void SettingsScreenBuilder::BuildReducedMotionRow(Engine::GameObject* screen, UIScreenSettings* settings) {
    Engine::Button* row = nullptr;
    Engine::Toggle* toggle =
        ToggleRow(row, "ReducedMotionButton", screen, "REDUCED MOTION", "ReducedMotionToggle", 460.0f);
    W::Bind(row, settings, &UIScreenSettings::OnReducedMotionButtonClicked);
    toggle->SetIsOnWithoutNotify(false);
    Engine::Ref<UIScreenSettings> ref(settings);
    toggle->onValueChanged += [ref](bool on) {
        if (UIScreenSettings* s = ref.Get()) s->OnReducedMotionToggleChanged(on);
    };
    settings->reducedMotionToggle = toggle;
}

// Made from a bare object instead of `ListScreenBuilder::Screen`, so it has no back button and
// adds its own `TurnedLayout`. Upright positions are measured from the canvas's centre, with y
// upwards.
UIScreenPrivacyPolicy* SettingsScreenBuilder::BuildPrivacy(Engine::GameObject* canvas,
                                                           const std::string& privacyPolicyUrl) {
    Engine::GameObject* object = W::Ui(std::string(UIScreenController::PrivacyPolicyScreenId), canvas);
    W::Stretch(object);
    Engine::Text* title = W::Label("Title", object, "Your privacy", W::kTitle, W::kCream);
    W::Centre(title->gameObject(), {0.0f, 640.0f}, {960.0f, 110.0f});
    Engine::Text* body = W::Label("Body", object,
                                  "Tollgrove Words keeps your progress and settings on this device only. "
                                  "It shows demonstration advertisements that are made by the game itself: "
                                  "nothing is sent or downloaded. Please read our privacy policy, then "
                                  "accept it to play.",
                                  W::kBody, W::kSecondaryText, Engine::TextAnchor::UpperCenter);
    body->SetWrap(true);
    W::Centre(body->gameObject(), {0.0f, 250.0f}, {900.0f, 560.0f});
    // `W::Title` does this for the heading below; the body is not part of the title, so it is made
    // readable here.
    W::Readable(body);

    Engine::Button* link = W::MakeButton("PolicyLinkButton", object, W::kCard, "READ THE PRIVACY POLICY", W::kBody, W::kCream);
    W::Centre(link->gameObject(), {0.0f, -220.0f}, {880.0f, 140.0f});
    Engine::Button* accept = W::MakeButton("AcceptButton", object, W::kPrimary, "ACCEPT", W::kButton, W::kPrimaryLabel);
    W::Centre(accept->gameObject(), {0.0f, -420.0f}, {880.0f, 160.0f});

    // Turned: the title and the text on the left half, the two buttons on the right.
    using Placement = TurnedLayout::Placement;
    // Added once all four pieces have their upright places. On the left the title's lower edge is
    // at 280 - 55 = 225 and the text's upper edge at -60 + 260 = 200; on the right 40 separates
    // the buttons.
    auto* turned = object->AddComponent<TurnedLayout>();
    turned->Add(title->rectTransform(), Placement::Half(0.25f, {0.0f, 280.0f}, {720.0f, 110.0f}));
    turned->Add(body->rectTransform(), Placement::Half(0.25f, {0.0f, -60.0f}, {720.0f, 520.0f}));
    turned->Add(link->gameObject()->GetRectTransform(), Placement::Half(0.75f, {0.0f, 100.0f}, {720.0f, 140.0f}));
    turned->Add(accept->gameObject()->GetRectTransform(), Placement::Half(0.75f, {0.0f, -90.0f}, {720.0f, 160.0f}));

    auto* privacy = object->AddComponent<UIScreenPrivacyPolicy>();
    privacy->id = std::string(UIScreenController::PrivacyPolicyScreenId);
    W::Title(privacy, {title});
    privacy->privacyPolicyUrl = privacyPolicyUrl;
    // The link button gets no binding here: the component receives it together with the address.
    // Only ACCEPT is bound.
    privacy->privacyPolicyUrlClick = link;
    W::Bind(accept, privacy, &UIScreenPrivacyPolicy::OnAcceptClicked);
    return privacy;
}

}  // namespace Tollgrove::WordGame
