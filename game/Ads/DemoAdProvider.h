#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/Ads/AdProvider.h"

namespace Quernfield_Asset::Script::Advertising {

/// The built-in advertising service: no network, no video. Showing an advertisement opens a demo panel
/// that counts down `duration` seconds on the engine's clock; closing it before the end is `Skipped`,
/// after the end `Finished`. It is supported everywhere and has content for both placements while no
/// advertisement is open.
///
/// The panel is the scene's (the full-screen `Canvas/ad`); it binds to this component:
///  - `OnOpened` -> show the panel (its argument is the placement id);
///  - `OnSecondsLeftChanged` -> the count-down label (`AdCountdownText`), from `duration` down to 0;
///  - `OnClosed` -> hide the panel (its argument is the result just reported);
///  - the close button (`AdCloseButton`) -> `Close()`.
/// Put the component on an object that stays active (the count-down runs in its `Update`), and it
/// registers itself with `AdService` when it wakes, in place of any earlier demo (a provider of another
/// kind, set by a test, is kept).
class DemoAdProvider : public Engine::Component, public AdProvider {
public:
    TG_COMPONENT_NOCOPY(DemoAdProvider)

    /// Seconds before a close counts as watched to the end.
    float duration = 5.0f;

    Engine::Event<std::string_view> OnOpened;
    Engine::Event<int> OnSecondsLeftChanged;
    Engine::Event<ShowResult> OnClosed;

    bool IsSupported() const override { return true; }
    bool IsInitialized() const override { return initialized; }
    void Initialize(std::string_view gameId, bool testMode) override;
    bool IsReady(std::string_view placementId) const override;
    std::optional<PlacementContent> GetPlacementContent(std::string_view placementId) override;
    /// Opens the panel. A second show while one is open fails at once.
    void Show(const PlacementContent& content, OnFinish onFinish) override;

    /// The player closed the panel: `Skipped` before the count-down ended, `Finished` after. Nothing
    /// when no advertisement is open.
    void Close();

    bool IsShowing() const { return showing; }
    /// Whole seconds left, rounded up (5 right after opening, 0 once it may be closed as watched).
    int SecondsLeft() const;
    bool CountdownEnded() const;
    const std::string& GameId() const { return gameId; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static bool KnownPlacement(std::string_view placementId);
    double ElapsedMilliseconds() const;

    bool initialized = false;
    bool showing = false;
    std::string gameId;
    std::int64_t openedAtMs = 0;
    int lastSecondsLeft = -1;
    OnFinish pending;
};

}  // namespace Quernfield_Asset::Script::Advertising
