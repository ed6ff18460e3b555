/*
 * Imitates an advertising service with a timer. `Show` keeps the finish callback and the opening
 * time, `Update` announces changes in the whole seconds left, and `Close` turns the elapsed time
 * into a result for that callback. The end of the count-down closes nothing by itself, so an open
 * advertisement reports no result until `Close` is called.
 */
#include "game/Ads/DemoAdProvider.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "game/Ads/AdService.h"

namespace Quernfield_Asset::Script::Advertising {

// A provider a test has set stays; an earlier demo (of a scene being replaced) gives way.
void DemoAdProvider::Awake() {
    AdProvider* current = AdService::Provider();
    if (current == nullptr || dynamic_cast<DemoAdProvider*>(current) != nullptr) AdService::SetProvider(this);
}

void DemoAdProvider::OnDestroy() {
    // A newer demo may have registered already, and clearing the pointer then would unregister it.
    if (AdService::Provider() == this) AdService::SetProvider(nullptr);
}

void DemoAdProvider::Initialize(std::string_view id, bool testMode) {
    (void)testMode;
    gameId = std::string(id);
    initialized = true;
}

bool DemoAdProvider::KnownPlacement(std::string_view placementId) {
    return placementId == AdService::PlacementIdForInterstitial || placementId == AdService::PlacementIdForRewardVideo;
}

bool DemoAdProvider::IsReady(std::string_view placementId) const {
    return initialized && !showing && KnownPlacement(placementId);
}

std::optional<PlacementContent> DemoAdProvider::GetPlacementContent(std::string_view placementId) {
    if (!IsReady(placementId)) return std::nullopt;
    return PlacementContent{std::string(placementId), true};
}

void DemoAdProvider::Show(const PlacementContent& content, OnFinish onFinish) {
    if (showing || !content.showable) {
        if (onFinish) onFinish(ShowResult::Failed);
        return;
    }
    showing = true;
    pending = std::move(onFinish);
    openedAtMs = Engine::Clock::Get().WallMilliseconds();
    // Needs `showing` and `openedAtMs` set first: while `showing` is false it would give 0.
    lastSecondsLeft = SecondsLeft();
    OnOpened.Invoke(content.placementId);
    OnSecondsLeftChanged.Invoke(lastSecondsLeft);
}

double DemoAdProvider::ElapsedMilliseconds() const {
    return static_cast<double>(Engine::Clock::Get().WallMilliseconds() - openedAtMs);
}

bool DemoAdProvider::CountdownEnded() const { return showing && ElapsedMilliseconds() >= duration * 1000.0; }

int DemoAdProvider::SecondsLeft() const {
    if (!showing) return 0;
    // With a duration of 5, 1200 ms elapsed leave 3800, which rounds up to 4; 0 comes only at 5000
    // ms, the moment `CountdownEnded` turns true.
    const double left = duration * 1000.0 - ElapsedMilliseconds();
    return left <= 0.0 ? 0 : static_cast<int>(std::ceil(left / 1000.0));
}

void DemoAdProvider::Update() {
    if (!showing) return;
    const int left = SecondsLeft();
    if (left == lastSecondsLeft) return;
    lastSecondsLeft = left;
    OnSecondsLeftChanged.Invoke(left);
}

void DemoAdProvider::Close() {
    if (!showing) return;
    // Worked out before `showing` is cleared, or `CountdownEnded` would be false and a fully
    // watched video would count as skipped.
    const ShowResult result = CountdownEnded() ? ShowResult::Finished : ShowResult::Skipped;
    showing = false;
    OnFinish finish = std::move(pending);
    pending = nullptr;
    // Raised before the callback runs: the callback may open the next advertisement, whose panel a
    // later `OnClosed` would hide.
    OnClosed.Invoke(result);
    if (finish) finish(result);
}

}  // namespace Quernfield_Asset::Script::Advertising
