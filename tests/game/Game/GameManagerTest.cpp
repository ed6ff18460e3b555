/*
 * Checks how the game manager loads, reports and writes its progress, working on real files in a
 * temporary folder. A fixture test usually writes a save text, calls `Start`, which loads that
 * text while the manager wakes, and then compares accessors, log lines and the bytes on disk. The
 * order matters: a save, a stored setting or a fault meant for loading must be in place before
 * `Start`. Data path, resources root, settings and file faults are process-wide, so set-up
 * redirects them and tear-down puts them back. The plain tests at the end need neither scene nor
 * folder.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileStore.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Settings.h"
#include "game/Flow/GameManager.h"
#include "tests/support/FreshRun.h"
#include "tests/support/TextFile.h"

using Tollgrove::WordGame::CategoryInfo;
using Tollgrove::WordGame::GameManager;
using Tollgrove::WordGame::LevelInfo;
using Tollgrove::WordGame::WordBoard;
using TileState = GameManager::TileState;

namespace {

using namespace std::string_literals;

// The level entries are default-constructed, because these tests depend only on how many there
// are. A count of 0 gives a category without levels; a negative one would turn into a huge size in
// the cast.
std::shared_ptr<CategoryInfo> Category(const std::string& name, int levels) {
    auto info = std::make_shared<CategoryInfo>();
    info->name = name;
    info->displayName = name;
    info->levelInfos.resize(static_cast<std::size_t>(levels));
    return info;
}

using Engine::Testing::ReadFile;

/// A scene with one game manager whose data directory is a fresh temporary folder. Its resources folder
/// is that folder too, holding no board files: the process's working directory may hold the packaged
/// ones (a build tree does), and a board file read from there would decide whether a saved board fits.
class GameManagerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The old roots are read before anything is redirected, since `TearDown` restores exactly
        // these values.
        previousDataPath = Engine::Application::PersistentDataPath();
        previousResources = Engine::Resources::Root();
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Process id and test name keep test processes running side by side out of each other's
        // folders. The removal that follows clears what an aborted run with the same id may have
        // left.
        dataDir = std::filesystem::temp_directory_path() / ("tg_gamemanager_" + std::to_string(::getpid()) + "_" + test);
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        Engine::Application::SetPersistentDataPath(dataDir);
        Engine::Resources::SetRoot(dataDir);
        // Reloading has to follow the new data path, or the settings of the previous folder would
        // stay in force.
        Engine::Settings::Reload();
    }
    void TearDown() override {
        // Faults go first so that none hits later file work. The scene is destroyed while the
        // paths still point at the temporary folder, and the folder is deleted last, when nothing
        // uses it any more.
        Engine::FileStore::ClearFaults();
        scene.reset();
        Engine::Application::SetPersistentDataPath(previousDataPath);
        Engine::Resources::SetRoot(previousResources);
        Engine::Settings::Reload();
        std::filesystem::remove_all(dataDir);
    }

    /// Builds the manager under an inactive parent so that its settings are in place before `Awake`.
    GameManager* Start() {
        // A second `Start` in one test replaces the scene: the new one is constructed, then the
        // assignment destroys the old one. Treat a manager pointer from an earlier `Start` as dead
        // from here on.
        scene = std::make_unique<Engine::Scene>();
        Engine::GameObject* root = Engine::GameObject::Create("Root");
        root->SetActive(false);
        Engine::GameObject* object = Engine::GameObject::Create("GameManager", root->transform());
        Engine::GameObject* tile = Engine::GameObject::Create("LetterTile", root->transform());
        GameManager* manager = object->AddComponent<GameManager>();
        manager->startingHints = 3;
        manager->adLevelCompleteAmount = 4;
        manager->letterTileTemplate = tile;
        // Valid level indexes are therefore 0 to 2 for Animals, 0 to 1 for the second category and
        // none for Empty. The two daily puzzles below allow 0 and 1.
        manager->categoryInfos = {Category("Animals", 3), Category("Fruits And Vegetables", 2), Category("Empty", 0)};
        manager->dailyPuzzles.resize(2);
        manager->dailyPuzzleDisplayName = "Daily Puzzle";
        manager->dailyPuzzleIcon = "daily";
        // Activation wakes the manager, which reads the save file at this point. Fields set after
        // this line would come too late for loading.
        root->SetActive(true);
        return manager;
    }
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // following `Start` reads it. Binary mode keeps each byte as given, and an existing save is
    // overwritten.
    void WriteSave(const std::string& text) { std::ofstream(dataDir / "save.dat", std::ios::binary) << text; }

    Engine::Testing::FreshRun fresh;
    std::filesystem::path previousDataPath, previousResources, dataDir;
    std::unique_ptr<Engine::Scene> scene;
};

TEST_F(GameManagerFixture, WithoutASaveFileTheStartingValuesApply) {
    GameManager* manager = Start();
    EXPECT_EQ(GameManager::Instance(), manager);
    EXPECT_EQ(GameManager::SaveDataPath(), (dataDir / "save.dat").string());
    EXPECT_EQ(manager->CurrentHints(), 3);
    EXPECT_EQ(manager->LevelsToCompleteBeforeAd(), 4);
    EXPECT_EQ(manager->ActiveDailyPuzzleIndex(), -1);
    EXPECT_EQ(manager->ActiveCategory(), "");
    EXPECT_EQ(manager->ActiveLevelIndex(), 0);
    // Without a save the unlock time is the first day of year 1, which lies before any real clock
    // reading.
    EXPECT_EQ(manager->NextDailyPuzzleAt(), (Engine::LocalDateTime{1, 1, 1}));
    EXPECT_EQ(manager->ActiveBoardState(), nullptr);
    ASSERT_NE(manager->LetterTilePool(), nullptr);
    // The pool creates its 16 tiles in advance, although no board is active yet.
    EXPECT_EQ(manager->LetterTilePool()->InstantiatedObjects().size(), 16u);
    EXPECT_FALSE(std::filesystem::exists(dataDir / "save.dat")) << "set-up saves nothing";
}

TEST_F(GameManagerFixture, TheDailyPuzzleCategoryIsAppendedExactlyOnce) {
    GameManager* manager = Start();
    // Reading has a side effect, the appending of the daily category, so it is repeated here: 3
    // categories from `Start` plus 1 daily must stay 4 and not grow with each call.
    for (int read = 0; read < 3; ++read) manager->CategoryInfos();
    const auto& categories = manager->CategoryInfos();
    ASSERT_EQ(categories.size(), 4u);
    const CategoryInfo& daily = *categories.back();
    EXPECT_EQ(&daily, manager->DailyPuzzleInfo());
    EXPECT_EQ(daily.name, "DailyPuzzle");
    EXPECT_EQ(daily.displayName, "Daily Puzzle");
    EXPECT_EQ(daily.icon, "daily");
    EXPECT_EQ(daily.description, "");
    EXPECT_EQ(daily.levelInfos.size(), 2u);

    EXPECT_EQ(manager->GetCategoryInfo("DailyPuzzle"), &daily);
    EXPECT_EQ(manager->GetCategoryInfo("Fruits And Vegetables"), categories[1].get());
    EXPECT_EQ(manager->GetCategoryInfo("animals"), nullptr) << "names compare exactly";
    EXPECT_EQ(manager->GetCategoryInfo("Nowhere"), nullptr);
    EXPECT_EQ(manager->CategoryInfos().size(), 4u);

    auto replacement = Category("DailyPuzzle", 5);
    // The accessor must hand back the very object that was set, not a copy. `daily` is not used
    // after this, as its object may have been released.
    manager->SetDailyPuzzleInfo(replacement);
    EXPECT_EQ(manager->DailyPuzzleInfo(), replacement.get());
}

TEST_F(GameManagerFixture, CompletedLevelsCountOnlyWithinTheCategory) {
    // A completed level is stored as the category name with spaces turned into underscores, then
    // an underscore and the index. The entries 7 and `Empty_0` lie outside their categories.
    WriteSave(R"({"completedLevels":["Animals_2","Animals_7","Fruits_And_Vegetables_0","Empty_0"]})");
    GameManager* manager = Start();
    const CategoryInfo& animals = *manager->GetCategoryInfo("Animals");
    EXPECT_FALSE(manager->IsLevelCompleted(animals, 0));
    EXPECT_TRUE(manager->IsLevelCompleted(animals, 2));
    // The single look-up does not check the range, while the count covers only existing levels: of
    // the stored 2 and 7, just 2 is below the 3 levels of Animals.
    EXPECT_TRUE(manager->IsLevelCompleted(animals, 7));
    EXPECT_EQ(manager->GetCompletedLevelCount(animals), 1) << "Animals_7 is beyond the level count";
    EXPECT_EQ(manager->GetCompletedLevelCount(*manager->GetCategoryInfo("Fruits And Vegetables")), 1);
    EXPECT_EQ(manager->GetCompletedLevelCount(*manager->GetCategoryInfo("Empty")), 0);
}

// The saved category and index, then the pair expected after loading.
struct ActiveLevelCase {
    const char* category;
    int index;
    const char* expectCategory;
    int expectIndex;
};

TEST_F(GameManagerFixture, ASavedActiveLevelMustStillExist) {
    // An index equal to the level count (3 for Animals) or an unknown category resets both fields
    // to "" and 0. An index of -1 survives with a known category but not with an empty one. The
    // daily row passes only if that category is already known during loading.
    const ActiveLevelCase cases[] = {
        {"Animals", 2, "Animals", 2},   {"Animals", -1, "Animals", -1}, {"Animals", 3, "", 0},
        {"Removed", 0, "", 0},          {"DailyPuzzle", 1, "DailyPuzzle", 1}, {"", -1, "", 0},
    };
    for (const ActiveLevelCase& c : cases) {
        // The text leaves out the hints, and a field missing from an existing save reads as 0
        // instead of the 3 set in `Start`.
        WriteSave(Engine::Concat(R"({"activeCategory":")", c.category, R"(","activeLevelIndex":)", c.index, "}"));
        GameManager* manager = Start();
        EXPECT_EQ(manager->ActiveCategory(), c.expectCategory) << c.category << " " << c.index;
        EXPECT_EQ(manager->ActiveLevelIndex(), c.expectIndex) << c.category << " " << c.index;
        EXPECT_EQ(manager->CurrentHints(), 0) << "a save file replaces the starting values";
    }
}

TEST_F(GameManagerFixture, SaveWritesWhatLoadSaveReads) {
    // The `s` suffix makes the joined literal a `std::string` of full length. As a plain C string
    // it would end at the first code 0, which is how the letter of an unused tile is stored.
    const std::string text =
        R"({"currentHints":7,"activeCategory":"Animals","activeLevelIndex":1,"ActiveDailyPuzzleIndex":1,)"
        R"("NextDailyPuzzleAt":"20261224","LevelsToCompleteBeforeAd":-2,"savedBoardStates":[{"wordBoardId":"Animals_1",)"
        R"("wordBoardSize":2,"nextHintIndex":0,"words":["AB"],"foundWords":[False],"tileStates":[2,0,2,0],)"
        "\"tileLetters\":[\"A\",\"\0\",\"B\",\"\0\"],\"hintLetters\":[\"0,1\"]}],\"completedLevels\":[\"Animals_0\"]}"s;
    WriteSave(text);
    // The evening before the stored lock ends, so the lock is read as it is.
    Engine::Clock::Get().SetManual(16.0, {2026, 12, 23, 20});
    GameManager* manager = Start();
    EXPECT_EQ(manager->CurrentHints(), 7);
    EXPECT_EQ(manager->NextDailyPuzzleAt(), (Engine::LocalDateTime{2026, 12, 24}));
    ASSERT_EQ(manager->SavedBoardStates().size(), 1u);
    EXPECT_EQ(manager->SavedBoardStates().at("Animals_1").tileStates[1], TileState::NotUsed);
    // With the input file gone, the comparison below can only see what `Save` itself wrote.
    std::filesystem::remove(dataDir / "save.dat");
    EXPECT_TRUE(manager->Save());
    // Equality is byte for byte, so field order, spacing, the capitalised `False` and the embedded
    // zero codes are all part of the format.
    EXPECT_EQ(ReadFile(dataDir / "save.dat"), text);
}

TEST_F(GameManagerFixture, AnUnreadableSaveIsKeptAsideAndPlayStartsFresh) {
    WriteSave("{\"currentHints\":9,");
    {
        // Capturing starts before `Start`, because the warning is issued during loading.
        Engine::LogCapture log;
        GameManager* manager = Start();
        EXPECT_EQ(manager->CurrentHints(), 3);
        EXPECT_EQ(manager->ActiveDailyPuzzleIndex(), -1);
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "[GameManager] The save file cannot be read (not JSON"), 1);
        EXPECT_TRUE(log.Contains("save.dat.bad"));
        // Once the bad file has been moved aside, its name is free and saving works again.
        EXPECT_TRUE(manager->Save());
    }
    EXPECT_EQ(ReadFile(dataDir / "save.dat.bad"), "{\"currentHints\":9,");
    EXPECT_NE(ReadFile(dataDir / "save.dat").find("\"currentHints\":3"), std::string::npos);

    // This text is valid JSON, but an array at the top counts as unreadable too. As `save.dat.bad`
    // is taken, the second file gets the name with the 2.
    WriteSave(R"([{"currentHints":9}])");
    Engine::LogCapture log;
    Start();
    EXPECT_TRUE(log.Contains("the top level is not an object"));
    EXPECT_TRUE(std::filesystem::exists(dataDir / "save.dat.bad2"));
    EXPECT_EQ(ReadFile(dataDir / "save.dat.bad"), "{\"currentHints\":9,") << "an earlier kept file is never replaced";
}

// A disk that stays full fails every save: one line, then one a minute with the count.
TEST_F(GameManagerFixture, ASaveFailureThatRepeatsIsLoggedOnceThenOnceAMinute) {
    // With a manual clock the 21 saves below fall into the same minute however slowly the test
    // runs.
    Engine::Clock::Get().SetManual(16.0);
    GameManager* manager = Start();
    // The last argument keeps the fault alive for more failures than the 22 saves below need, so
    // it must be cleared by hand before a save can succeed.
    Engine::FileStore::FailStep(Engine::FileStore::Step::Write, 1, ENOSPC, 40);
    Engine::LogCapture log;
    // The first failure is logged and the other 20 are only counted; that is the number in the
    // message expected after the minute.
    for (int n = 0; n < 21; ++n) EXPECT_FALSE(manager->Save());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
    Engine::Clock::Get().Advance(60'000.0);
    EXPECT_FALSE(manager->Save());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "(20 more like it since the last one logged)"), 1);
    Engine::FileStore::ClearFaults();
    EXPECT_TRUE(manager->Save());
    // The success in between ended the series, so this failure is logged although no further
    // minute has passed.
    Engine::FileStore::FailStep(Engine::FileStore::Step::Write, 1, ENOSPC);
    EXPECT_FALSE(manager->Save());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 3) << "a new failure after a success is logged at once";
    Engine::FileStore::ClearFaults();
}

TEST_F(GameManagerFixture, AFailedSaveIsLoggedOnceKeepsEverythingAndTheNextSaveWritesIt) {
    const std::string text =
        R"({"currentHints":7,"activeCategory":"Animals","activeLevelIndex":1,"ActiveDailyPuzzleIndex":1,)"
        R"("NextDailyPuzzleAt":"20261224","LevelsToCompleteBeforeAd":-2,"savedBoardStates":[],)"
        R"("completedLevels":["Animals_0"]})";
    struct Fault {
        Engine::FileStore::Step step;
        int nth;
        int code;
    };
    // One row for each stage at which writing can break off: writing the data, syncing it and
    // renaming the result into place.
    const Fault faults[] = {
        {Engine::FileStore::Step::Write, 1, ENOSPC},
        {Engine::FileStore::Step::Sync, 1, EIO},
        {Engine::FileStore::Step::Rename, 1, EACCES},
    };
    for (const Fault& fault : faults) {
        WriteSave(text);
        GameManager* manager = Start();
        // The file now differs from what the manager holds in memory, so both a damaged file and
        // an unwanted replacement would show. It is written by a plain stream, before the fault is
        // armed.
        WriteSave("{}");  // what the failed save must not replace
        Engine::FileStore::FailStep(fault.step, fault.nth, fault.code);
        Engine::LogCapture log;
        EXPECT_FALSE(manager->Save()) << fault.code;
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1) << fault.code;
        EXPECT_EQ(log.Count(Engine::LogLevel::Error, "[GameManager] The save file could not be written"), 1);
        EXPECT_TRUE(log.Contains(std::strerror(fault.code))) << fault.code;
        EXPECT_EQ(ReadFile(dataDir / "save.dat"), "{}");
        EXPECT_EQ(manager->CurrentHints(), 7) << "the progress stays in memory";
        // The fault was good for one failure only, so the same manager can save now without
        // `ClearFaults`.
        EXPECT_TRUE(manager->Save()) << fault.code;
        EXPECT_EQ(ReadFile(dataDir / "save.dat"), text) << "the next save writes all of it";
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1) << fault.code;
    }
}

TEST_F(GameManagerFixture, AnUnreadableSaveThatCannotBeKeptAsideIsNeverSavedOver) {
    WriteSave("{\"currentHints\":9,");
    // Armed before `Start`, because the unreadable file is renamed while loading. Only this one
    // rename fails, so the refusals in the loop below come from the manager remembering the
    // outcome, not from the fault.
    Engine::FileStore::FailStep(Engine::FileStore::Step::Rename, 1, EACCES);
    Engine::LogCapture log;
    GameManager* manager = Start();
    EXPECT_EQ(manager->CurrentHints(), 3) << "play starts from the starting values";
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "nor kept aside"), 1);
    for (int n = 1; n <= 2; ++n) {
        EXPECT_FALSE(manager->Save());
        EXPECT_EQ(log.Count(Engine::LogLevel::Error, "not saved over"), 1) << "a refusal that repeats is logged once";
    }
    EXPECT_EQ(ReadFile(dataDir / "save.dat"), "{\"currentHints\":9,");
}

TEST_F(GameManagerFixture, SoundIsOnUnlessTheStoredSettingIsOne) {
    EXPECT_TRUE(Start()->SoundEnabled()) << "no stored setting";
    // Only a stored 1 means on; 2 and -1 guard against a test for merely non-zero or positive
    // values.
    const int stored[] = {0, 2, -1};
    for (int value : stored) {
        Engine::Settings::SetInt("sound", value);
        EXPECT_FALSE(Start()->SoundEnabled()) << value;
        EXPECT_EQ(Engine::Settings::GetInt("sound"), value) << "reading does not write the setting back";
    }
    // The loop leaves -1 stored, so this manager starts with the sound off and switching it on has
    // to write a 1.
    GameManager* manager = Start();
    manager->SetSoundEnabled(true);
    EXPECT_EQ(Engine::Settings::GetInt("sound"), 1);
    manager->SetSoundEnabled(false);
    EXPECT_FALSE(manager->SoundEnabled());
    EXPECT_EQ(Engine::Settings::GetInt("sound"), 0);
    // Reloading discards the values in memory, so the 0 seen by the next manager must come from
    // disk.
    Engine::Settings::Reload();
    EXPECT_FALSE(Start()->SoundEnabled()) << "the setting was stored in the file";
}

// Without the fixture there is no scene here. This relies on every earlier test having destroyed
// its manager in `TearDown`.
TEST(GameManager, InstanceWithoutAManagerWarnsWithTheFullTypeName) {
    Engine::LogCapture log;
    EXPECT_EQ(GameManager::Instance(), nullptr);
    EXPECT_TRUE(log.Contains("Tollgrove::WordGame::GameManager"));
}

// The first three fields go into a board tile; the last two are what the new state must hold at
// the same index.
struct TileCase {
    bool used;
    bool hasLetter;
    char16_t letter;
    char16_t expectLetter;
    TileState expectState;
};

TEST(GameManager, CreateNewBoardStateFollowsTheLetterFlagOnly) {
    // All four combinations of the flags appear, and `used` never changes the outcome. Without the
    // letter flag a leftover letter is dropped: x becomes code 0 and the tile counts as not used.
    const TileCase cases[] = {
        {true, true, u'A', u'A', TileState::UsedButNotFound},
        {false, true, u'Ж', u'Ж', TileState::UsedButNotFound},
        {true, false, u'x', u'\0', TileState::NotUsed},
        {false, false, u'B', u'\0', TileState::NotUsed},
    };
    WordBoard board;
    board.id = "Mixed_0";
    board.size = 2;
    // The second word does not occur on the tiles. Words are copied unchecked, and each gets one
    // `foundWords` entry, so two words give two times false.
    board.words = {u"AЖ", u"QQ"};
    for (const TileCase& c : cases) board.wordTiles.push_back({c.used, c.hasLetter, c.letter, 5, true});
    GameManager::BoardState state = GameManager::CreateNewBoardState(board);
    EXPECT_EQ(state.wordBoardId, "Mixed_0");
    EXPECT_EQ(state.wordBoardSize, 2);
    EXPECT_EQ(state.words, board.words);
    EXPECT_EQ(state.foundWords, (std::vector<bool>{false, false}));
    EXPECT_EQ(state.nextHintIndex, 0);
    EXPECT_TRUE(state.hintLettersShown.empty());
    ASSERT_EQ(state.tileStates.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(state.tileLetters[i], cases[i].expectLetter) << i;
        EXPECT_EQ(state.tileStates[i], cases[i].expectState) << i;
    }
}

}  // namespace
