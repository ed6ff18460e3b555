#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "game/Game/SaveFile.h"
#include "game/Game/Utilities.h"

using Tollgrove::WordGame::BoardState;
using Tollgrove::WordGame::SaveData;
using Tollgrove::WordGame::SaveFile;
using TileState = BoardState::TileState;

namespace {

const Engine::LocalDateTime kNow{2026, 3, 14, 15, 9, 26, 0};

const std::string kExample =
    R"({"currentHints":3,"activeCategory":"Animals","activeLevelIndex":1,"ActiveDailyPuzzleIndex":-1,)"
    R"("NextDailyPuzzleAt":"00010101","LevelsToCompleteBeforeAd":2,"savedBoardStates":[{"wordBoardId":"Animals_1",)"
    R"("wordBoardSize":3,"nextHintIndex":1,"words":["CAT","DOG","EMU"],"foundWords":[False,True,False],)"
    R"("tileStates":[2,2,2,1,1,1,2,2,2],"tileLetters":["C","A","T","D","O","G","E","M","U"],"hintLetters":["0,0"]}],)"
    R"("completedLevels":["Animals_0"]})";

SaveData Parse(const std::string& text) {
    SaveFile::ParseResult result = SaveFile::FromText(text, kNow);
    EXPECT_TRUE(result) << result.error;
    return result ? *result.data : SaveData{};
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

TEST(SaveFile, TheExampleFileReadsAndWritesBackToTheSameText) {
    SaveData data = Parse(kExample);
    EXPECT_EQ(data.currentHints, 3);
    EXPECT_EQ(data.activeCategory, "Animals");
    EXPECT_EQ(data.activeLevelIndex, 1);
    EXPECT_EQ(data.activeDailyPuzzleIndex, -1);
    EXPECT_EQ(data.nextDailyPuzzleAt, (Engine::LocalDateTime{1, 1, 1}));
    EXPECT_LT(data.nextDailyPuzzleAt, kNow);
    EXPECT_EQ(data.levelsToCompleteBeforeAd, 2);
    ASSERT_EQ(data.savedBoardStates.count("Animals_1"), 1u);
    const BoardState& state = data.savedBoardStates.at("Animals_1");
    EXPECT_EQ(state.wordBoardSize, 3);
    EXPECT_EQ(state.nextHintIndex, 1);
    EXPECT_EQ(state.words, (std::vector<std::u16string>{u"CAT", u"DOG", u"EMU"}));
    EXPECT_EQ(state.foundWords, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(state.tileStates[3], TileState::Found);
    EXPECT_EQ(state.tileLetters[8], u'U');
    ASSERT_EQ(state.hintLettersShown.size(), 1u);
    EXPECT_EQ(state.hintLettersShown[0], (std::array<std::int32_t, 2>{0, 0}));
    EXPECT_EQ(data.completedLevels, (std::map<std::string, bool>{{"Animals_0", true}}));

    EXPECT_EQ(SaveFile::ToText(data), kExample);
    EXPECT_EQ(Tollgrove::WordGame::Utilities::ConvertToJsonString(SaveFile::ToJson(data)), kExample);
}

TEST(SaveFile, EdgeValuesRoundTrip) {
    SaveData data;
    data.activeCategory = "";
    data.activeLevelIndex = -1;
    data.levelsToCompleteBeforeAd = -2;
    BoardState state;
    state.wordBoardId = "Gaps_0";
    state.wordBoardSize = 2;
    state.words = {u"ÉTÉ"};
    state.foundWords = {true};
    state.tileStates = {TileState::UsedButNotFound, TileState::NotUsed, TileState::UsedButNotFound,
                        TileState::UsedButNotFound};
    state.tileLetters = {u'É', u'\0', u'T', u'É'};
    data.savedBoardStates["Gaps_0"] = state;
    state.wordBoardId = "Gaps_1";
    state.hintLettersShown = {{0, 2}, {0, 1}};
    data.savedBoardStates["Gaps_1"] = state;
    data.completedLevels = {{"A_0", true}, {"A_1", true}, {"A_2", true}, {"Never_0", false}};

    std::string text = SaveFile::ToText(data);
    EXPECT_NE(text.find(R"("activeCategory":"")"), std::string::npos);
    EXPECT_NE(text.find(R"("LevelsToCompleteBeforeAd":-2)"), std::string::npos);
    EXPECT_NE(text.find(R"("NextDailyPuzzleAt":"00010101")"), std::string::npos);
    EXPECT_NE(text.find(std::string("\"\xC3\x89\",\"\0\",\"T\"", 12)), std::string::npos) << "raw code 0";
    EXPECT_NE(text.find(R"("foundWords":[True])"), std::string::npos);
    EXPECT_NE(text.find(R"("completedLevels":["A_0","A_1","A_2"])"), std::string::npos);
    EXPECT_EQ(text.find_first_of(" \t\n"), std::string::npos);

    SaveData back = Parse(text);
    EXPECT_EQ(back.activeCategory, "");
    EXPECT_EQ(back.activeLevelIndex, -1);
    EXPECT_EQ(back.levelsToCompleteBeforeAd, -2);
    const BoardState& gaps = back.savedBoardStates.at("Gaps_0");
    EXPECT_EQ(gaps.tileLetters[1], u'\0');
    EXPECT_EQ(gaps.tileStates[1], TileState::NotUsed);
    EXPECT_EQ(gaps.tileLetters, state.tileLetters);
    EXPECT_EQ(gaps.words, state.words);
    EXPECT_EQ(back.completedLevels.size(), 3u);
    EXPECT_EQ(SaveFile::ToText(back), text);
    EXPECT_EQ(Tollgrove::WordGame::Utilities::ConvertToJsonString(SaveFile::ToJson(back)), text)
        << "the direct writer and the tree writer agree";

    data.completedLevels.clear();
    EXPECT_NE(SaveFile::ToText(data).find(R"("completedLevels":[]})"), std::string::npos);
}

TEST(SaveFile, MissingKeysAndLowerCaseBooleansReadAsTheDesignSays) {
    SaveData data = Parse(R"({"savedBoardStates":[{"wordBoardId":"X_0","words":["AB","CD"],)"
                          R"("foundWords":[true,false],"NextDailyPuzzleAt":"bogus"}]})");
    EXPECT_EQ(data.currentHints, 0);
    EXPECT_EQ(data.levelsToCompleteBeforeAd, 0);
    EXPECT_EQ(data.activeCategory, "");
    EXPECT_EQ(data.nextDailyPuzzleAt, kNow) << "an empty date means now";
    const BoardState& state = data.savedBoardStates.at("X_0");
    EXPECT_EQ(state.nextHintIndex, 0);
    EXPECT_EQ(state.foundWords, (std::vector<bool>{true, false}));
    EXPECT_TRUE(state.tileStates.empty());

    EXPECT_EQ(Parse(R"({"NextDailyPuzzleAt":"20261231"})").nextDailyPuzzleAt, (Engine::LocalDateTime{2026, 12, 31}));
}

struct UnreadableCase {
    std::string text;
    const char* reason;
};

TEST(SaveFile, UnreadableFilesNameTheReason) {
    auto state = [](const std::string& fields) {
        return R"({"savedBoardStates":[{"wordBoardId":"B_0","words":["AB"],"foundWords":[false],)" + fields + "}]}";
    };
    const UnreadableCase cases[] = {
        {"{\"currentHints\":3", "not JSON"},
        {"[1,2]", "not an object"},
        {state(R"("tileStates":[2,2],"tileLetters":["A","BC"])"), "\"BC\" is not one character"},
        {state(R"("tileStates":[2],"tileLetters":[""])"), "is not one character"},
        {state(R"("tileStates":[2],"tileLetters":["😀"])"), "is not one character"},
        {state(R"("hintLetters":["1"])"), "\"1\" is not two integers"},
        {state(R"("hintLetters":["a,0"])"), "is not two integers"},
        {state(R"("hintLetters":["0,0,0"])"), "is not two integers"},
        {state(R"("hintLetters":["0,5"])"), "names no letter"},
        {state(R"("tileStates":[2,2],"tileLetters":["A"])"), "differ in length"},
        {R"({"savedBoardStates":[{"wordBoardId":"B_0","words":["AB"]}]})", "differ in length"},
        {state(R"("nextHintIndex":3)"), "nextHintIndex"},
        {R"({"savedBoardStates":[{"wordBoardId":"B_0"},{"wordBoardId":"B_0"}]})", "two board states have the id \"B_0\""},
        {R"({"NextDailyPuzzleAt":"20260230"})", "not a date"},
        {R"({"NextDailyPuzzleAt":"2026-1-1"})", "not a date"},
        {"{\"savedBoardStates\":[{\"words\":[\"\xFF\"],\"foundWords\":[false]}]}", "not valid UTF-8"},
    };
    for (const UnreadableCase& c : cases) {
        SaveFile::ParseResult result = SaveFile::FromText(c.text, kNow);
        EXPECT_FALSE(result) << c.text;
        EXPECT_NE(result.error.find(c.reason), std::string::npos) << c.text << " gave: " << result.error;
    }
}

class SaveFileOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        dir = std::filesystem::temp_directory_path() / ("tg_savefile_" + std::to_string(::getpid()) + "_" + test);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        path = dir / "save.dat";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
    std::filesystem::path path;
};

TEST_F(SaveFileOnDisk, ReadDistinguishesMissingLoadedAndUnreadable) {
    EXPECT_EQ(SaveFile::Read(path, kNow).status, SaveFile::ReadStatus::Missing);
    WriteFile(path, "not json");
    SaveFile::ReadResult read = SaveFile::Read(path, kNow);
    EXPECT_EQ(read.status, SaveFile::ReadStatus::Unreadable);
    EXPECT_NE(read.error.find("not JSON"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(path)) << "reading has no side effects";
}

TEST_F(SaveFileOnDisk, KeepAsideNeverOverwritesAnEarlierBadFile) {
    const char* expected[] = {"save.dat.bad", "save.dat.bad2", "save.dat.bad3"};
    for (int n = 0; n < 3; ++n) {
        WriteFile(path, "bad " + std::to_string(n));
        std::optional<std::filesystem::path> kept = SaveFile::KeepAside(path);
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->filename(), expected[n]);
        EXPECT_FALSE(std::filesystem::exists(path));
    }
    EXPECT_EQ(ReadFile(dir / "save.dat.bad"), "bad 0");
    EXPECT_EQ(ReadFile(dir / "save.dat.bad3"), "bad 2");
}

}  // namespace
