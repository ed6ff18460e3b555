/*
 * Stores the player's acceptance as a number in the settings and opens the policy page from its
 * link. `Awake` wires the link once, and accepting asks for the main screen before storing the
 * answer.
 */
#include "game/UI/UIScreenPrivacyPolicy.h"

#include "engine/platform/Application.h"
#include "engine/platform/Settings.h"
#include "game/UI/UIScreenController.h"
#include "game/UI/UISound.h"

namespace Tollgrove::WordGame {

bool UIScreenPrivacyPolicy::Accepted() const {
    // A missing key and a stored 0 both count as not accepted.
    return Engine::Settings::HasKey(PrivacyPolicyStorageKey) && Engine::Settings::GetInt(PrivacyPolicyStorageKey) > 0;
}

void UIScreenPrivacyPolicy::SetAccepted(bool accepted) {
    Engine::Settings::SetInt(PrivacyPolicyStorageKey, accepted ? 1 : 0);
}

void UIScreenPrivacyPolicy::Awake() {
    if (privacyPolicyUrlClick.Get() == nullptr || privacyPolicyUrl.empty()) return;
    linkClicked = privacyPolicyUrlClick->onClick.Subscribe([this] { Engine::Application::OpenURL(privacyPolicyUrl); });
}

void UIScreenPrivacyPolicy::OnAcceptClicked() {
    UISound::Click();
    if (UIScreenController* controller = UIScreenController::Instance())
        controller->Show(UIScreenController::MainScreenId);
    // Stored even when there was no controller to show the main screen.
    SetAccepted(true);
}

void UIScreenPrivacyPolicy::RemapReferences(Engine::ReferenceMap& map) {
    UIScreen::RemapReferences(map);
    map.Remap(privacyPolicyUrlClick);
}

}  // namespace Tollgrove::WordGame
