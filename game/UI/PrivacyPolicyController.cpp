/*
 * Hides the panel when the policy was accepted earlier, and otherwise binds its two buttons to
 * open the policy's address and to store the acceptance.
 */
#include "game/UI/PrivacyPolicyController.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Settings.h"

namespace Quernfield_Asset::Script::PrivacyPolicy {

bool PrivacyPolicyController::Accepted() const {
    // A missing key and a stored 0 both count as not accepted.
    return Engine::Settings::HasKey(PrivacyPolicyStorageKey) && Engine::Settings::GetInt(PrivacyPolicyStorageKey) > 0;
}

void PrivacyPolicyController::SetAccepted(bool accepted) {
    Engine::Settings::SetInt(PrivacyPolicyStorageKey, accepted ? 1 : 0);
}

void PrivacyPolicyController::Awake() {
    if (Accepted()) {
        if (!gameObject()->ActiveSelf()) return;
        // Hiding does not end Awake: the buttons are still bound below, so they respond if the
        // panel is switched on again.
        gameObject()->SetActive(false);
    }
    // With no link button set, the address is not looked at and the accept button is bound all the
    // same.
    if (privacyPolicyUrlClick.Get() != nullptr) {
        // Without an address the panel stays unwired, the accept button included.
        if (privacyPolicyUrl.empty()) return;
        linkClicked = privacyPolicyUrlClick->onClick.Subscribe([this] { Engine::Application::OpenURL(privacyPolicyUrl); });
    }
    if (privacyPolicyAccept.Get() != nullptr) acceptClicked = privacyPolicyAccept->onClick.Subscribe([this] { Accept(); });
}

void PrivacyPolicyController::Accept() {
    if (!gameObject()->ActiveSelf()) return;
    gameObject()->SetActive(false);
    SetAccepted(true);
}

void PrivacyPolicyController::RemapReferences(Engine::ReferenceMap& map) {
    map.Remap(privacyPolicyUrlClick);
    map.Remap(privacyPolicyAccept);
}

}  // namespace Quernfield_Asset::Script::PrivacyPolicy
