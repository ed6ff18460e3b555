/*
 * Checks the path of a catalogue from JSON text to the game manager. Parse turns text into a
 * Catalogue or an error that names the wrong entry, CheckRules lists the names, words and board
 * files that break the rules, and LoadCatalogue reads the file under the resource root and fills
 * the manager. A wrong shape fails the whole parse, while a name that breaks the rules costs only
 * its own category. The loading test swaps the shared resource root and puts it back at the end.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Resources.h"
#include "game/Game/Catalogue.h"
#include "game/Flow/GameManager.h"

using Tollgrove::WordGame::Catalogue;
using Tollgrove::WordGame::CategoryInfo;
using Tollgrove::WordGame::GameManager;

namespace {

// The second category has no levels, which is a valid shape. The loading test reuses this text
// with one name changed.
const char* kCatalogue = R"({
  "startingHints": 3,
  "adLevelCompleteAmount": 4,
  "categories": [
    { "name": "Animals", "displayName": "Animals", "description": "3x3", "icon": "animals",
      "levels": [ ["CAT", "DOG", "EMU"], ["ÉTÉ"] ] },
    { "name": "Sea Life", "displayName": "Sea", "description": "4x4", "icon": "sea", "levels": [] }
  ],
  "dailyPuzzle": { "displayName": "Daily Puzzle", "icon": "daily", "levels": [ ["AB", "CD"] ] }
})";

TEST(Catalogue, ParsesTheSharedFormat) {
    Engine::Result<Catalogue> parsed = Catalogue::Parse(kCatalogue);
    ASSERT_TRUE(parsed) << parsed.error().message;
    const Catalogue& c = *parsed;
    EXPECT_EQ(c.startingHints, 3);
    EXPECT_EQ(c.adLevelCompleteAmount, 4);
    ASSERT_EQ(c.categories.size(), 2u);
    EXPECT_EQ(c.categories[0].description, "3x3");
    EXPECT_EQ(c.categories[0].icon, "animals");
    ASSERT_EQ(c.categories[0].levelInfos.size(), 2u);
    // The accented word shows that UTF-8 text arrives as UTF-16, where É is one code unit although
    // it takes two bytes in the JSON.
    EXPECT_EQ(c.categories[0].levelInfos[1].words, (std::vector<std::u16string>{u"ÉTÉ"}));
    EXPECT_EQ(c.categories[1].name, "Sea Life");
    EXPECT_EQ(c.dailyPuzzleDisplayName, "Daily Puzzle");
    EXPECT_EQ(c.dailyPuzzles.size(), 1u);
}

struct BadShape {
    const char* text;
    // A part of the expected message, not the whole of it.
    const char* reason;
};

// The rows from the fifth on leave out both number settings, yet the error names another entry, so
// a missing number is not what stops those parses.
TEST(Catalogue, AnEntryOfTheWrongShapeIsNamed) {
    const BadShape cases[] = {
        {"[", "not JSON"},
        {"[]", "top level"},
        {R"({"startingHints":"3","categories":[],"dailyPuzzle":{"levels":[]}})", "\"startingHints\" is not"},
        {R"({"startingHints":2.5,"categories":[],"dailyPuzzle":{"levels":[]}})", "\"startingHints\" is not"},
        {R"({"dailyPuzzle":{"levels":[]}})", "\"categories\" is missing"},
        {R"({"categories":[{"levels":[]}],"dailyPuzzle":{"levels":[]}})", "category 0: \"name\" is missing"},
        {R"({"categories":[{"name":"A","levels":[["X",3]]}],"dailyPuzzle":{"levels":[]}})",
         "category 0 (\"A\"): level 0 is not a list of words"},
        {R"({"categories":[{"name":"A","icon":1,"levels":[]}],"dailyPuzzle":{"levels":[]}})", "\"icon\" is not"},
        {R"({"categories":[]})", "\"dailyPuzzle\" is missing"},
        {R"({"categories":[],"dailyPuzzle":{}})", "dailyPuzzle: \"levels\" is not a list"},
    };
    for (const BadShape& c : cases) {
        Engine::Result<Catalogue> parsed = Catalogue::Parse(c.text);
        EXPECT_FALSE(parsed) << c.text;
        EXPECT_NE(parsed.error().message.find(c.reason), std::string::npos) << c.text << " gave: " << parsed.error().message;
    }
}

// Problems come in catalogue order, categories first and daily levels after them. A category with
// a broken name gives one problem and no missing file entries: the empty name has no board files
// either, but only its name is reported.
TEST(Catalogue, CheckRulesNamesEveryBrokenEntry) {
    Catalogue catalogue;
    const char* names[] = {"Animals", "", "DailyPuzzle", "Say \"Hi\"", "Back\\slash", "Animals", "Sea Life", "Sea_Life"};
    // Two empty levels each, so a category needs the board files _0 and _1.
    for (const char* name : names) catalogue.categories.push_back(CategoryInfo{name, name, "", "", {{}, {}}});
    catalogue.dailyPuzzles.resize(2);
    catalogue.dailyPuzzles[0].words = {u"FINE", u"NOT\\OK"};
    // Board ids put an underscore for a space: "Sea Life" finds Sea_Life_0 and Sea_Life_1 and has
    // no problem, and the later "Sea_Life" would claim the same two ids.
    std::set<std::string> files = {"Animals_0", "Sea_Life_0", "Sea_Life_1", "DailyPuzzle_0"};
    std::vector<std::string> problems =
        catalogue.CheckRules([&](const std::string& id) { return files.count(id) > 0; });
    const char* expected[] = {
        "category 0 (\"Animals\") level 1: no board file \"Animals_1\"",
        "category 1 (\"\"): the name is empty",
        "category 2 (\"DailyPuzzle\"): the name \"DailyPuzzle\" is reserved",
        "category 3 (\"Say \"Hi\"\"): the name holds a double quote",
        "category 4 (\"Back\\slash\"): the name holds a backslash",
        "category 5 (\"Animals\"): the name is used twice",
        "category 7 (\"Sea_Life\"): its board ids collide with those of \"Sea Life\"",
        "daily puzzle level 0: the word \"NOT\\OK\" holds a double quote or a backslash",
        "daily puzzle level 1: no board file \"DailyPuzzle_1\"",
    };
    ASSERT_EQ(problems.size(), std::size(expected));
    for (std::size_t i = 0; i < problems.size(); ++i) {
        // rfind from position 0 is a prefix test, so a message may go on after the expected text.
        EXPECT_EQ(problems[i].rfind(expected[i], 0), 0u) << problems[i];
    }
    // The two missing file entries go, 9 - 2 = 7; the daily word with the backslash is still among
    // those left.
    EXPECT_EQ(catalogue.CheckRules().size(), 7u) << "without a board check only the names are checked";
}

TEST(Catalogue, LoadingFillsTheManagerAndLeavesOutBrokenNames) {
    // The process id keeps test runs that overlap from sharing a directory.
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("tg_catalogue_load_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root);
    std::filesystem::path previous = Engine::Resources::Root();
    Engine::Resources::SetRoot(root);
    std::string text = kCatalogue;
    // The 10 characters are the name with both quotes. The result has two categories called
    // Animals, the second without levels.
    text.replace(text.find("\"Sea Life\""), 10, "\"Animals\"");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // manager reads it.
    std::ofstream(root / "catalogue.json") << text;

    Engine::Scene scene;
    Engine::GameObject* object = Engine::GameObject::Create("GameManager");
    object->SetActive(false);
    GameManager* manager = object->AddComponent<GameManager>();
    manager->DailyPuzzleInfo();  // a stale cache must not survive a new catalogue
    Engine::LogCapture log;
    EXPECT_TRUE(manager->LoadCatalogue());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "[Catalogue] Category \"Animals\" left out"), 1);
    EXPECT_EQ(manager->startingHints, 3);
    EXPECT_EQ(manager->adLevelCompleteAmount, 4);
    ASSERT_EQ(manager->CategoryInfos().size(), 2u);
    // Two levels show that the first use of the name is the one kept; the second had none.
    EXPECT_EQ(manager->CategoryInfos()[0]->levelInfos.size(), 2u);
    EXPECT_EQ(manager->DailyPuzzleInfo()->displayName, "Daily Puzzle");
    EXPECT_EQ(manager->DailyPuzzleInfo()->levelInfos.size(), 1u);

    EXPECT_FALSE(manager->LoadCatalogue("missing.json"));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "missing.json"), 1);
    Engine::Resources::SetRoot(previous);
    std::filesystem::remove_all(root);
}

}  // namespace
