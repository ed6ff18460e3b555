#pragma once

#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/UI/DailyStatsPanel.h"
#include "game/UI/ProgressRing.h"
#include "game/UI/UIScreen.h"

namespace Tollgrove::WordGame {

/// The main screen ("main"): overall progress, the continue button naming the level it starts, and the
/// ways to the category list and the settings, and the free hint (a rewarded video for one more hint) with
/// the hints the player holds. The back key opens the exit panel and closes it again.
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
    /// The daily puzzle's stats, opened by `StatsButton`.
    Engine::Ref<DailyStatsPanel> statsPanel;
    /// "YOU HAVE n HINTS" on the free hint button.
    Engine::Ref<Engine::Text> hintCountText;

    std::string continueBtnCategory;
    std::int32_t continueBtnLevelIndex = 0;

    void OnShowing(const ScreenData& data) override;
    void OnBackClicked() override;

    void OnCategoryButtonClicked();
    void OnContinueButtonClicked();
    /// Opens the create screen, where the player makes a board of their own words.
    void OnCreateButtonClicked();
    void OnSettingsButtonClicked();
    /// The free hint: a rewarded video whose hint is added to the count.
    void OnFreeHintClicked();
    void OnStatsButtonClicked();
    /// The stats panel's CLOSE, or a tap beside its card.
    void OnStatsCloseClicked();
    /// The exit panel's Cancel.
    void OnExitCancelClicked();

protected:
    /// Follows the hint count (a video watched from here adds to it while the screen is up).
    /// Also opens a board code given at start (`--board`, a link) once this is the screen in place.
    void Update() override;

private:
    void ShowHintCount();
    void ShowProgress();
    void ChooseContinueTarget();

    std::int32_t shownHints = -1;
};

}  // namespace Tollgrove::WordGame
