/*
 * Assembles a hidden full-screen panel and the provider that drives it, then links the two through
 * provider events. Opening refreshes both texts and shows the panel, each change of the seconds
 * left rewrites them, and closing hides the panel. The close button calls the provider rather than
 * the panel, so the panel disappears only as a result of the provider's closed event. The caller
 * gets the provider back and needs no handle to the panel.
 */
#include "game/Scene/AdPanelBuilder.h"

#include <string>

#include "engine/ui/SpriteFactory.h"
#include "game/Scene/TurnedLayout.h"
#include "game/Scene/Widgets.h"

namespace Tollgrove::WordGame {

namespace {
using W = Widgets;
using Quernfield_Asset::Script::Advertising::DemoAdProvider;
using Quernfield_Asset::Script::Advertising::ShowResult;

// Zero and negative values both count as finished: 3 gives "Reward in 3 s", 0 gives the earned
// line. `CloseLabel` switches at the same point, so the two texts agree.
std::string CountdownLine(int secondsLeft) {
    return secondsLeft > 0 ? "Reward in " + std::to_string(secondsLeft) + " s" : "Reward earned: close the ad";
}
// Closing before the end earns nothing, and the button says so.
std::string CloseLabel(int secondsLeft) { return secondsLeft > 0 ? "CLOSE: NO HINT" : "CLOSE"; }
}  // namespace

DemoAdProvider* AdPanelBuilder::Build(Engine::GameObject* canvas) {
    Engine::GameObject* panel = W::Ui("ad", canvas);
    W::Stretch(panel);
    // Opaque and above everything: nothing behind the advertisement can be pressed while it is open.
    W::AddImage(panel, Engine::Color::Hex(0x101624));
    Engine::Text* banner = W::Label("Banner", panel, "DEMO ADVERTISEMENT", W::kTitle, W::kAmber);
    W::Centre(banner->gameObject(), {0.0f, 700.0f}, {1000.0f, 110.0f});
    Engine::Text* note = W::Label("Note", panel,
                                  "This is not a real advertisement. The game's built-in demo stands in for a "
                                  "video ad: nothing is downloaded or sent.",
                                  W::kBody, W::kSecondaryText, Engine::TextAnchor::UpperCenter);
    note->SetWrap(true);
    W::Centre(note->gameObject(), {0.0f, 470.0f}, {900.0f, 220.0f});

    Engine::GameObject* screen = W::Ui("Video", panel);
    W::Centre(screen, {0.0f, 20.0f}, {900.0f, 506.0f});
    W::AddCard(screen, W::kBackgroundBottom, 24.0f)->SetRaycastTarget(false);
    Engine::Image* play = W::Picture("Play", screen, Engine::SpriteFactory::Circle(200.0f), W::kPrimary);
    W::Centre(play->gameObject(), {0.0f, 0.0f}, {200.0f, 200.0f});
    W::Label("Label", play->gameObject(), "AD", W::kTitle, W::kPrimaryLabel);

    // The 5 here and in the close label only fills the texts while the panel is hidden; the opened
    // handler replaces both with the provider's own figure.
    Engine::Text* countdown = W::Label("AdCountdownText", panel, CountdownLine(5), W::kButton, W::kCream);
    W::Centre(countdown->gameObject(), {0.0f, -360.0f}, {1000.0f, 90.0f});
    Engine::Button* close = W::MakeButton("AdCloseButton", panel, W::kCard, "", 0.0f, W::kCream);
    Engine::Ref<Engine::Text> closeLabel(W::Label("Label", close->gameObject(), CloseLabel(5), W::kButton, W::kCream));
    W::Centre(close->gameObject(), {0.0f, -560.0f}, {600.0f, 150.0f});

    // Turned: the banner across the top, the video on the left half, the rest on the right.
    using Placement = TurnedLayout::Placement;
    auto* turned = panel->AddComponent<TurnedLayout>();
    turned->Add(banner->rectTransform(), Placement::At({0.5f, 1.0f}, {0.0f, -30.0f}, {1400.0f, 110.0f}));
    turned->Add(screen->GetRectTransform(), Placement::Half(0.25f, {0.0f, -50.0f}, {700.0f, 394.0f}));
    // The note runs to five lines at 700 wide and into the count-down under it: wider, it takes four.
    turned->Add(note->rectTransform(), Placement::Half(0.75f, {0.0f, 110.0f}, {780.0f, 240.0f}));
    turned->Add(countdown->rectTransform(), Placement::Half(0.75f, {0.0f, -40.0f}, {700.0f, 90.0f}));
    turned->Add(close->gameObject()->GetRectTransform(), Placement::Half(0.75f, {0.0f, -210.0f}, {600.0f, 150.0f}));

    // The provider hangs from the canvas, beside the panel and not under it, so hiding the panel
    // leaves the provider's object active.
    auto* provider = Engine::GameObject::Create("DemoAdProvider", canvas->transform())->AddComponent<DemoAdProvider>();
    W::Bind(close, provider, &DemoAdProvider::Close);
    Engine::Ref<Engine::GameObject> panelRef(panel);
    Engine::Ref<Engine::Text> countdownRef(countdown);
    // The provider can be captured as a plain pointer because its own event holds this handler.
    // The widgets are separate objects that may be gone first, so they are held as `Ref` and
    // checked. The texts are set before the panel is shown, otherwise a second opening would start
    // with the last line of the previous one.
    provider->OnOpened += [panelRef, countdownRef, closeLabel, provider](std::string_view) {
        if (countdownRef.Get() != nullptr) countdownRef->SetText(CountdownLine(provider->SecondsLeft()));
        if (closeLabel.Get() != nullptr) closeLabel->SetText(CloseLabel(provider->SecondsLeft()));
        if (panelRef.Get() != nullptr) panelRef->SetActive(true);
    };
    provider->OnSecondsLeftChanged += [countdownRef, closeLabel](int secondsLeft) {
        if (countdownRef.Get() != nullptr) countdownRef->SetText(CountdownLine(secondsLeft));
        if (closeLabel.Get() != nullptr) closeLabel->SetText(CloseLabel(secondsLeft));
    };
    // The result is ignored here: the panel hides the same way whether the advertisement was
    // watched or skipped.
    provider->OnClosed += [panelRef](ShowResult) {
        if (panelRef.Get() != nullptr) panelRef->SetActive(false);
    };
    panel->SetActive(false);
    return provider;
}

}  // namespace Tollgrove::WordGame
