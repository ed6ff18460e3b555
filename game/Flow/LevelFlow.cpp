#include "game/Flow/LevelFlow.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Clock.h"
#include "engine/core/Excerpt.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Resources.h"
#include "game/Board/BoardFile.h"
#include "game/Ads/AdService.h"
#include "game/Game/BoardProgress.h"
#include "game/Game/DailyRecord.h"
#include "game/Game/DailySchedule.h"
#include "game/Game/HintRules.h"
#include "game/Game/ProgressLimits.h"
#include "game/Game/SaveFile.h"
#include "game/Game/Utilities.h"

namespace Tollgrove::WordGame {

using Quernfield_Asset::Script::Advertising::AdService;

void LevelFlow::Load(std::int32_t startingHints, std::int32_t adLevelCompleteAmount) {
    progress = SaveData{};
    activeBoardState = nullptr;
    state = State::NoBoard;
    if (!LoadSave()) {
        progress.activeDailyPuzzleIndex = -1;
        progress.currentHints = ProgressLimits::ClampHints(startingHints);
        progress.levelsToCompleteBeforeAd = ProgressLimits::ClampLevelsBeforeAd(adLevelCompleteAmount);
    }
    ValidateActiveLevel();
    DailyLockEnd();  // a clock set back since the last run
}

// A saved level that the catalogue no longer has must not be offered by the continue button.
void LevelFlow::ValidateActiveLevel() {
    const CategoryInfo* category = host.GetCategoryInfo(progress.activeCategory);
    if (category != nullptr && progress.activeLevelIndex < static_cast<std::int32_t>(category->levelInfos.size()))
        return;
    progress.activeCategory.clear();
    progress.activeLevelIndex = 0;
}

bool LevelFlow::StartLevel(std::string_view category, std::int32_t levelIndex) {
    // A level started while a daily's card waits (only code can) takes the card away first.
    CloseCompleteScreen();
    const std::string boardId = Utilities::FormatBoardId(category, levelIndex);
    std::optional<WordBoard> wordBoard = Utilities::LoadWordBoard(boardId);
    if (!wordBoard) {
        // The level did not start: the active level must keep naming the board that is in play.
        Engine::Log::Error("Could not load WordBoard with the boardId: " + Engine::Excerpt(boardId, 80));
        return false;
    }
    progress.activeCategory = std::string(category);
    progress.activeLevelIndex = levelIndex;
    customCode.clear();
    auto saved = progress.savedBoardStates.find(boardId);
    if (saved == progress.savedBoardStates.end()) {
        BoardState fresh = BoardProgress::NewState(*wordBoard);
        if (fresh.wordBoardId != boardId) {
            // The save file keys states by this id; another one would never be found again.
            Engine::Log::Warning(Engine::Concat("[GameManager] The board file ", Engine::Excerpt(boardId, 80),
                                                " names itself ", Engine::Excerpt(fresh.wordBoardId, 80),
                                                "; its state is kept as ", Engine::Excerpt(boardId, 80), "."));
            fresh.wordBoardId = boardId;
        }
        saved = progress.savedBoardStates.emplace(boardId, std::move(fresh)).first;
    } else if (!BoardProgress::CanBeFinished(saved->second)) {
        // Found words that strand the rest (an older save, a hand edit) would leave the player stuck for
        // good: the words go back into play, the hint letters and the player's hints stay.
        Engine::Log::Warning(Engine::Concat("[GameManager] The saved board ", boardId,
                                            " cannot be finished from where it was left; it starts again."));
        BoardProgress::Restart(saved->second);
    }
    activeBoardState = &saved->second;
    Save();
    SetupActiveBoard();
    // Under the overlay the new board waits for the overlay to leave; a word flying on still flies.
    if (state != State::Completing && state != State::OverlayShown && state != State::NextLevelLaidOut)
        state = State::Playing;
    return true;
}

void LevelFlow::SetupActiveBoard() {
    if (activeBoardState == nullptr) {
        Engine::Log::Error("[GameManager] No activeBoardState when SetupActiveBoard was called.");
        return;
    }
    if (LetterBoardView* board = letterBoard.Get()) board->Setup(*activeBoardState);
    if (WordGridView* grid = wordGrid.Get()) grid->Setup(*activeBoardState);
}

bool LevelFlow::StartDailyPuzzle() {
    const std::int32_t count = host.DailyPuzzleCount();
    if (count <= 0) return false;
    const Engine::LocalDateTime now = Engine::Clock::Get().LocalNow();
    const std::int32_t today = DailyRecord::DateKey(now);
    const std::int32_t todays = DailySchedule::PuzzleForDate(now, count);
    std::int32_t& index = progress.activeDailyPuzzleIndex;
    // The day's board is kept until it is done: its found words and hint letters come back with it.
    // While locked (done, and the clock not yet past the lock) the last one is played again.
    if ((progress.dailyDate == today && index == todays) || (IsDailyPuzzleLocked() && index >= 0 && index < count))
        return StartLevel(dailyPuzzleId, index);
    if (index != -1) DropDailyBoard(Utilities::FormatBoardId(dailyPuzzleId, index));
    index = todays;
    progress.dailyDate = today;
    DailyRecord::MarkPlayed(progress.dailyDays, today);
    if (StartLevel(dailyPuzzleId, index)) return true;
    if (activeBoardState == nullptr && state == State::Playing) state = State::NoBoard;
    // StartLevel saved nothing; the new date and the dropped board must not wait for some later save.
    Save();
    return false;
}

bool LevelFlow::StartCustomBoard(const std::string& code, const WordBoard* board) {
    auto kept = progress.customBoards.find(code);
    if (kept == progress.customBoards.end()) {
        if (board == nullptr) return false;
        CustomBoardRecord record;
        record.code = code;
        for (const auto& [other, each] : progress.customBoards) record.order = std::max(record.order, each.order + 1);
        record.state = BoardProgress::NewState(*board);
        record.state.wordBoardId = code;
        kept = progress.customBoards.emplace(code, std::move(record)).first;
    } else if (BoardProgress::AllWordsFound(kept->second.state)) {
        BoardProgress::Restart(kept->second.state);
    }
    progress.activeCategory = std::string(yourBoardId);
    progress.activeLevelIndex = 0;
    customCode = code;
    activeBoardState = &kept->second.state;
    Save();
    SetupActiveBoard();
    if (state != State::Completing && state != State::OverlayShown && state != State::NextLevelLaidOut)
        state = State::Playing;
    return true;
}

const Engine::LocalDateTime& LevelFlow::DailyLockEnd() {
    const Engine::LocalDateTime end = DailySchedule::LockEnd(progress.nextDailyPuzzleAt, Engine::Clock::Get().LocalNow());
    if (end != progress.nextDailyPuzzleAt) {
        progress.nextDailyPuzzleAt = end;
        Save();
    }
    return progress.nextDailyPuzzleAt;
}

// Another date's board goes with its found words; the hint letters it showed are not given back.
void LevelFlow::DropDailyBoard(const std::string& boardId) {
    auto saved = progress.savedBoardStates.find(boardId);
    if (saved != progress.savedBoardStates.end()) {
        if (activeBoardState == &saved->second) activeBoardState = nullptr;
        progress.savedBoardStates.erase(saved);
    }
    progress.completedLevels.erase(boardId);
}

void LevelFlow::AddPlayTime(double seconds) {
    if (activeBoardState == nullptr || progress.activeCategory != dailyPuzzleId || seconds <= 0.0) return;
    if (progress.dailyDays.empty() || progress.dailyDays.back().date != progress.dailyDate ||
        progress.dailyDays.back().completed)
        return;
    playSeconds += seconds;
    // Whole seconds go into the record, which the next save keeps.
    const auto whole = static_cast<std::int32_t>(playSeconds);
    playSeconds -= whole;
    std::int32_t& kept = progress.dailyDays.back().seconds;
    kept = kept > INT32_MAX - whole ? INT32_MAX : kept + whole;
}

std::string LevelFlow::DailyShareText() const {
    const DailyDay* day = DailyRecord::LastCompleted(progress.dailyDays);
    if (day == nullptr) return {};
    return DailyRecord::ShareText(*day, DailyRecord::Summarise(progress.dailyDays, Engine::Clock::Get().LocalNow()).currentStreak);
}

DailyRecord::Summary LevelFlow::DailyStats() const {
    return DailyRecord::Summarise(progress.dailyDays, Engine::Clock::Get().LocalNow());
}

bool LevelFlow::IsDailyPuzzleLocked() { return Engine::Clock::Get().LocalNow() < DailyLockEnd(); }

// A found word's way to the overlay, step by step: recorded and saved here (the last word completes the
// board in the same save), its sound, its letters flown into the word grid; `OnWordLanded` when the first
// letter arrives; `ShowCompleteScreen` once no slide is running; `OnCompleteScreenShown` when the overlay
// is in place; `WaitThenHideCompleteScreen` one second later.
void LevelFlow::OnWordFound(const TracedWord& traced) {
    if (activeBoardState == nullptr) {
        Engine::Log::Warning("[GameManager] A word was found with no board in play; it is not recorded.");
        return;
    }
    BoardProgress::MarkFound(*activeBoardState, traced.word, traced.cells);
    // A run ended while the last letters fly must not leave a board with nothing left to find behind.
    bool hintAwarded = false;
    if (traced.foundAllWords) {
        hintAwarded = BoardComplete();
        state = State::Completing;
    } else {
        Save();
        if (state == State::Playing) state = State::WordFlying;
    }
    animatingWord = true;
    if (SoundsView* sfx = sounds.Get()) traced.foundAllWords ? sfx->PlayWinSfx() : sfx->PlayMatchSfx();
    auto landed = [this, alive = std::weak_ptr<int>(lifetime), foundAllWords = traced.foundAllWords, hintAwarded] {
        if (!alive.expired()) OnWordLanded(foundAllWords, hintAwarded);
    };
    if (WordGridView* grid = wordGrid.Get()) {
        grid->FlyFoundWord(traced, landed);
    } else {
        landed();
    }
}

// The first fly-over to land clears the flag, whichever word it carried: the flag is for the screens,
// not a lock.
void LevelFlow::OnWordLanded(bool foundAllWords, bool hintAwarded) {
    if (foundAllWords) ShowCompleteScreen(hintAwarded);
    animatingWord = false;
    if (state == State::WordFlying) state = State::Playing;
}

bool LevelFlow::BoardComplete() {
    if (progress.activeCategory == yourBoardId) {
        // A player's board keeps its found words like a level's, and earns no hint: anyone could make
        // one of two short words.
        auto kept = progress.customBoards.find(customCode);
        if (kept != progress.customBoards.end()) kept->second.completed = true;
        activeBoardState = nullptr;
        progress.levelsToCompleteBeforeAd -= 1;
        Save();
        return false;
    }
    const std::string boardId = Utilities::FormatBoardId(progress.activeCategory, progress.activeLevelIndex);
    bool hintAwarded = false;
    if (progress.activeCategory != dailyPuzzleId) {
        const CategoryInfo* category = host.GetCategoryInfo(progress.activeCategory);
        if (category != nullptr &&
            HintRules::CompletionEarnsHint(IsLevelCompleted(*category, progress.activeLevelIndex),
                                           GetCompletedLevelCount(*category),
                                           static_cast<std::int32_t>(category->levelInfos.size()))) {
            progress.currentHints = ProgressLimits::AddHint(progress.currentHints);
            hintAwarded = true;
        }
    } else {
        // The daily puzzle always earns its hint.
        if (activeBoardState != nullptr && !progress.dailyDays.empty()) {
            DailyRecord::MarkCompleted(progress.dailyDays, progress.dailyDate,
                                       static_cast<std::int32_t>(activeBoardState->hintLettersShown.size()),
                                       progress.dailyDays.back().seconds,
                                       static_cast<std::int32_t>(activeBoardState->words.size()));
        }
        progress.nextDailyPuzzleAt = DailySchedule::NextMidnight(Engine::Clock::Get().LocalNow());
        progress.currentHints = ProgressLimits::AddHint(progress.currentHints);
        hintAwarded = true;
    }
    progress.completedLevels[boardId] = true;
    activeBoardState = nullptr;
    progress.savedBoardStates.erase(boardId);
    // Every completion counts, replays and daily puzzles included.
    progress.levelsToCompleteBeforeAd = ProgressLimits::CountCompletion(progress.levelsToCompleteBeforeAd);
    Save();
    return hintAwarded;
}

void LevelFlow::ShowCompleteScreen(bool hintAwarded) {
    ScreensView* view = screens.Get();
    if (view == nullptr) {
        OnCompleteScreenShown();
        return;
    }
    // A show asked for during a slide is dropped, and the flow would stop with it: wait for the slide.
    if (view->IsSliding()) {
        host.After(0.0, [this, hintAwarded] { ShowCompleteScreen(hintAwarded); });
        return;
    }
    view->ShowCompleteOverlay(hintAwarded, [this, alive = std::weak_ptr<int>(lifetime)] {
        if (!alive.expired()) OnCompleteScreenShown();
    });
}

void LevelFlow::OnCompleteScreenShown() {
    const CategoryInfo* category = host.GetCategoryInfo(progress.activeCategory);
    const bool daily = progress.activeCategory == dailyPuzzleId;
    if (progress.activeCategory == yourBoardId) {
        LeaveToMenu(Menu::Create);
        // Its card holds the board's code and SHARE: it stays until the player closes it.
        if (screens.Get() != nullptr) {
            awaitingClose = true;
            return;
        }
    } else if (daily || category == nullptr ||
        progress.activeLevelIndex + 1 >= static_cast<std::int32_t>(category->levelInfos.size())) {
        LeaveToMenu(daily ? Menu::Main : Menu::Categories);
        // The daily's card holds its result to share: it stays until the player closes it.
        if (daily && screens.Get() != nullptr) {
            awaitingClose = true;
            return;
        }
    } else if (StartLevel(progress.activeCategory, progress.activeLevelIndex + 1)) {
        state = State::NextLevelLaidOut;
    } else {
        // The next level cannot be played: the category list rather than a game screen with no board.
        LeaveToMenu(Menu::Categories);
    }
    WaitThenHideCompleteScreen();
}

void LevelFlow::LeaveToMenu(Menu menu) {
    progress.activeCategory.clear();
    customCode.clear();
    progress.activeLevelIndex = -1;
    state = State::OverlayShown;
    Save();
    if (ScreensView* view = screens.Get()) view->PlaceMenuUnderOverlay(menu);
}

void LevelFlow::CloseCompleteScreen() {
    if (!awaitingClose) return;
    awaitingClose = false;
    if (state == State::OverlayShown) state = activeBoardState != nullptr ? State::Playing : State::NoBoard;
    if (ScreensView* view = screens.Get()) view->HideCompleteOverlay();
}

void LevelFlow::WaitThenHideCompleteScreen() {
    host.After(kCompleteScreenSeconds, [this] {
        if (state == State::NextLevelLaidOut) state = State::Playing;
        if (state == State::OverlayShown) state = activeBoardState != nullptr ? State::Playing : State::NoBoard;
        if (ScreensView* view = screens.Get()) view->HideCompleteOverlay();
    });
}

void LevelFlow::RestartBoard() {
    if (activeBoardState == nullptr) return;
    BoardProgress::Restart(*activeBoardState);
    Save();
    SetupActiveBoard();
}

void LevelFlow::DisplayNextHint() {
    // While a word flies (the last one above all: the board is no longer in play) or the overlay is up,
    // a hint has nothing to show and must not turn into a video.
    if (state != State::Playing && state != State::NoBoard) return;
    if (HintRules::RequestsVideo(activeBoardState != nullptr, progress.currentHints)) {
        rewardRevealsLetter = true;
        AdService::ShowAd(AdService::AddAdvertisementType::RewardVideo, nullptr);
        return;
    }
    if (RevealHintLetter()) {
        progress.currentHints -= 1;
        Save();
    }
}

bool LevelFlow::RevealHintLetter() {
    WordGridView* grid = wordGrid.Get();
    if (activeBoardState == nullptr || grid == nullptr) return false;
    int wordIndex = -1;
    int letterIndex = -1;
    int nextHintIndex = activeBoardState->nextHintIndex;
    if (!grid->DisplayNextHint(nextHintIndex, wordIndex, letterIndex)) return false;
    activeBoardState->nextHintIndex = nextHintIndex;
    activeBoardState->hintLettersShown.push_back({wordIndex, letterIndex});
    return true;
}

void LevelFlow::AddHint() {
    progress.currentHints = ProgressLimits::AddHint(progress.currentHints);
    Save();
}

void LevelFlow::WatchVideoForHint() {
    rewardRevealsLetter = false;
    AdService::ShowAd(AdService::AddAdvertisementType::RewardVideo, nullptr);
}

void LevelFlow::OnRewardVideoComplete() {
    progress.currentHints = ProgressLimits::AddHint(progress.currentHints);
    // A video the game screen's hint asked for is spent on a letter at once (kept when no letter is
    // left); any other is kept: without a board asking for the next video would chain ads without end,
    // and the main screen's free hint promises one more hint, not a letter of whatever level was open.
    if (rewardRevealsLetter && activeBoardState != nullptr && RevealHintLetter()) progress.currentHints -= 1;
    rewardRevealsLetter = false;
    Save();
}

bool LevelFlow::IsLevelCompleted(const CategoryInfo& categoryInfo, std::int32_t levelIndex) const {
    auto it = progress.completedLevels.find(Utilities::FormatBoardId(categoryInfo.name, levelIndex));
    return it != progress.completedLevels.end() && it->second;
}

std::int32_t LevelFlow::GetCompletedLevelCount(const CategoryInfo& categoryInfo) const {
    std::int32_t count = 0;
    for (std::size_t i = 0; i < categoryInfo.levelInfos.size(); ++i) {
        if (IsLevelCompleted(categoryInfo, static_cast<std::int32_t>(i))) ++count;
    }
    return count;
}

std::string LevelFlow::SaveDataPath() {
    return (Engine::Application::PersistentDataPath() / "save.dat").string();
}

bool LevelFlow::Save() {
    Engine::Status written = SaveFile::Write(SaveDataPath(), progress);
    if (written) {
        saveFailures.Reset();
        return true;
    }
    saveFailures.Error(Engine::Concat("[GameManager] The save file could not be written: ", written.error().message));
    return false;
}

// A state whose board file has since changed its size would lay out cells that are not there. A state
// without a readable board file is kept: starting its level says why it cannot be played.
Engine::Status LevelFlow::FitsItsBoard(const BoardState& state) {
    std::optional<std::string> text =
        Engine::Resources::LoadText(Engine::Concat(Utilities::BoardFilesDirectory, '/', state.wordBoardId));
    if (!text) return Engine::Done{};
    Engine::Result<WordBoard> board = BoardFile::Read(*text);
    if (!board) return Engine::Done{};
    if (board->size != state.wordBoardSize || board->wordTiles.size() != state.tileStates.size()) {
        return Engine::Error(Engine::Concat("its size ", state.wordBoardSize, " with ", state.tileStates.size(),
                                            " cells does not fit its board file (size ", board->size, ")"));
    }
    return Engine::Done{};
}

bool LevelFlow::LoadSave() {
    SaveFile::LoadResult read = SaveFile::Load(SaveDataPath(), Engine::Clock::Get().LocalNow(), FitsItsBoard);
    for (const std::string& warning : read.warnings) Engine::Log::Warning(Engine::Concat("[GameManager] ", warning));
    if (!read.error.empty()) Engine::Log::Error(Engine::Concat("[GameManager] ", read.error));
    if (read.status != SaveFile::ReadStatus::Loaded) return false;
    // The completed-levels map is added to, not replaced.
    std::map<std::string, bool> completed = std::move(progress.completedLevels);
    progress = std::move(read.data);
    completed.merge(progress.completedLevels);
    progress.completedLevels = std::move(completed);
    activeBoardState = nullptr;
    return true;
}

}  // namespace Tollgrove::WordGame
