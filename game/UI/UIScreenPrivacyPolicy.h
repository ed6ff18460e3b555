#pragma once

#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Button.h"
#include "game/UI/UIScreen.h"

namespace Tollgrove::WordGame {

/// The privacy policy screen ("privacypolicy"): shown at start-up until the player accepts the policy,
/// which is remembered in the stored setting "privacy".
class UIScreenPrivacyPolicy : public UIScreen {
public:
    TG_COMPONENT(UIScreenPrivacyPolicy)

    static constexpr std::string_view PrivacyPolicyStorageKey = "privacy";

    /// Address of the privacy policy page (designer setting).
    std::string privacyPolicyUrl;
    /// Opens that page when it is set and the address is not empty.
    Engine::Ref<Engine::Button> privacyPolicyUrlClick;

    /// True when "privacy" is stored with a value above 0.
    bool Accepted() const;
    /// Bound to the accept button: the main screen slides in and the answer is stored.
    void OnAcceptClicked();

    void RemapReferences(Engine::ReferenceMap& map) override;

protected:
    void Awake() override;

private:
    void SetAccepted(bool accepted);
    Engine::Subscription linkClicked;
};

}  // namespace Tollgrove::WordGame
