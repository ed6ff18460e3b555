#pragma once

#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Focusable.h"
#include "engine/ui/PointerHandlers.h"
#include "game/UI/UIScreen.h"

namespace Tollgrove::WordGame {

/// The how-to-play screen ("onboarding"): instruction pages slid in one over another by a tap anywhere;
/// leaving it (after the last page, or by the back key) runs the action it was shown with, or goes back
/// to the settings when it was shown without one. The keyboard's focus rests on the whole screen, so
/// that Enter or Space turns the pages as a tap does.
class UIScreenOnboarding : public UIScreen, public Engine::IPointerClickHandler, public Engine::IFocusable {
public:
    TG_COMPONENT(UIScreenOnboarding)

    /// The pages, in order; children of this screen.
    std::vector<Engine::Ref<UIScreen>> instructions;
    int index = 0;
    std::function<void()> act;

    void OnShowing(const ScreenData& data) override;
    void OnBackClicked() override;
    void OnPointerClick(const Engine::PointerEventData& eventData) override;
    bool CanTakeFocus() const override { return true; }

    void RemapReferences(Engine::ReferenceMap& map) override;

private:
    void Leave();
};

}  // namespace Tollgrove::WordGame
