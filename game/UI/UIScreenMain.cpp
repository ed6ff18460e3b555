/*
 * Keeps the main screen's labels, ring and continue button in step with the game manager, and
 * turns button presses into screen changes, panels or a level start. Each showing closes the
 * panels, then refreshes the hint count, the progress and the continue target; while the screen is
 * up, `Update` follows the hint count alone. `ChooseContinueTarget` leaves its choice in two
 * fields, and the continue button later starts what they hold without choosing again. Without a
 * manager the three refresh steps return early and leave the widgets as they were.
 */
#include "game/UI/UIScreenMain.h"

#include "engine/core/Log.h"
#include "game/Ads/AdService.h"
#include "game/Flow/GameManager.h"
#include "game/UI/CategoryIcon.h"
#include "game/UI/LevelStart.h"
#include "game/UI/UIScreenController.h"
#include "game/UI/UISound.h"
#include "game/UI/UIText.h"

namespace Tollgrove::WordGame {

namespace {
// Shared by the progress sum and the search for a level to play, so that both pass over the daily
// puzzle by the same test.
bool IsDaily(std::string_view name) { return name == GameManager::dailyPuzzleId; }

void ShowScreen(std::string_view id, bool fromLeft) {
    if (UIScreenController* controller = UIScreenController::Instance())
        controller->Show(id, {.fromLeft = fromLeft});
}
}  // namespace

void UIScreenMain::OnShowing(const ScreenData& data) {
    (void)data;
    if (exitPopup.Get() != nullptr) exitPopup->SetActive(false);
    if (statsPanel.Get() != nullptr) statsPanel->gameObject()->SetActive(false);
    // Must come before `ShowHintCount`: a count from 0 up differs from -1, so the label is written
    // at each showing even when the number is the same as last time.
    shownHints = -1;
    ShowHintCount();
    ShowProgress();
    ChooseContinueTarget();
}

void UIScreenMain::Update() {
    ShowHintCount();
}

void UIScreenMain::ShowHintCount() {
    GameManager* manager = gameManager.Get();
    // Runs every frame through `Update`, so an unchanged count leaves before any text is put
    // together.
    if (manager == nullptr || manager->CurrentHints() == shownHints) return;
    shownHints = manager->CurrentHints();
    UIText::Set(hintCountText.Get(),
                Engine::Concat("YOU HAVE ", shownHints, shownHints == 1 ? " HINT" : " HINTS"));
}

void UIScreenMain::ShowProgress() {
    GameManager* manager = gameManager.Get();
    if (manager == nullptr || progressRing.Get() == nullptr) return;
    // Levels are summed over the categories, so a large category weighs more than a small one: 1
    // of 2 done and 2 of 10 done give 3 / 12 = 0.25, not the mean of the two shares.
    std::int64_t total = 0;
    std::int64_t done = 0;
    for (const auto& category : manager->CategoryInfos()) {
        if (IsDaily(category->name)) continue;
        total += static_cast<std::int64_t>(category->levelInfos.size());
        done += manager->GetCompletedLevelCount(*category);
    }
    // A catalogue without levels has nothing to show progress in: the ring stays empty.
    progressRing->SetProgress(total > 0 ? static_cast<float>(done) / static_cast<float>(total) : 0.0f);
}

void UIScreenMain::ChooseContinueTarget() {
    GameManager* manager = gameManager.Get();
    if (manager == nullptr) return;
    const std::string& active = manager->ActiveCategory();
    // The daily and a player's own board are reached from their own buttons; a player's board has no
    // category for the button to name, and would leave it "CONTINUE" over a level it cannot start.
    bool resume = !active.empty() && !IsDaily(active) && active != LevelFlow::yourBoardId;
    if (resume) {
        continueBtnCategory = active;
        continueBtnLevelIndex = manager->ActiveLevelIndex();
    } else {
        const auto& categories = manager->CategoryInfos();
        // The fallback when the search below finds no unfinished level: the first category in the
        // list at level 0, or an empty name when there are no categories.
        continueBtnCategory = categories.empty() ? std::string() : categories.front()->name;
        continueBtnLevelIndex = 0;
        bool found = false;
        for (const auto& category : categories) {
            // Once `found` is set the remaining categories are passed over, so the earliest
            // unfinished level in list order wins. With levels 0 to 2 of the first category done,
            // the index is 3 and the button reads "LEVEL 4".
            if (found || IsDaily(category->name)) continue;
            for (std::size_t i = 0; i < category->levelInfos.size() && !found; ++i) {
                if (manager->IsLevelCompleted(*category, static_cast<std::int32_t>(i))) continue;
                continueBtnCategory = category->name;
                continueBtnLevelIndex = static_cast<std::int32_t>(i);
                found = true;
            }
        }
    }
    UIText::Set(continueBtnTopText.Get(), resume ? "CONTINUE" : "PLAY");
    const CategoryInfo* info = manager->GetCategoryInfo(continueBtnCategory);
    // The top label is already set here; without info for the category, the bottom label and the
    // picture keep what they showed before.
    if (info == nullptr) return;
    UIText::Set(continueBtnBottomText.Get(),
                Engine::Concat(UIText::Upper(info->displayName), " LEVEL ", continueBtnLevelIndex + 1));
    if (continueBtnImage.Get() != nullptr) continueBtnImage->SetSprite(CategoryIcon::Get(info->icon));
}

void UIScreenMain::OnBackClicked() {
    // An open stats panel takes the back key for itself, so one press closes it and the exit panel
    // stays as it was; the next press reaches the exit panel.
    if (DailyStatsPanel* stats = statsPanel.Get(); stats != nullptr && stats->IsOpen()) {
        stats->Close();
        return;
    }
    // The back key answers the exit panel as its cancel button does.
    if (Engine::GameObject* popup = exitPopup.Get()) popup->SetActive(!popup->ActiveSelf());
}

void UIScreenMain::OnStatsButtonClicked() {
    if (DailyStatsPanel* stats = statsPanel.Get()) stats->Open();
    UISound::Click();
}

void UIScreenMain::OnStatsCloseClicked() {
    if (DailyStatsPanel* stats = statsPanel.Get()) stats->Close();
}

void UIScreenMain::OnExitCancelClicked() {
    if (exitPopup.Get() != nullptr) exitPopup->SetActive(false);
    UISound::Click();
}

void UIScreenMain::OnCategoryButtonClicked() {
    ShowScreen(UIScreenController::CategoriesScreenId, false);
    UISound::Click();
}

void UIScreenMain::OnContinueButtonClicked() {
    UISound::Click();
    LevelStart::Play(gameManager.Get(), continueBtnCategory, continueBtnLevelIndex, UIScreenController::MainScreenId);
}

void UIScreenMain::OnFreeHintClicked() {
    using Quernfield_Asset::Script::Advertising::AdService;
    GameManager* manager = gameManager.Get();
    // The video is requested only when one is available; the click sounds either way. The new
    // count reaches the label through `Update`, not from here.
    if (manager != nullptr && AdService::IsAdvertisementAvailable(AdService::AddAdvertisementType::RewardVideo))
        manager->WatchVideoForHint();
    UISound::Click();
}

void UIScreenMain::OnCreateButtonClicked() {
    ShowScreen(UIScreenController::CreateScreenId, false);
    UISound::Click();
}

void UIScreenMain::OnSettingsButtonClicked() {
    ShowScreen(UIScreenController::SettingsScreenId, false);
    UISound::Click();
}

}  // namespace Tollgrove::WordGame
