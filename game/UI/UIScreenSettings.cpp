/*
 * Shows the stored choices on the toggles and passes changes back to the game manager and to
 * `ReducedMotion`. A button press flips its toggle, and the toggle's value-changed event then
 * reaches the handler that applies the choice, so the handlers do not touch the toggles
 * themselves. The other buttons open a screen or a web address.
 */
#include "game/UI/UIScreenSettings.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "game/Flow/GameManager.h"
#include "game/UI/ReducedMotion.h"
#include "game/UI/Tween.h"
#include "game/UI/UIScreenController.h"
#include "game/UI/UISound.h"

namespace Tollgrove::WordGame {

namespace {
void OpenScreen(std::string_view id, bool fromLeft) {
    if (UIScreenController* controller = UIScreenController::Instance())
        controller->Show(id, {.fromLeft = fromLeft});
}
}  // namespace

void UIScreenSettings::Initialize() { ReducedMotion::Apply(); }

void UIScreenSettings::OnShowing(const ScreenData& data) {
    (void)data;
    // Showing the stored value is not a change of it.
    if (soundCheckbox.Get() != nullptr && gameManager.Get() != nullptr)
        soundCheckbox->SetIsOnWithoutNotify(gameManager->SoundEnabled());
    // Needs no game manager, unlike the sound toggle: the value comes from `Tween`.
    if (reducedMotionToggle.Get() != nullptr) reducedMotionToggle->SetIsOnWithoutNotify(Tween::ReducedMotion());
    // A button that would open nothing is not shown.
    if (rateUsButton.Get() != nullptr) rateUsButton->SetActive(!RateUsLink().empty());
}

std::string UIScreenSettings::RateUsLink() const {
    std::string store = "market://details?id=" + Engine::Application::Identifier();
    if (Engine::Application::CanOpenURL(store)) return store;
    return Engine::Application::CanOpenURL(gamePageUrl) ? gamePageUrl : std::string();
}

void UIScreenSettings::OnSoundToggleChanged(bool isEnabled) {
    if (GameManager* manager = gameManager.Get()) manager->SetSoundEnabled(isEnabled);
}

void UIScreenSettings::OnSoundButtonClicked() {
    if (soundCheckbox.Get() != nullptr) soundCheckbox->SetIsOn(!soundCheckbox->IsOn());
    UISound::Click();
}

void UIScreenSettings::OnReducedMotionToggleChanged(bool isOn) { ReducedMotion::Set(isOn); }

void UIScreenSettings::OnReducedMotionButtonClicked() {
    if (reducedMotionToggle.Get() != nullptr) reducedMotionToggle->SetIsOn(!reducedMotionToggle->IsOn());
    UISound::Click();
}

void UIScreenSettings::OnHowToPlayClicked() {
    OpenScreen(UIScreenController::OnboardingScreenId, false);
    UISound::Click();
}

void UIScreenSettings::OnRateUsButtonClicked() {
    UISound::Click();
    // Worked out again at the press rather than kept from `OnShowing`, so it is checked for empty
    // again as well.
    const std::string link = RateUsLink();
    if (link.empty()) return;
    Engine::Log::Info(link);
    Engine::Application::OpenURL(link);
}

void UIScreenSettings::OnPrivacyPolicyClicked() {
    UISound::Click();
    // With no address set, the press gives the click sound and nothing else.
    if (!privacyPolicyUrl.empty()) Engine::Application::OpenURL(privacyPolicyUrl);
}

void UIScreenSettings::OnContactUsClicked() {
    UISound::Click();
    if (!contactUsUrl.empty()) Engine::Application::OpenURL(contactUsUrl);
}

void UIScreenSettings::OnBackClicked() {
    // Going back enters from the left, the opposite of the way How To Play is opened.
    OpenScreen(UIScreenController::MainScreenId, true);
    UISound::Click();
}

}  // namespace Tollgrove::WordGame
