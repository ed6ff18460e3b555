/*
 * Runs the game between its screens: it starts a level or the daily puzzle, records found words,
 * completes boards, hands out and spends hints, and keeps the lot in one save file. The methods
 * share progress, which Save writes whole, and activeBoardState, which points into
 * progress.savedBoardStates or is null when no board is in play; code that erases that record or
 * replaces the map must null the pointer. Awake loads the progress first. From there a board's
 * path is StartLevel, OnWordFound, BoardComplete, ShowCompleteScreen and OnCompleteScreenShown,
 * which starts the next level or returns to a menu.
 */
#include "game/Game/GameManager.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Settings.h"
#include "game/Game/BoardProgress.h"
#include "game/Game/DailySchedule.h"
#include "game/Game/HintRules.h"
#include "game/Game/SaveFile.h"
#include "game/Game/Utilities.h"
#include "game/PlayField/LetterBoard.h"
#include "game/PlayField/LetterTile.h"
#include "game/PlayField/WordGrid.h"
#include "game/UI/AudioController.h"
#include "game/UI/UIScreenController.h"

namespace Tollgrove::WordGame {

using Quernfield_Asset::Script::Advertising::AdService;
using ::WordGame::Scripts::UI::AudioController;

// Set-up at creation, before any screen is shown. No level is started here: the menus start one.
void GameManager::Awake() {
    SingletonComponent<GameManager>::Awake();
    // Any stored value but 1 means off; reading does not write the setting back.
    soundEnabled = Engine::Settings::GetInt(kSoundStorageKey, 1) == 1;
    if (letterTileTemplate) {
        letterTilePool = std::make_unique<ObjectPool>(letterTileTemplate.Get(), kLetterTilePoolSize, transform());
    } else {
        Engine::Log::Warning("[GameManager] No letterTileTemplate is set; the letter tile pool starts empty.");
        // An empty pool rather than none, so LetterTilePool() is not null after Awake.
        letterTilePool = std::make_unique<ObjectPool>(nullptr, 0, transform());
    }
    // A manual clock promises repeatable runs (tests, scripted runs): the daily draws repeat with it.
    if (Engine::Clock::Get().IsManual()) DailySchedule::SeedDraws(kRepeatableDrawSeed);
    // Starts from blank progress because LoadSave keeps completed levels already in memory and
    // ApplyStartingValues sets just three fields; leftovers would otherwise show through.
    progress = SaveData{};
    activeBoardState = nullptr;
    // False covers both a first run and a file that could not be read; either way progress is
    // still blank here and a new game begins.
    if (!LoadSave()) ApplyStartingValues();
    ValidateActiveLevel();
    if (LetterBoard* board = letterBoard.Get()) board->Initialize();
    if (WordGrid* grid = wordGrid.Get()) grid->Initialize();
    if (LetterBoard* board = letterBoard.Get(); board != nullptr && !wordFoundHandle) {
        // Weak: the board may outlive the manager.
        Engine::Ref<GameManager> self = this;
        // The stored handle lets OnDestroy unsubscribe, and its presence keeps a second Awake from
        // subscribing again, which would handle one word twice.
        wordFoundHandle = board->OnWordFound.Add(
            [self](const std::u16string& word, const std::vector<LetterTile*>& tiles, bool foundAllWords) {
                if (GameManager* manager = self.Get()) manager->OnWordFound(word, tiles, foundAllWords);
            });
    }
}

// Subscribed once: a manager disabled and enabled again must not earn two hints per video.
void GameManager::OnEnable() {
    if (rewardVideoHandle) return;
    Engine::Ref<GameManager> self = this;
    rewardVideoHandle =
        AdService::RewardVideoCompleted.Add([self](const void* sender, const AdService::EventArgs& args) {
            if (GameManager* manager = self.Get()) manager->OnRewardVideoComplete(sender, args);
        });
}

// The ad service's event is static and outlives the scene; leave nothing behind in it.
void GameManager::OnDestroy() {
    if (rewardVideoHandle) AdService::RewardVideoCompleted.Remove(*rewardVideoHandle);
    rewardVideoHandle.reset();
    if (LetterBoard* board = letterBoard.Get(); board != nullptr && wordFoundHandle) {
        board->OnWordFound.Remove(*wordFoundHandle);
    }
    wordFoundHandle.reset();
}

// For a new game. Index -1 means that no daily puzzle has been drawn yet, which StartDailyPuzzle
// tests for; BoardComplete counts levelsToCompleteBeforeAd down from the value set here.
void GameManager::ApplyStartingValues() {
    progress.activeDailyPuzzleIndex = -1;
    progress.currentHints = startingHints;
    progress.levelsToCompleteBeforeAd = adLevelCompleteAmount;
}

// A saved level that the catalogue no longer has must not be offered by the continue button.
void GameManager::ValidateActiveLevel() {
    for (const auto& category : CategoryInfos()) {
        if (category->name != progress.activeCategory) continue;
        // Valid indices end one below the size: with 20 levels a saved 19 is kept and 20 is
        // dropped.
        if (progress.activeLevelIndex < static_cast<std::int32_t>(category->levelInfos.size())) return;
        break;
    }
    // Changed in memory only; the file keeps the old level until the next Save.
    progress.activeCategory.clear();
    progress.activeLevelIndex = 0;
}

void GameManager::SetSoundEnabled(bool enabled) {
    soundEnabled = enabled;
    Engine::Settings::SetInt(kSoundStorageKey, enabled ? 1 : 0);
}

// Built from the settings on first use and then kept, so settings changed afterwards do not reach
// it. Awake already triggers that first use through ValidateActiveLevel.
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

// Compares by identity, not by name, so repeated calls append the daily category once. The result
// is the live vector, and the append can reallocate it: hold no iterators into it across a call.
std::vector<std::shared_ptr<CategoryInfo>>& GameManager::CategoryInfos() {
    CategoryInfo* daily = DailyPuzzleInfo();
    bool present = false;
    for (const auto& category : categoryInfos) present = present || category.get() == daily;
    if (!present) categoryInfos.push_back(dailyPuzzleInfo);
    return categoryInfos;
}

// Points at the category object, not at its slot in the list, so the result survives growth of the
// vector.
CategoryInfo* GameManager::GetCategoryInfo(std::string_view categoryName) {
    for (const auto& category : CategoryInfos()) {
        if (category->name == categoryName) return category.get();
    }
    return nullptr;
}

// Looks under the same board id that BoardComplete writes. An id that is absent, or stored as
// false, counts as not completed.
bool GameManager::IsLevelCompleted(const CategoryInfo& categoryInfo, std::int32_t levelIndex) const {
    auto it = progress.completedLevels.find(Utilities::FormatBoardId(categoryInfo.name, levelIndex));
    return it != progress.completedLevels.end() && it->second;
}

// Walks the catalogue's levels rather than the stored ids, so ids the catalogue does not have
// cannot inflate the figure BoardComplete compares with the category size.
std::int32_t GameManager::GetCompletedLevelCount(const CategoryInfo& categoryInfo) const {
    std::int32_t count = 0;
    for (std::size_t i = 0; i < categoryInfo.levelInfos.size(); ++i) {
        if (IsLevelCompleted(categoryInfo, static_cast<std::int32_t>(i))) ++count;
    }
    return count;
}

// Builds two pairs of parallel lists: words with foundWords, and tileLetters with tileStates.
// Empty cells keep their place, so indices match the board: 16 cells with 14 letters give 16
// entries, two of them u'\0' and NotUsed.
GameManager::BoardState GameManager::CreateNewBoardState(const WordBoard& wordBoard) {
    BoardState state;
    state.wordBoardId = wordBoard.id;
    state.wordBoardSize = wordBoard.size;
    state.words = wordBoard.words;
    state.nextHintIndex = 0;
    state.foundWords.assign(wordBoard.words.size(), false);
    state.tileLetters.reserve(wordBoard.wordTiles.size());
    state.tileStates.reserve(wordBoard.wordTiles.size());
    for (const WordBoard::WordTile& tile : wordBoard.wordTiles) {
        state.tileLetters.push_back(tile.hasLetter ? tile.letter : u'\0');
        state.tileStates.push_back(tile.hasLetter ? TileState::UsedButNotFound : TileState::NotUsed);
    }
    return state;
}

// Loads the board before changing anything, so a board that cannot be loaded fails even when a
// saved state exists for it. A level begun earlier continues from its saved record; otherwise a
// new record is stored.
bool GameManager::StartLevel(std::string_view category, std::int32_t levelIndex) {
    const std::string boardId = Utilities::FormatBoardId(category, levelIndex);
    std::optional<WordBoard> wordBoard = Utilities::LoadWordBoard(boardId);
    if (!wordBoard) {
        // The level did not start: the active level must keep naming the board that is in play.
        Engine::Log::Error("Could not load WordBoard with the boardId: " + boardId);
        return false;
    }
    // The temporary string matters: OnCompleteScreenShown passes activeCategory itself, so the
    // view may point into the string being assigned.
    progress.activeCategory = std::string(category);
    progress.activeLevelIndex = levelIndex;
    auto saved = progress.savedBoardStates.find(boardId);
    if (saved == progress.savedBoardStates.end()) {
        BoardState state = CreateNewBoardState(*wordBoard);
        if (state.wordBoardId != boardId) {
            // The save file keys states by this id; another one would never be found again.
            Engine::Log::Warning(Engine::Concat("[GameManager] The board file ", boardId, " names itself ",
                                                state.wordBoardId, "; its state is kept as ", boardId, "."));
            state.wordBoardId = boardId;
        }
        saved = progress.savedBoardStates.emplace(boardId, std::move(state)).first;
    }
    // Points at the map's own record, so later changes to the board reach the next Save without
    // copying back. A std::map keeps this address valid while other entries are added or erased.
    activeBoardState = &saved->second;
    Save();
    SetupActiveBoard();
    return true;
}

void GameManager::SetupActiveBoard() {
    if (activeBoardState == nullptr) {
        Engine::Log::Error("[GameManager] No activeBoardState when SetupActiveBoard was called.");
        return;
    }
    if (LetterBoard* board = letterBoard.Get()) board->Setup(*activeBoardState);
    if (WordGrid* grid = wordGrid.Get()) grid->Setup(*activeBoardState);
}

// While the lock holds and the index fits the pool, the same puzzle is started again. Otherwise
// its saved state and completion mark are discarded and a new one is drawn. With a pool of 30, a
// locked index 29 is kept and 30 is replaced.
bool GameManager::StartDailyPuzzle() {
    if (dailyPuzzles.empty()) return false;
    const auto count = static_cast<std::int32_t>(dailyPuzzles.size());
    std::int32_t& index = progress.activeDailyPuzzleIndex;
    if (index != -1) {
        // A puzzle the pool no longer has cannot be resumed; it is replaced like an expired one.
        if (IsDailyPuzzleLocked() && index >= 0 && index < count) return StartLevel(dailyPuzzleId, index);
        const std::string boardId = Utilities::FormatBoardId(dailyPuzzleId, index);
        auto saved = progress.savedBoardStates.find(boardId);
        if (saved != progress.savedBoardStates.end()) {
            // The pointer must go before the record it points to is erased.
            if (activeBoardState == &saved->second) activeBoardState = nullptr;
            progress.savedBoardStates.erase(saved);
        }
        // Without this, a puzzle drawn a second time would already count as completed.
        progress.completedLevels.erase(boardId);
    }
    index = DailySchedule::DrawPuzzle(count);
    if (StartLevel(dailyPuzzleId, index)) return true;
    // StartLevel saved nothing; the draw and the discarded puzzle must not wait for some later save.
    Save();
    return false;
}

// Reads the clock on each call, so the lock opens by itself, with no timer or save involved.
bool GameManager::IsDailyPuzzleLocked() const {
    return DailySchedule::IsLocked(progress.nextDailyPuzzleAt, Engine::Clock::Get().LocalNow());
}

std::string GameManager::DailyPuzzleCountdownText() const {
    return DailySchedule::CountdownText(progress.nextDailyPuzzleAt, Engine::Clock::Get().LocalNow());
}

void GameManager::OnWordFound(const std::u16string& word, const std::vector<LetterTile*>& letterTiles,
                              bool foundAllWords) {
    if (activeBoardState == nullptr) {
        Engine::Log::Warning("[GameManager] A word was found with no board in play; it is not recorded.");
        return;
    }
    // Changes the active record in place, so it has to come before the save that stores it.
    BoardProgress::MarkFound(*activeBoardState, word, letterTiles);
    // The last word completes the board in the same save: a run ended while its letters fly must not
    // leave a board with nothing left to find behind.
    bool hintAwarded = false;
    if (foundAllWords) {
        hintAwarded = BoardComplete();
    } else {
        Save();
    }
    // Raised before FoundWord because without a grid the callback below runs at once; raised
    // later, the flag would stay set.
    animatingWord = true;
    AudioController* audio = AudioController::Instance();
    if (audio != nullptr && foundAllWords) audio->PlayWinSfx();
    if (audio != nullptr && !foundAllWords) audio->PlayMatchSfx();
    Engine::Ref<GameManager> self = this;
    // Captures hintAwarded by value: the completion is already settled and saved, but the complete
    // screen shows only after the animation.
    auto landed = [self, foundAllWords, hintAwarded](Engine::GameObject*) {
        GameManager* manager = self.Get();
        if (manager == nullptr) return;
        if (foundAllWords) manager->ShowCompleteScreen(hintAwarded);
        manager->animatingWord = false;
    };
    if (WordGrid* grid = wordGrid.Get()) {
        grid->FoundWord(word, letterTiles, landed);
    } else {
        landed(nullptr);
    }
}

// Settles a finished board and saves once at the end. The active category and index stay as they
// are, because OnCompleteScreenShown works out the next level from them. Returns whether a hint
// was earned.
bool GameManager::BoardComplete() {
    const std::string boardId = Utilities::FormatBoardId(progress.activeCategory, progress.activeLevelIndex);
    bool hintAwarded = false;
    // A daily puzzle also sets its lock here, at completion: finished at 21:30, it is locked for
    // two and a half hours, until midnight.
    if (progress.activeCategory != dailyPuzzleId) {
        const CategoryInfo* category = GetCategoryInfo(progress.activeCategory);
        // Must be asked before the level is marked completed below. In a category of 20, the last
        // open level sees a count of 19 and earns the hint; marked first, it would look like a
        // replay.
        if (category != nullptr &&
            HintRules::CompletionEarnsHint(IsLevelCompleted(*category, progress.activeLevelIndex),
                                           GetCompletedLevelCount(*category),
                                           static_cast<std::int32_t>(category->levelInfos.size()))) {
            progress.currentHints += 1;
            hintAwarded = true;
        }
    } else {
        // The daily puzzle always earns its hint.
        progress.nextDailyPuzzleAt = DailySchedule::NextMidnight(Engine::Clock::Get().LocalNow());
        progress.currentHints += 1;
        hintAwarded = true;
    }
    progress.completedLevels[boardId] = true;
    // Nulled first, as it points into the record erased next. Until another StartLevel,
    // RestartBoard does nothing and further words are not recorded.
    activeBoardState = nullptr;
    progress.savedBoardStates.erase(boardId);
    // Every completion counts, replays and daily puzzles included.
    progress.levelsToCompleteBeforeAd -= 1;
    Save();
    return hintAwarded;
}

void GameManager::ShowCompleteScreen(bool hintAwarded) {
    // Without screens there is no callback to wait for, so the flow moves on directly.
    if (!UIScreenController::Exists()) {
        OnCompleteScreenShown();
        return;
    }
    UIScreenController* screens = UIScreenController::Instance();
    // A show asked for during a slide is dropped, and the flow would stop with it: wait for the slide.
    if (screens->IsAnimating()) {
        // Calls the whole method again, so the checks repeat for as long as a slide is running.
        StartTimer(0.0, [this, hintAwarded] { ShowCompleteScreen(hintAwarded); });
        return;
    }
    Engine::Ref<GameManager> self = this;
    // The flow goes on from the callback; the std::any hands hintAwarded to the complete screen.
    screens->Show(UIScreenController::CompleteScreenId, false, true, true, TweenStyle::EaseOut,
                  [self] {
                      if (GameManager* manager = self.Get()) manager->OnCompleteScreenShown();
                  },
                  std::any(hintAwarded));
}

void GameManager::OnCompleteScreenShown() {
    const CategoryInfo* category = GetCategoryInfo(progress.activeCategory);
    // Worked out before LeaveToMenu clears the active category.
    const bool daily = progress.activeCategory == dailyPuzzleId;
    // In a category of 20 levels, finishing index 18 starts 19, while finishing 19 gives 20 and
    // leads back to the categories.
    if (daily || category == nullptr ||
        progress.activeLevelIndex + 1 >= static_cast<std::int32_t>(category->levelInfos.size())) {
        LeaveToMenu(daily ? UIScreenController::MainScreenId : UIScreenController::CategoriesScreenId);
    } else if (!StartLevel(progress.activeCategory, progress.activeLevelIndex + 1)) {
        // The next level cannot be played: the category list rather than a game screen with no board.
        LeaveToMenu(UIScreenController::CategoriesScreenId);
    }
    // Reached in each case above, since the complete screen has to go whether a level or a menu
    // comes next.
    WaitThenHideCompleteScreen();
}

// Clears the active level before saving, so the save file no longer names the finished one.
void GameManager::LeaveToMenu(std::string_view screenId) {
    progress.activeCategory.clear();
    progress.activeLevelIndex = -1;
    Save();
    if (UIScreenController::Exists()) {
        UIScreenController::Instance()->Show(screenId, true, false, false, TweenStyle::EaseOut);
    }
}

void GameManager::WaitThenHideCompleteScreen() {
    hideCompleteTimer = StartTimer(kCompleteScreenSeconds, [this] {
        // Zero marks that no hide is pending, so it is set as soon as the timer fires.
        hideCompleteTimer = 0;
        if (UIScreenController::Exists()) {
            UIScreenController::Instance()->HideOverlay(UIScreenController::CompleteScreenId, true,
                                                        TweenStyle::EaseIn);
        }
    });
}

// Resets the record in place, which keeps activeBoardState valid, and then lays the play field out
// again from it.
void GameManager::RestartBoard() {
    if (activeBoardState == nullptr) return;
    BoardProgress::Restart(*activeBoardState);
    Save();
    SetupActiveBoard();
}

// A hint is paid for only when a letter was shown: 3 hints become 2, but stay 3 when the grid has
// none to reveal. With 0 hints a video is requested, and its reward arrives through
// OnRewardVideoComplete.
void GameManager::DisplayNextHint() {
    if (HintRules::RequestsVideo(activeBoardState != nullptr, progress.currentHints)) {
        AdService::ShowAd(AdService::AddAdvertisementType::RewardVideo, nullptr);
        return;
    }
    if (RevealHintLetter()) {
        progress.currentHints -= 1;
        Save();
    }
}

// Neither charges a hint nor saves; both callers do that themselves because they count
// differently.
bool GameManager::RevealHintLetter() {
    WordGrid* grid = wordGrid.Get();
    if (activeBoardState == nullptr || grid == nullptr) return false;
    int wordIndex = -1;
    int letterIndex = -1;
    // A local copy, written back on success, so a failed reveal leaves the record unchanged.
    int nextHintIndex = activeBoardState->nextHintIndex;
    if (!grid->DisplayNextHint(nextHintIndex, wordIndex, letterIndex)) return false;
    activeBoardState->nextHintIndex = nextHintIndex;
    activeBoardState->hintLettersShown.push_back({wordIndex, letterIndex});
    return true;
}

void GameManager::AddHint() {
    progress.currentHints += 1;
    Save();
}

void GameManager::OnRewardVideoComplete(const void* sender, const AdService::EventArgs& args) {
    (void)sender;
    (void)args;
    // Added first so that the reveal below can be paid from it: a count of 0 goes to 1 and back to
    // 0, or stays 1 when no letter is shown.
    progress.currentHints += 1;
    // Without a board in play the hint is kept: asking for the next video here would chain ads without
    // end. With a board it is spent on a letter at once, or kept when no letter is left.
    if (activeBoardState != nullptr && RevealHintLetter()) progress.currentHints -= 1;
    Save();
}

// The callers here play on after a failure. The progress stays in memory, and since the file is
// rewritten whole, the next successful save catches up.
bool GameManager::Save() {
    Engine::FileStore::Status written = SaveFile::Write(SaveDataPath(), progress);
    if (written) return true;
    Engine::Log::Error(Engine::Concat("[GameManager] The save file could not be written: ", written.error().message));
    return false;
}

bool GameManager::LoadSave() {
    SaveFile::LoadResult read = SaveFile::Load(SaveDataPath(), Engine::Clock::Get().LocalNow());
    for (const std::string& warning : read.warnings) Engine::Log::Warning(Engine::Concat("[GameManager] ", warning));
    if (!read.error.empty()) Engine::Log::Error(Engine::Concat("[GameManager] ", read.error));
    // Warnings may accompany a successful load, so the status alone decides; up to here progress
    // is unchanged.
    if (read.status != SaveFile::ReadStatus::Loaded) return false;
    // The completed-levels map is added to, not replaced.
    std::map<std::string, bool> completed = std::move(progress.completedLevels);
    progress = std::move(read.data);
    // On a clash merge keeps the entry already in memory: memory A=true with file A=false, B=true
    // gives A=true, B=true.
    completed.merge(progress.completedLevels);
    progress.completedLevels = std::move(completed);
    // The map it pointed into has been replaced; no board is in play until StartLevel picks one.
    activeBoardState = nullptr;
    return true;
}

JsonValue GameManager::ConvertBoardStateToJson(const BoardState& boardState) {
    return SaveFile::ConvertBoardStateToJson(boardState);
}

std::optional<GameManager::BoardState> GameManager::CreateBoardStateFromJson(const JsonNode& node) {
    std::string error;
    std::optional<BoardState> state = SaveFile::CreateBoardStateFromJson(node, error);
    if (!state) Engine::Log::Warning(Engine::Concat("[GameManager] Unreadable board state: ", error));
    return state;
}

// Save and LoadSave both take the path from here, so they use the same file.
std::string GameManager::SaveDataPath() {
    return (Engine::Application::PersistentDataPath() / "save.dat").string();
}

}  // namespace Tollgrove::WordGame
