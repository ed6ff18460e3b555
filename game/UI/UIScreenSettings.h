#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Toggle.h"
#include "game/UI/UIScreen.h"

namespace Tollgrove::WordGame {

/// The settings screen ("settings"): sound on or off, reduced motion on or off, how to play, rate us,
/// contact us, back.
class UIScreenSettings : public UIScreen {
public:
    TG_COMPONENT(UIScreenSettings)

    /// Its value-changed event is bound to `OnSoundToggleChanged`.
    Engine::Ref<Engine::Toggle> soundCheckbox;
    /// Its value-changed event is bound to `OnReducedMotionToggleChanged`.
    Engine::Ref<Engine::Toggle> reducedMotionToggle;
    /// The maker's contact page (designer setting).
    std::string contactUsUrl;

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
};

}  // namespace Tollgrove::WordGame
