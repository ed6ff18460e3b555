#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Button.h"

namespace Quernfield_Asset::Script::PrivacyPolicy {

/// A stand-alone privacy policy panel (not a screen): it removes itself once the policy is accepted,
/// sharing the stored answer "privacy" with the privacy screen.
class PrivacyPolicyController : public Engine::Component {
public:
    TG_COMPONENT(PrivacyPolicyController)

    static constexpr std::string_view PrivacyPolicyStorageKey = "privacy";

    std::string privacyPolicyUrl;
    Engine::Ref<Engine::Button> privacyPolicyUrlClick;
    Engine::Ref<Engine::Button> privacyPolicyAccept;

    void RemapReferences(Engine::ReferenceMap& map) override;

protected:
    void Awake() override;

private:
    bool Accepted() const;
    void SetAccepted(bool accepted);
    void Accept();
    Engine::Subscription linkClicked;
    Engine::Subscription acceptClicked;
};

}  // namespace Quernfield_Asset::Script::PrivacyPolicy
