#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Toggle.h"
#include "game/UI/UIScreen.h"

namespace Tollgrove::WordGame {

/// The settings screen ("settings"): sound on or off, reduced motion on or off, how to play, rate us,
/// contact us, the privacy policy, back.
class UIScreenSettings : public UIScreen {
public:
    TG_COMPONENT(UIScreenSettings)

    /// Its value-changed event is bound to `OnSoundToggleChanged`.
    Engine::Ref<Engine::Toggle> soundCheckbox;
    /// Its value-changed event is bound to `OnReducedMotionToggleChanged`.
    Engine::Ref<Engine::Toggle> reducedMotionToggle;
    /// The maker's contact page (designer setting).
    std::string contactUsUrl;
    /// The privacy policy's page, there to read again after it was accepted (designer setting).
    std::string privacyPolicyUrl;
    /// The game's own page: RATE US opens it where the platform has no store to open (designer
    /// setting). Without it RATE US is not shown there.
    std::string gamePageUrl;
    Engine::Ref<Engine::GameObject> rateUsButton;

    /// Puts the stored reduced-motion choice in force before any screen moves.
    void Initialize() override;
    void OnShowing(const ScreenData& data) override;
    void OnBackClicked() override;

    void OnSoundToggleChanged(bool isEnabled);
    /// Flips the toggle first, so that switching sound on is acknowledged by a click and switching it
    /// off is silent.
    void OnSoundButtonClicked();
    void OnReducedMotionToggleChanged(bool isOn);
    /// Flips the toggle, then clicks.
    void OnReducedMotionButtonClicked();
    void OnHowToPlayClicked();
    void OnRateUsButtonClicked();
    void OnContactUsClicked();
    void OnPrivacyPolicyClicked();
    /// The store's page of the game; where it cannot open, the game's own page (empty: neither).
    std::string RateUsLink() const;
};

}  // namespace Tollgrove::WordGame
