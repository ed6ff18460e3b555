#pragma once

#include "engine/core/Component.h"
#include "game/Ads/AdService.h"

namespace Quernfield_Asset::Script::Advertising {

/// A button that offers an advertisement of its kind: pressing the `Engine::Button` on the same object
/// shows one when the service has one ready.
class Advertisement : public Engine::Component {
public:
    TG_COMPONENT(Advertisement)

    AdService::AddAdvertisementType AdType = AdService::AddAdvertisementType::RewardVideo;

    /// What a press does: `ShowAd(AdType)` if `IsAdvertisementAvailable(AdType)`.
    void OnClicked();

protected:
    void Start() override;
};

}  // namespace Quernfield_Asset::Script::Advertising
