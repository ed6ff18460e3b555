#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Event.h"
#include "game/Ads/AdProvider.h"

namespace Quernfield_Asset::Script::Advertising {

/// The game's thin wrapper around the video advertising service (an `AdProvider`): initialises it once,
/// answers whether an advertisement of a kind can be shown, shows one, and turns its result into log
/// lines, an event and, for interstitials, the stored completion action. All members but the start
/// callback are static; what they keep (the game id, the provider, the listeners, the pending action) is
/// per run, a part of the engine context, so a fresh run starts without any of it. The provider is
/// borrowed: the scene sets it (the built-in `DemoAdProvider`), tests set their own; without one the
/// service counts as not supported.
class AdService : public Engine::Component {
public:
    TG_COMPONENT(AdService)

    enum class AddAdvertisementType : std::int32_t { Interstitial = 0, RewardVideo = 1 };
    /// The arguments of the completion events: empty.
    struct EventArgs {};
    /// (sender, arguments); raised with no sender.
    using CompletedEvent = Engine::Event<const void*, const EventArgs&>;

private:
    struct RunState {
        std::string gameId = "tollgrove-words";
        CompletedEvent rewardVideoCompleted;
        CompletedEvent interstitialAdCompleted;
        AdProvider* provider = nullptr;
        std::function<void()> interstitialCallback;
    };
    // Made anew in the same place by a reset of the context, so the references below stay valid.
    static RunState& ThisRun() { return Engine::EngineContext::Part<RunState>(); }

public:
    /// The game's identifier with the service, a designer setting set by the scene.
    static inline std::string& GameIdGooglePlayStore = ThisRun().gameId;
    static constexpr bool TestMode = false;
    static constexpr std::string_view PlacementIdForInterstitial = "video";
    static constexpr std::string_view PlacementIdForRewardVideo = "rewardedVideo";

    /// Raised when a rewarded video was watched to the end.
    static inline CompletedEvent& RewardVideoCompleted = ThisRun().rewardVideoCompleted;
    /// Raised when an interstitial was watched to the end.
    static inline CompletedEvent& InterstitialAdCompleted = ThisRun().interstitialAdCompleted;

    static void SetProvider(AdProvider* provider);
    static AdProvider* Provider();

    /// Initialises the service unless it is not supported or already initialised.
    static void Init();
    /// Whether an advertisement of that kind can be shown now (logged either way).
    static bool IsAdvertisementAvailable(AddAdvertisementType type);
    /// Shows one. For an interstitial `afterAdFinished` (may be empty) runs once it has closed, whatever
    /// the result, replacing any earlier pending one; for a rewarded video it is ignored: the reward
    /// comes only through `RewardVideoCompleted`. Nothing runs when the placement has no showable content.
    static void ShowAd(AddAdvertisementType type, std::function<void()> afterAdFinished);
    static void InterstitialAddCallBack(ShowResult result);
    static void RewardVideoAddCallBack(ShowResult result);

    /// "Interstitial", "RewardVideo"; the number for any other value.
    static std::string TypeName(AddAdvertisementType type);
    static std::string_view ResultName(ShowResult result);
    /// "video", "rewardedVideo"; "" for any other value.
    static std::string_view PlacementId(AddAdvertisementType type);

protected:
    void Start() override;

private:
    static inline AdProvider*& provider = ThisRun().provider;
    static inline std::function<void()>& interstitialCallback = ThisRun().interstitialCallback;
};

}  // namespace Quernfield_Asset::Script::Advertising
