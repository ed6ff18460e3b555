#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
#include "game/Ads/AdService.h"
#include "game/Board/WordBoard.h"
#include "game/Flow/LevelFlow.h"
#include "game/Game/Catalogue.h"
#include "game/Game/BoardState.h"
#include "game/Game/CategoryInfo.h"
#include "game/Game/JsonNode.h"
#include "game/Game/JsonValue.h"
#include "game/Game/LevelInfo.h"
#include "game/Game/SaveData.h"
#include "game/Core/ObjectPool.h"
#include "game/Core/SingletonComponent.h"

namespace Tollgrove::WordGame {

/// The game's central component: the catalogue, the state of every board in play, the completed
/// levels, hints, the letter tile pool, the save file and the level flow. Reached as
/// `GameManager::Instance()`.
///
/// The operations are the level flow's (`LevelFlow`, which owns the progress and the order of a level's
/// steps): a menu calls `StartLevel` (or `StartDailyPuzzle`) and shows the "game" screen only when it
/// returns true. The hint control calls `DisplayNextHint`; with no hint left it asks `AdService` for a
/// rewarded video, whose completion event adds a hint and spends it on a letter.
///
/// The play field, the screens and the sounds are the views the scene wires below before the object is
/// activated; each may be left unset (tests of the flow alone): without screens the overlay counts as
/// shown at once.
class GameManager : public SingletonComponent<GameManager>, private LevelFlow::Host {
public:
    TG_COMPONENT_NOCOPY(GameManager)

    using BoardState = ::Tollgrove::WordGame::BoardState;
    using TileState = BoardState::TileState;

    /// The category name of the daily puzzles.
    static constexpr std::string_view dailyPuzzleId = LevelFlow::dailyPuzzleId;
    /// The stored setting for sound effects: 1 on, 0 off, absent on.
    static constexpr std::string_view kSoundStorageKey = "sound";
    /// Letter tiles the pool makes in advance.
    static constexpr int kLetterTilePoolSize = 16;

    // Designer settings, set in the scene (or by the catalogue loader) before the object is activated.
    std::int32_t adLevelCompleteAmount = 0;
    std::int32_t startingHints = 0;
    LevelFlow::Borrowed<LevelFlow::LetterBoardView> letterBoard;
    LevelFlow::Borrowed<LevelFlow::WordGridView> wordGrid;
    LevelFlow::Borrowed<LevelFlow::ScreensView> screens;
    LevelFlow::Borrowed<LevelFlow::SoundsView> sounds;
    /// The template object carrying a `LetterTile`; the pool copies it.
    Engine::Ref<Engine::GameObject> letterTileTemplate;
    std::vector<std::shared_ptr<CategoryInfo>> categoryInfos;
    std::vector<LevelInfo> dailyPuzzles;
    std::string dailyPuzzleIcon;
    std::string dailyPuzzleDisplayName;

    ObjectPool* LetterTilePool() const { return letterTilePool.get(); }
    /// The level flow: its state and the progress it keeps.
    LevelFlow& Flow() { return flow; }
    const LevelFlow& Flow() const { return flow; }
    std::int32_t CurrentHints() const { return Progress().currentHints; }
    const std::string& ActiveCategory() const { return Progress().activeCategory; }
    std::int32_t ActiveLevelIndex() const { return Progress().activeLevelIndex; }
    std::int32_t ActiveDailyPuzzleIndex() const { return Progress().activeDailyPuzzleIndex; }
    /// The very record stored in `SavedBoardStates`, or nullptr.
    BoardState* ActiveBoardState() const { return flow.ActiveBoardState(); }
    const std::map<std::string, BoardState>& SavedBoardStates() const { return Progress().savedBoardStates; }
    const std::map<std::string, bool>& CompletedLevels() const { return Progress().completedLevels; }
    bool AnimatingWord() const { return flow.AnimatingWord(); }
    const Engine::LocalDateTime& NextDailyPuzzleAt() const { return Progress().nextDailyPuzzleAt; }
    std::int32_t LevelsToCompleteBeforeAd() const { return Progress().levelsToCompleteBeforeAd; }
    bool SoundEnabled() const { return soundEnabled; }
    /// Also stores the setting "sound" as 1 (on) or 0 (off).
    void SetSoundEnabled(bool enabled);

    /// The catalogue with the daily puzzle category appended once, always last.
    std::vector<std::shared_ptr<CategoryInfo>>& CategoryInfos();
    /// The daily puzzle category, built on first read from the daily puzzle settings.
    CategoryInfo* DailyPuzzleInfo();
    void SetDailyPuzzleInfo(std::shared_ptr<CategoryInfo> info);

