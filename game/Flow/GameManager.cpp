/*
 * Joins the scene, the catalogue and the player's settings to the level flow, which does the
 * actual work of playing. Awake loads the stored state, passes the views to the flow and listens
 * for traced words; OnEnable listens for completed reward videos. Both events, like the menu
 * calls, are forwarded to the flow, which reaches back through its Host interface for categories,
 * the daily puzzle count and timers. The catalogue has to be applied before Awake, because its
 * numbers are handed to the flow there.
 */
#include "game/Flow/GameManager.h"

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "game/Game/BoardProgress.h"
#include "game/Game/DailySchedule.h"
#include "game/Game/SaveFile.h"
#include "game/Game/Utilities.h"

namespace Tollgrove::WordGame {

using Quernfield_Asset::Script::Advertising::AdService;

// Set-up at creation, before any screen is shown. No level is started here: the menus start one.
void GameManager::Awake() {
    // Registers this instance before the rest of the set-up, so code called from here on can find
    // it through Instance(), unless another live manager already holds that place.
    SingletonComponent<GameManager>::Awake();
    // Any stored value but 1 means off; reading does not write the setting back.
    soundEnabled = Engine::Settings::GetInt(kSoundStorageKey, 1) == 1;
    // Both branches create a pool, so LetterTilePool() is not null after Awake. Without a
    // template, GetObject logs an error and returns nullptr.
    if (letterTileTemplate) {
        letterTilePool = std::make_unique<ObjectPool>(letterTileTemplate.Get(), kLetterTilePoolSize, transform());
    } else {
        Engine::Log::Warning("[GameManager] No letterTileTemplate is set; the letter tile pool starts empty.");
        letterTilePool = std::make_unique<ObjectPool>(nullptr, 0, transform());
    }
    // The flow gets its views before Load and before the boards are initialized, so they are in
    // place for whatever those steps trigger.
    flow.letterBoard = letterBoard;
    flow.wordGrid = wordGrid;
    flow.screens = screens;
    flow.sounds = sounds;
    flow.Load(startingHints, adLevelCompleteAmount);
    if (LevelFlow::LetterBoardView* board = letterBoard.Get()) board->Initialize();
    if (LevelFlow::WordGridView* grid = wordGrid.Get()) grid->Initialize();
    // The check of wordFound keeps a second listener from being added, which would report each
    // traced word twice.
    if (LevelFlow::LetterBoardView* board = letterBoard.Get(); board != nullptr && !wordFound) {
        // Weak: the board may outlive the manager.
        Engine::Ref<GameManager> self = this;
        wordFound = board->AddWordFoundListener([self](const LevelFlow::TracedWord& traced) {
            if (GameManager* manager = self.Get()) manager->OnWordFound(traced);
        });
    }
}

// Subscribed once: a manager disabled and enabled again must not earn two hints per video.
void GameManager::OnEnable() {
    if (rewardVideo) return;
    Engine::Ref<GameManager> self = this;
    rewardVideo =
        AdService::RewardVideoCompleted.Subscribe([self](const void* sender, const AdService::EventArgs& args) {
            if (GameManager* manager = self.Get()) manager->OnRewardVideoComplete(sender, args);
        });
}

// The ad service's event is static and outlives the scene; leave nothing behind in it.
void GameManager::OnDestroy() {
    rewardVideo.Reset();
    wordFound.Reset();
}

void GameManager::SetSoundEnabled(bool enabled) {
    // The value is written as exactly 1 or 0 because Awake takes only 1 as on.
    soundEnabled = enabled;
    Engine::Settings::SetInt(kSoundStorageKey, enabled ? 1 : 0);
}

// Built once and then kept, so later changes to the daily puzzle fields show only after
// SetDailyPuzzleInfo(nullptr) has dropped it. The returned pointer is borrowed; the shared
// pointers keep the object alive.
CategoryInfo* GameManager::DailyPuzzleInfo() {
    if (!dailyPuzzleInfo) {
        dailyPuzzleInfo = std::make_shared<CategoryInfo>();
        dailyPuzzleInfo->name = std::string(dailyPuzzleId);
        dailyPuzzleInfo->displayName = dailyPuzzleDisplayName;
        dailyPuzzleInfo->icon = dailyPuzzleIcon;
        dailyPuzzleInfo->levelInfos = dailyPuzzles;
    }
    return dailyPuzzleInfo.get();
}

void GameManager::SetDailyPuzzleInfo(std::shared_ptr<CategoryInfo> info) { dailyPuzzleInfo = std::move(info); }

void GameManager::ApplyCatalogue(const Catalogue& catalogue) {
    startingHints = catalogue.startingHints;
    adLevelCompleteAmount = catalogue.adLevelCompleteAmount;
    categoryInfos = catalogue.PlayableCategories();
    dailyPuzzles = catalogue.dailyPuzzles;
    dailyPuzzleDisplayName = catalogue.dailyPuzzleDisplayName;
    dailyPuzzleIcon = catalogue.dailyPuzzleIcon;
    // Drops the category built from the former settings. The list assigned above no longer
    // contains it either, so the next CategoryInfos call builds a new one from the new fields and
    // appends it.
    SetDailyPuzzleInfo(nullptr);
}

bool GameManager::LoadCatalogue(std::string_view resourceName) {
    std::optional<Catalogue> catalogue = Catalogue::Load(resourceName);
    if (!catalogue) return false;
    ApplyCatalogue(*catalogue);
    return true;
}

std::vector<std::shared_ptr<CategoryInfo>>& GameManager::CategoryInfos() {
    CategoryInfo* daily = DailyPuzzleInfo();
    bool present = false;
    // Compares addresses, not names, so repeated calls append the cached daily category just once.
    for (const auto& category : categoryInfos) present = present || category.get() == daily;
    if (!present) categoryInfos.push_back(dailyPuzzleInfo);
    return categoryInfos;
}

// Searches through CategoryInfos() rather than the field, so the daily category is found even if
// nobody has asked for the list yet.
CategoryInfo* GameManager::GetCategoryInfo(std::string_view categoryName) {
    for (const auto& category : CategoryInfos()) {
        if (category->name == categoryName) return category.get();
    }
    return nullptr;
}

bool GameManager::IsLevelCompleted(const CategoryInfo& categoryInfo, std::int32_t levelIndex) const {
    return flow.IsLevelCompleted(categoryInfo, levelIndex);
}

std::int32_t GameManager::GetCompletedLevelCount(const CategoryInfo& categoryInfo) const {
    return flow.GetCompletedLevelCount(categoryInfo);
}

GameManager::BoardState GameManager::CreateNewBoardState(const WordBoard& wordBoard) {
    return BoardProgress::NewState(wordBoard);
}

bool GameManager::StartLevel(std::string_view category, std::int32_t levelIndex) {
    return flow.StartLevel(category, levelIndex);
}

bool GameManager::StartDailyPuzzle() { return flow.StartDailyPuzzle(); }

bool GameManager::IsDailyPuzzleLocked() { return flow.IsDailyPuzzleLocked(); }

std::string GameManager::DailyPuzzleCountdownText() {
    return DailySchedule::CountdownText(flow.DailyLockEnd(), Engine::Clock::Get().LocalNow());
}

// Uses the same lock end as DailyPuzzleCountdownText, so the spoken time and the displayed time
// describe the same lock.
std::string GameManager::DailyPuzzleTimeLeftSpoken() {
    const Engine::LocalDateTime now = Engine::Clock::Get().LocalNow();
    return DailySchedule::SpokenCountdown(DailySchedule::RemainingMilliseconds(flow.DailyLockEnd(), now));
}

void GameManager::OnWordFound(const LevelFlow::TracedWord& traced) { flow.OnWordFound(traced); }

void GameManager::RestartBoard() { flow.RestartBoard(); }

void GameManager::DisplayNextHint() { flow.DisplayNextHint(); }
void GameManager::WatchVideoForHint() { flow.WatchVideoForHint(); }

void GameManager::AddHint() { flow.AddHint(); }

// The parameters are there to match the event's signature. The flow decides whether the hint is
// spent or kept.
void GameManager::OnRewardVideoComplete(const void* sender, const AdService::EventArgs& args) {
    (void)sender;
    (void)args;
    flow.OnRewardVideoComplete();
}

bool GameManager::Save() { return flow.Save(); }

bool GameManager::LoadSave() { return flow.LoadSave(); }

JsonValue GameManager::ConvertBoardStateToJson(const BoardState& boardState) {
    return SaveFile::ConvertBoardStateToJson(boardState);
}

// Turns the parser's error into a warning and an empty result, so callers test for a value and the
// reason is found in the log.
std::optional<GameManager::BoardState> GameManager::CreateBoardStateFromJson(const JsonNode& node) {
    Engine::Result<BoardState> state = SaveFile::CreateBoardStateFromJson(node);
    if (!state) {
        Engine::Log::Warning(Engine::Concat("[GameManager] Unreadable board state: ", state.error().message));
        return std::nullopt;
    }
    return std::move(*state);
}

std::string GameManager::SaveDataPath() { return LevelFlow::SaveDataPath(); }

}  // namespace Tollgrove::WordGame
