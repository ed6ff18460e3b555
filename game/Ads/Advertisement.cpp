#include "game/Ads/Advertisement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace Quernfield_Asset::Script::Advertising {

void Advertisement::Start() {
    Engine::Button* button = gameObject()->GetComponent<Engine::Button>();
    if (button == nullptr) {
        Engine::Log::Warning("[Advertisement] No Button on this object; the advertisement cannot be asked for.");
        return;
    }
    // Weak: the button outlives nothing of ours, but a copied button must not call a destroyed component.
    Engine::Ref<Advertisement> self = this;
    button->onClick += [self] {
        if (Advertisement* advertisement = self.Get()) advertisement->OnClicked();
    };
}

void Advertisement::OnClicked() {
    if (AdService::IsAdvertisementAvailable(AdType)) AdService::ShowAd(AdType, nullptr);
}

}  // namespace Quernfield_Asset::Script::Advertising
