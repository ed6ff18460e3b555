/*
 * Passes the game's requests for advertisements to the borrowed provider and brings the results
 * back. A request goes from kind to placement id to content and then to the provider's `Show`; the
 * result returns through the static callback of that kind, which logs it and raises the completion
 * event if the video was watched to the end. A single slot holds the pending interstitial action,
 * whoever asked for it. A provider has to be set before `Init` runs, because `Init` silently does
 * nothing without one.
 */
#include "game/Ads/AdService.h"

#include "engine/core/Log.h"

namespace Quernfield_Asset::Script::Advertising {

// Only swaps the pointer: a provider set after `Start` is not initialised here and needs another
// `Init`.
void AdService::SetProvider(AdProvider* newProvider) { provider = newProvider; }

AdProvider* AdService::Provider() { return provider; }

// The engine has one scene, so there is nothing to keep the object alive across.
void AdService::Start() { Init(); }

void AdService::Init() {
    if (provider == nullptr || !provider->IsSupported() || provider->IsInitialized()) return;
    provider->Initialize(GameIdGooglePlayStore, TestMode);
    Engine::Log::Info("Monetization Initialization Requested -------->");
}

std::string AdService::TypeName(AddAdvertisementType type) {
    switch (type) {
        case AddAdvertisementType::Interstitial: return "Interstitial";
        case AddAdvertisementType::RewardVideo: return "RewardVideo";
    }
    // Reached only by a number cast to the enum that has no name in it: 7 gives "7".
    return std::to_string(static_cast<std::int32_t>(type));
}

std::string_view AdService::ResultName(ShowResult result) {
    switch (result) {
        case ShowResult::Failed: return "Failed";
        case ShowResult::Skipped: return "Skipped";
        case ShowResult::Finished: return "Finished";
    }
    return "Failed";
}

std::string_view AdService::PlacementId(AddAdvertisementType type) {
    switch (type) {
        case AddAdvertisementType::Interstitial: return PlacementIdForInterstitial;
        case AddAdvertisementType::RewardVideo: return PlacementIdForRewardVideo;
    }
    return "";
}

// Answers for this moment only; `ShowAd` does not rely on it and asks the provider for content
// itself.
bool AdService::IsAdvertisementAvailable(AddAdvertisementType type) {
    const std::string_view placement = PlacementId(type);
    if (provider != nullptr && provider->IsInitialized() && provider->IsSupported()) {
        if (provider->IsReady(placement)) {
            Engine::Log::Info("------------------Monetization is  available------------" + TypeName(type));
            return true;
        }
        Engine::Log::Info("Monetization is not available NOT READY " + TypeName(type));
        return false;
    }
    Engine::Log::Info("Monetization is not available Failed because it is not supported or not initialized" +
                      TypeName(type));
    return false;
}

void AdService::ShowAd(AddAdvertisementType type, std::function<void()> afterAdFinished) {
    if (type != AddAdvertisementType::Interstitial && type != AddAdvertisementType::RewardVideo) return;
    Engine::Log::Info("Requesting add for --->" + TypeName(type));
    std::optional<PlacementContent> content;
    if (provider != nullptr) content = provider->GetPlacementContent(PlacementId(type));
    // Content is also empty when there is no provider, so getting past this test means `provider`
    // is not null in the `Show` calls below. Returning here leaves an earlier pending interstitial
    // action in place.
    if (!content || !content->showable) {
        Engine::Log::Info("Placement Content---is NULL->");
        return;
    }
    if (type == AddAdvertisementType::Interstitial) {
        // Stored before `Show`, since a provider may report before `Show` returns; stored
        // afterwards, the action would miss that result and wait for the next one.
        interstitialCallback = std::move(afterAdFinished);
        provider->Show(*content, InterstitialAddCallBack);
    } else {
        provider->Show(*content, RewardVideoAddCallBack);
    }
}

namespace {

// The result lines both kinds of advertisement log; true when the video was watched to the end.
bool LogResult(std::string_view kind, ShowResult result) {
    const std::string_view name = AdService::ResultName(result);
    switch (result) {
        case ShowResult::Finished:
            Engine::Log::Info(Engine::Concat(kind, " Ad has been completed by the user--> ", name));
            return true;
        case ShowResult::Skipped:
            Engine::Log::Info(Engine::Concat(" ", kind, " Ad has been skipped by the user--> ", name));
            return false;
        case ShowResult::Failed:
            Engine::Log::Info(Engine::Concat(kind, " Ad has failed to display--> ", name));
            return false;
    }
    return false;
}

}  // namespace

void AdService::InterstitialAddCallBack(ShowResult result) {
    Engine::Log::Info("Interstitial call back received.---->");
    if (LogResult("Interstitial", result)) InterstitialAdCompleted.Invoke(nullptr, EventArgs{});
    // Taken out first: the action may ask for the next interstitial.
    std::function<void()> action = std::move(interstitialCallback);
    // A moved-from `std::function` has an unspecified value, so it is emptied explicitly;
    // otherwise the next result could run the old action again.
    interstitialCallback = nullptr;
    if (action) action();
}

void AdService::RewardVideoAddCallBack(ShowResult result) {
    Engine::Log::Info("RewardVideo call back received.--------->");
    if (LogResult("RewardVideo", result)) RewardVideoCompleted.Invoke(nullptr, EventArgs{});
}

}  // namespace Quernfield_Asset::Script::Advertising