    /// Puts the catalogue into the configuration fields above; call before the manager is activated.
    /// Categories that break a naming rule are left out (each logged as an error).
    void ApplyCatalogue(const Catalogue& catalogue);
    /// Reads and applies the catalogue resource. False (logged) when it is missing or unreadable; the
    /// fields are then left as they were.
    bool LoadCatalogue(std::string_view resourceName = Catalogue::kResourceName);

    /// The first category of that exact name, or nullptr.
    CategoryInfo* GetCategoryInfo(std::string_view categoryName) override;
    bool IsLevelCompleted(const CategoryInfo& categoryInfo, std::int32_t levelIndex) const;
    std::int32_t GetCompletedLevelCount(const CategoryInfo& categoryInfo) const;

    /// A fresh state for a loaded board: every cell with a letter in play, nothing found, no hints.
    static BoardState CreateNewBoardState(const WordBoard& wordBoard);

    /// Makes the level active (resuming its saved state, or a fresh one), saves, and sets up the play
    /// field. False when its board file cannot be read ("Could not load WordBoard with the boardId: " is
    /// logged): the active level, the board in play and the save file then stay exactly as they were,
    /// and the caller must not show the game screen.
    bool StartLevel(std::string_view category, std::int32_t levelIndex);
    /// Resumes the daily puzzle while it is locked, otherwise discards the old one and draws a new one,
    /// then starts it. False when there are no daily puzzles or its board could not be started.
    bool StartDailyPuzzle();
    /// Spends a hint on one letter of the board in play, or asks for a rewarded video when there is no
    /// board or no hint left (whose hint then goes on a letter). Does nothing while a word flies or the
    /// completion overlay is up.
    void DisplayNextHint();
    /// Puts every found word of the board in play back on the letter board; hint letters stay shown.
    void RestartBoard();
    /// The main screen's free hint: a rewarded video whose hint is added to the count.
    void WatchVideoForHint();
    /// One more hint, saved.
    void AddHint();
    /// `AdService::RewardVideoCompleted`: one hint, spent at once on a letter when the video was asked for
    /// by `DisplayNextHint` with a board in play and a letter left; kept (and saved) otherwise. Both
    /// arguments are ignored.
    void OnRewardVideoComplete(const void* sender,
                               const Quernfield_Asset::Script::Advertising::AdService::EventArgs& args);
    /// The letter board's matched words: records the word, saves, plays its sound and flies the tiles
    /// into the word grid; after the last word the "complete" overlay follows once its letters landed.
    void OnWordFound(const LevelFlow::TracedWord& traced);

    /// Whether the daily puzzle is locked by the engine's local clock as it reads now (a lock never
    /// outlasts the next local midnight, whatever the clock did between runs).
    bool IsDailyPuzzleLocked();
    /// "hh:mm:ss" left on the daily puzzle's lock, at most "24:00:00"; "00:00:00" when unlocked.
    std::string DailyPuzzleCountdownText();
    /// The same in words, for a screen reader ("5 hours 12 minutes").
    std::string DailyPuzzleTimeLeftSpoken();

    /// Rewrites the whole save file atomically. Logs and returns false when it cannot be written.
    bool Save();
    /// Reads the save file into the progress fields. False when there is none, and also when it cannot
    /// be read: that file is then kept aside as "save.dat.bad" and the fields are left untouched.
    bool LoadSave();
    static JsonValue ConvertBoardStateToJson(const BoardState& boardState);
    /// None (and a warning) when the node is not a readable board state.
    static std::optional<BoardState> CreateBoardStateFromJson(const JsonNode& node);
    /// The persistent data directory followed by "/save.dat".
    static std::string SaveDataPath();

    /// Seconds of game time the "complete" overlay stays before it slides away.
    static constexpr double kCompleteScreenSeconds = LevelFlow::kCompleteScreenSeconds;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    const SaveData& Progress() const { return flow.Progress(); }
    std::int32_t DailyPuzzleCount() const override { return static_cast<std::int32_t>(dailyPuzzles.size()); }
    int After(double seconds, std::function<void()> action) override { return StartTimer(seconds, std::move(action)); }

    std::shared_ptr<CategoryInfo> dailyPuzzleInfo;
    std::unique_ptr<ObjectPool> letterTilePool;
    LevelFlow flow{*this};
    bool soundEnabled = true;
    Engine::Subscription rewardVideo;
    Engine::Subscription wordFound;
};

}  // namespace Tollgrove::WordGame
