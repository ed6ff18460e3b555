#pragma once

#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/UI/ProgressRing.h"
#include "game/UI/UIScreen.h"

namespace Tollgrove::WordGame {

/// The main screen ("main"): overall progress, the continue button naming the level it starts, and the
/// ways to the category list and the settings. The back key opens the exit panel.
class UIScreenMain : public UIScreen {
public:
    TG_COMPONENT(UIScreenMain)

    Engine::Ref<ProgressRing> progressRing;
    /// "PLAY" or "CONTINUE".
    Engine::Ref<Engine::Text> continueBtnTopText;
    /// "{CATEGORY} LEVEL {n}".
    Engine::Ref<Engine::Text> continueBtnBottomText;
    Engine::Ref<Engine::Image> continueBtnImage;
    Engine::Ref<Engine::GameObject> exitPopup;

    std::string continueBtnCategory;
    std::int32_t continueBtnLevelIndex = 0;

    void OnShowing(const ScreenData& data) override;
    void OnBackClicked() override;

    void OnCategoryButtonClicked();
    void OnContinueButtonClicked();
    void OnSettingsButtonClicked();
    /// The exit panel's Cancel.
    void OnExitCancelClicked();

private:
    void ShowProgress();
    void ChooseContinueTarget();
};

}  // namespace Tollgrove::WordGame
