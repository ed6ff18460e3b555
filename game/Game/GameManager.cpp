#include "game/Game/GameManager.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Settings.h"
#include "game/Game/SaveFile.h"
#include "game/Game/Utilities.h"

namespace Tollgrove::WordGame {

// Set-up at creation. The play field's initialisation and the word-found subscription join this when
// the level flow is built on it.
void GameManager::Awake() {
    SingletonComponent<GameManager>::Awake();
    // Any stored value but 1 means off; reading does not write the setting back.
    soundEnabled = Engine::Settings::GetInt(kSoundStorageKey, 1) == 1;
    if (letterTileTemplate) {
        letterTilePool = std::make_unique<ObjectPool>(letterTileTemplate.Get(), kLetterTilePoolSize, transform());
    } else {
        Engine::Log::Warning("[GameManager] No letterTileTemplate is set; the letter tile pool starts empty.");
        letterTilePool = std::make_unique<ObjectPool>(nullptr, 0, transform());
    }
    progress = SaveData{};
    activeBoardState = nullptr;
    if (!LoadSave()) ApplyStartingValues();
    ValidateActiveLevel();
}

void GameManager::ApplyStartingValues() {
    progress.activeDailyPuzzleIndex = -1;
    progress.currentHints = startingHints;
    progress.levelsToCompleteBeforeAd = adLevelCompleteAmount;
}

// A saved level that the catalogue no longer has must not be offered by the continue button.
void GameManager::ValidateActiveLevel() {
    for (const auto& category : CategoryInfos()) {
        if (category->name != progress.activeCategory) continue;
        if (progress.activeLevelIndex < static_cast<std::int32_t>(category->levelInfos.size())) return;
        break;
    }
    progress.activeCategory.clear();
    progress.activeLevelIndex = 0;
}

void GameManager::SetSoundEnabled(bool enabled) {
    soundEnabled = enabled;
    Engine::Settings::SetInt(kSoundStorageKey, enabled ? 1 : 0);
}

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

std::vector<std::shared_ptr<CategoryInfo>>& GameManager::CategoryInfos() {
    CategoryInfo* daily = DailyPuzzleInfo();
    bool present = false;
    for (const auto& category : categoryInfos) present = present || category.get() == daily;
    if (!present) categoryInfos.push_back(dailyPuzzleInfo);
    return categoryInfos;
}

CategoryInfo* GameManager::GetCategoryInfo(std::string_view categoryName) {
    for (const auto& category : CategoryInfos()) {
        if (category->name == categoryName) return category.get();
    }
    return nullptr;
}

bool GameManager::IsLevelCompleted(const CategoryInfo& categoryInfo, std::int32_t levelIndex) const {
    auto it = progress.completedLevels.find(Utilities::FormatBoardId(categoryInfo.name, levelIndex));
    return it != progress.completedLevels.end() && it->second;
}

std::int32_t GameManager::GetCompletedLevelCount(const CategoryInfo& categoryInfo) const {
    std::int32_t count = 0;
    for (std::size_t i = 0; i < categoryInfo.levelInfos.size(); ++i) {
        if (IsLevelCompleted(categoryInfo, static_cast<std::int32_t>(i))) ++count;
    }
    return count;
}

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
    if (read.status != SaveFile::ReadStatus::Loaded) return false;
    // The completed-levels map is added to, not replaced.
    std::map<std::string, bool> completed = std::move(progress.completedLevels);
    progress = std::move(read.data);
    completed.merge(progress.completedLevels);
    progress.completedLevels = std::move(completed);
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

std::string GameManager::SaveDataPath() {
    return (Engine::Application::PersistentDataPath() / "save.dat").string();
}

}  // namespace Tollgrove::WordGame
