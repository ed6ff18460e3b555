#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/Board/WordBoard.h"
#include "game/Game/BoardState.h"
#include "game/Game/CategoryInfo.h"
#include "game/Game/JsonNode.h"
#include "game/Game/JsonValue.h"
#include "game/Game/LevelInfo.h"
#include "game/Game/SaveData.h"
#include "game/UI/ObjectPool.h"
#include "game/UI/SingletonComponent.h"

namespace Tollgrove::WordGame {

class LetterBoard;
class WordGrid;

/// The game's central component: the catalogue, the state of every board in play, the completed
/// levels, hints, the letter tile pool and the save file. Reached as `GameManager::Instance()`.
class GameManager : public SingletonComponent<GameManager> {
public:
    TG_COMPONENT_NOCOPY(GameManager)

    using BoardState = ::Tollgrove::WordGame::BoardState;
    using TileState = BoardState::TileState;

    /// The category name of the daily puzzles.
    static constexpr std::string_view dailyPuzzleId = "DailyPuzzle";
    /// The stored setting for sound effects: 1 on, 0 off, absent on.
    static constexpr std::string_view kSoundStorageKey = "sound";
    /// Letter tiles the pool makes in advance.
    static constexpr int kLetterTilePoolSize = 16;

    // Designer settings, set in the scene (or by the catalogue loader) before the object is activated.
    std::int32_t adLevelCompleteAmount = 0;
    std::int32_t startingHints = 0;
    Engine::Ref<LetterBoard> letterBoard;
    Engine::Ref<WordGrid> wordGrid;
    /// The template object carrying a `LetterTile`; the pool copies it.
    Engine::Ref<Engine::GameObject> letterTileTemplate;
    std::vector<std::shared_ptr<CategoryInfo>> categoryInfos;
    std::vector<LevelInfo> dailyPuzzles;
    std::string dailyPuzzleIcon;
    std::string dailyPuzzleDisplayName;

    ObjectPool* LetterTilePool() const { return letterTilePool.get(); }
    std::int32_t CurrentHints() const { return progress.currentHints; }
    const std::string& ActiveCategory() const { return progress.activeCategory; }
    std::int32_t ActiveLevelIndex() const { return progress.activeLevelIndex; }
    std::int32_t ActiveDailyPuzzleIndex() const { return progress.activeDailyPuzzleIndex; }
    /// The very record stored in `SavedBoardStates`, or nullptr.
    BoardState* ActiveBoardState() const { return activeBoardState; }
    const std::map<std::string, BoardState>& SavedBoardStates() const { return progress.savedBoardStates; }
    const std::map<std::string, bool>& CompletedLevels() const { return progress.completedLevels; }
    bool AnimatingWord() const { return animatingWord; }
    const Engine::LocalDateTime& NextDailyPuzzleAt() const { return progress.nextDailyPuzzleAt; }
    std::int32_t LevelsToCompleteBeforeAd() const { return progress.levelsToCompleteBeforeAd; }
    bool SoundEnabled() const { return soundEnabled; }
    /// Also stores the setting "sound" as 1 (on) or 0 (off).
    void SetSoundEnabled(bool enabled);

    /// The catalogue with the daily puzzle category appended once, always last.
    std::vector<std::shared_ptr<CategoryInfo>>& CategoryInfos();
    /// The daily puzzle category, built on first read from the daily puzzle settings.
    CategoryInfo* DailyPuzzleInfo();
    void SetDailyPuzzleInfo(std::shared_ptr<CategoryInfo> info);

    /// The first category of that exact name, or nullptr.
    CategoryInfo* GetCategoryInfo(std::string_view categoryName);
    bool IsLevelCompleted(const CategoryInfo& categoryInfo, std::int32_t levelIndex) const;
    std::int32_t GetCompletedLevelCount(const CategoryInfo& categoryInfo) const;

    /// A fresh state for a loaded board: every cell with a letter in play, nothing found, no hints.
    static BoardState CreateNewBoardState(const WordBoard& wordBoard);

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

protected:
    void Awake() override;

private:
    void ApplyStartingValues();
    void ValidateActiveLevel();

    std::shared_ptr<CategoryInfo> dailyPuzzleInfo;
    std::unique_ptr<ObjectPool> letterTilePool;
    SaveData progress;
    BoardState* activeBoardState = nullptr;
    bool animatingWord = false;
    bool soundEnabled = true;
};

}  // namespace Tollgrove::WordGame
