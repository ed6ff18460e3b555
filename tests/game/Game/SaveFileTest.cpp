/*
 * Checks that progress survives a trip through the save file's text and through the disk. The
 * first half works on strings alone: it reads text into SaveData with a fixed clock, writes it
 * back, and compares both writers, ToText and ToJson with ConvertToJsonString, byte for byte. The
 * second half uses a folder of its own for each test and makes single FileStore steps fail, to see
 * what stays on disk and when a save is refused. Such faults, and the refusal to save over a file,
 * live outside the SaveData, so the order of Load, ClearFaults and Write matters.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/FileStore.h"
#include "game/Board/BoardCode.h"
#include "game/Game/SaveFile.h"
#include "game/Game/Utilities.h"
#include "tests/support/TextFile.h"

using Tollgrove::WordGame::BoardState;
using Tollgrove::WordGame::SaveData;
using Tollgrove::WordGame::SaveFile;
using TileState = BoardState::TileState;

namespace {

// The clock handed to each read, fixed so that results do not depend on the day of the run. It
// also shows through: a save without a next puzzle date reads as this moment.
const Engine::LocalDateTime kNow{2026, 3, 14, 15, 9, 26, 0};

// Written exactly as ToText writes it: the same key order, no spaces, and True and False with
// capitals. The tests compare whole texts with it, so a change of layout in the writer has to be
// made here too.
const std::string kExample =
    R"({"currentHints":3,"activeCategory":"Animals","activeLevelIndex":1,"ActiveDailyPuzzleIndex":-1,)"
    R"("NextDailyPuzzleAt":"00010101","LevelsToCompleteBeforeAd":2,"savedBoardStates":[{"wordBoardId":"Animals_1",)"
    R"("wordBoardSize":3,"nextHintIndex":1,"words":["CAT","DOG","EMU"],"foundWords":[False,True,False],)"
    R"("tileStates":[2,2,2,1,1,1,2,2,2],"tileLetters":["C","A","T","D","O","G","E","M","U"],"hintLetters":["0,0"]}],)"
    R"("completedLevels":["Animals_0"]})";

// Reads text that should be accepted. A failure is recorded, but the caller gets an empty SaveData
// and runs on, because a fatal ASSERT cannot be used in a function that returns a value. Board
// states that were left out are not reported here; tests that care call FromText and look at
// dropped.
SaveData Parse(const std::string& text) {
    Engine::Result<SaveFile::Contents> result = SaveFile::FromText(text, kNow);
    EXPECT_TRUE(result) << result.error().message;
    return result ? result->data : SaveData{};
}

using Engine::Testing::ReadFile;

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
    // Tiles are stored row by row, so index 3 on a board of width 3 is row 1, column 0: the D of
    // DOG, the word already found. The stored 1 reads as Found.
    EXPECT_EQ(state.tileStates[3], TileState::Found);
    EXPECT_EQ(state.tileLetters[8], u'U');
    ASSERT_EQ(state.hintLettersShown.size(), 1u);
    // The pair is word index, then letter index, so 0,0 is the C of CAT.
    EXPECT_EQ(state.hintLettersShown[0], (std::array<std::int32_t, 2>{0, 0}));
    EXPECT_EQ(data.completedLevels, (std::map<std::string, bool>{{"Animals_0", true}}));

    EXPECT_EQ(SaveFile::ToText(data), kExample);
    EXPECT_EQ(Tollgrove::WordGame::Utilities::ConvertToJsonString(SaveFile::ToJson(data)), kExample);
}

TEST(SaveFile, TheDailyRecordIsAnAdditionThatOlderAndNewerReadersBothTake) {
    using Tollgrove::WordGame::DailyDay;
    // A file without the record is the older builds' file, byte for byte, whatever this build writes.
    EXPECT_EQ(SaveFile::ToText(Parse(kExample)), kExample);
    SaveData data = Parse(kExample);
    data.dailyDate = 20261225;
    data.dailyDays = {DailyDay{20261224, true, 0, 151, 6}, DailyDay{20261225, false, 0, 12, 0}};
    const std::string text = SaveFile::ToText(data);
    EXPECT_EQ(text, Tollgrove::WordGame::Utilities::ConvertToJsonString(SaveFile::ToJson(data)));
    EXPECT_NE(text.find(R"("dailyDate":"20261225","dailyDays":[{"date":"20261224","completed":True,"hints":0,)"
                        R"("seconds":151,"words":6},)"),
              std::string::npos)
        << text;
    const SaveData back = Parse(text);
    EXPECT_EQ(back.dailyDate, data.dailyDate);
    EXPECT_EQ(back.dailyDays, data.dailyDays);
    // What a reader that knows nothing of the record takes from the file is what it took before.
    SaveData withoutRecord = back;
    // A date of 0 and an empty list mean there is no record, and then neither key is written,
    // which makes the text equal the example again.
    withoutRecord.dailyDate = 0;
    withoutRecord.dailyDays.clear();
    EXPECT_EQ(SaveFile::ToText(withoutRecord), kExample);
    // A damaged record loses only what cannot be read, and days out of order are passed over.
    const std::string damaged = kExample.substr(0, kExample.size() - 1) +
                                R"(,"dailyDate":"2026-12-25","dailyDays":[{"date":"20261224","completed":True},)"
                                R"({"date":"bogus"},{"date":"20261201","completed":True},7]})";
    const SaveData kept = Parse(damaged);
    // The dashes make this date unreadable, and it falls back to 0. A bad NextDailyPuzzleAt, in
    // contrast, fails the whole file.
    EXPECT_EQ(kept.dailyDate, 0);
    // Of the four entries only the first stays, with its missing counts read as 0. The second has
    // no valid date, the third is 20261201 and so earlier than the 20261224 before it, and the
    // fourth is a number instead of an object.
    EXPECT_EQ(kept.dailyDays, (std::vector<DailyDay>{DailyDay{20261224, true, 0, 0, 0}}));
    EXPECT_EQ(kept.currentHints, 3);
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
    // The word needs three of the four tiles, so tile 1 is a gap: it is NotUsed and its letter is
    // code 0.
    state.tileStates = {TileState::UsedButNotFound, TileState::NotUsed, TileState::UsedButNotFound,
                        TileState::UsedButNotFound};
    state.tileLetters = {u'É', u'\0', u'T', u'É'};
    data.savedBoardStates["Gaps_0"] = state;
    state.wordBoardId = "Gaps_1";
    state.hintLettersShown = {{0, 2}, {0, 1}};
    data.savedBoardStates["Gaps_1"] = state;
    // Only ids marked true go into the list, so Never_0 is not written, and three of these four
    // come back.
    data.completedLevels = {{"A_0", true}, {"A_1", true}, {"A_2", true}, {"Never_0", false}};

    std::string text = SaveFile::ToText(data);
    EXPECT_NE(text.find(R"("activeCategory":"")"), std::string::npos);
    EXPECT_NE(text.find(R"("LevelsToCompleteBeforeAd":-2)"), std::string::npos);
    EXPECT_NE(text.find(R"("NextDailyPuzzleAt":"00010101")"), std::string::npos);
    // The length 12 is given because the text has a zero byte inside, where a plain C string would
    // end. É takes the two bytes C3 89.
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
    // The bogus date sits inside the board state, where that key is unknown and passed over. At
    // the top level the key is missing, which is what makes the date read as now; a bogus one
    // there would fail the file.
    SaveData data = Parse(R"({"savedBoardStates":[{"wordBoardId":"X_0","words":["AB","CD"],)"
                          R"("foundWords":[true,false],"NextDailyPuzzleAt":"bogus"}]})");
    EXPECT_EQ(data.currentHints, 0);
    EXPECT_EQ(data.levelsToCompleteBeforeAd, 0);
    EXPECT_EQ(data.activeCategory, "");
    EXPECT_EQ(data.nextDailyPuzzleAt, kNow) << "an empty date means now";
    const BoardState& state = data.savedBoardStates.at("X_0");
    EXPECT_EQ(state.nextHintIndex, 0);
    EXPECT_EQ(state.foundWords, (std::vector<bool>{true, false}));
    // Tile states and letters are both missing, so their lengths agree at 0 and the board is
    // accepted.
    EXPECT_TRUE(state.tileStates.empty());

    EXPECT_EQ(Parse(R"({"NextDailyPuzzleAt":"20261231"})").nextDailyPuzzleAt, (Engine::LocalDateTime{2026, 12, 31}));
}

TEST(SaveFile, EveryStringReadsBackAsItWasWritten) {
    // Holds a quote, a backslash, a slash, control codes, a zero byte and a two-byte letter. The
    // length 20 counts the zero byte and what follows it, which would be lost without it.
    const std::string odd = std::string("q\"b\\s/\x01\x1f\n\r\t\b\f\0end \xC3\xA9", 20);
    SaveData data;
    data.activeCategory = odd;
    data.completedLevels = {{odd + "_0", true}, {"\\", true}, {"\"", true}};
    BoardState state;
    state.wordBoardId = odd + "_1";
    state.wordBoardSize = 2;
    state.words = {u"A\"B", u"\\\n"};
    state.foundWords = {false, true};
    state.tileStates = {TileState::UsedButNotFound, TileState::UsedButNotFound, TileState::Found, TileState::NotUsed};
    state.tileLetters = {u'"', u'\\', u'\n', u'\0'};
    state.hintLettersShown = {{0, 1}};
    data.savedBoardStates[state.wordBoardId] = state;

    std::string text = SaveFile::ToText(data);
    EXPECT_EQ(Tollgrove::WordGame::Utilities::ConvertToJsonString(SaveFile::ToJson(data)), text);
    EXPECT_EQ(text.find_first_of("\n\r\t"), std::string::npos) << "still one line";
    EXPECT_NE(text.find(std::string("\"\0\"", 3)), std::string::npos) << "code 0 stays raw, as saves on devices hold it";
    Engine::Result<SaveFile::Contents> back = SaveFile::FromText(text, kNow);
    ASSERT_TRUE(back) << back.error().message;
    EXPECT_TRUE(back->dropped.empty());
    EXPECT_EQ(back->data.activeCategory, odd);
    EXPECT_EQ(back->data.completedLevels, data.completedLevels);
    ASSERT_EQ(back->data.savedBoardStates.count(state.wordBoardId), 1u);
    const BoardState& read = back->data.savedBoardStates.at(state.wordBoardId);
    EXPECT_EQ(read.words, state.words);
    EXPECT_EQ(read.tileLetters, state.tileLetters);
    EXPECT_EQ(SaveFile::ToText(back->data), text) << "a second round changes nothing";
}

// A text and a part of the message it must give. The text is a whole file in one test and a single
// board state in the next.
struct UnreadableCase {
    std::string text;
    const char* reason;
};

TEST(SaveFile, UnreadableFilesNameTheReason) {
    // Each of these fails the file as a whole. February 30 has the right eight digits but is no
    // day of the calendar, and the last date has dashes, so both the shape and the numbers are
    // checked.
    const UnreadableCase cases[] = {
        {"{\"currentHints\":3", "not JSON"},
        {"[1,2]", "not an object"},
        {R"({"NextDailyPuzzleAt":"20260230"})", "not a date"},
        {R"({"NextDailyPuzzleAt":"2026-1-1"})", "not a date"},
    };
    for (const UnreadableCase& c : cases) {
        Engine::Result<SaveFile::Contents> result = SaveFile::FromText(c.text, kNow);
        EXPECT_FALSE(result) << c.text;
        EXPECT_NE(result.error().message.find(c.reason), std::string::npos) << c.text << " gave: " << result.error().message;
    }
}

// The good parts around one bad board state: hints, the completed levels and another board.
std::string AroundABadState(const std::string& badState) {
    // The bad state comes after G_0, so a second G_0 meets one already read, and before
    // completedLevels, so the reader must carry on past it to find A_0.
    return R"({"currentHints":5,"savedBoardStates":[{"wordBoardId":"G_0","wordBoardSize":1,"words":["A"],)"
           R"("foundWords":[False],"tileStates":[2],"tileLetters":["A"],"hintLetters":[]},)" +
           badState + R"(],"completedLevels":["A_0"]})";
}

TEST(SaveFile, AnOddBoardStateIsLeftOutAndTheRestIsRead) {
    // One word, AB, and one found flag, which agree, so the fields passed in are the only reason
    // for the state to be left out.
    auto state = [](const std::string& fields) {
        return R"({"wordBoardId":"B_0","words":["AB"],"foundWords":[false],)" + fields + "}";
    };
    // A tile holds one UTF-16 unit, so the emoji, which needs two, is refused like BC. AB has
    // letters 0 and 1 and is word 0, so 0,5 names a missing letter and 1,0 a missing word. A state
    // without foundWords has one word but no flags, and the byte FF occurs nowhere in UTF-8.
    const UnreadableCase cases[] = {
        {state(R"("tileStates":[2,2],"tileLetters":["A","BC"])"), "\"BC\" is not one character"},
        {state(R"("tileStates":[2],"tileLetters":[""])"), "is not one character"},
        {state(R"("tileStates":[2],"tileLetters":["😀"])"), "is not one character"},
        {state(R"("hintLetters":["1"])"), "\"1\" is not two integers"},
        {state(R"("hintLetters":["a,0"])"), "is not two integers"},
        {state(R"("hintLetters":["0,0,0"])"), "is not two integers"},
        {state(R"("hintLetters":["0,5"])"), "names no letter"},
        {state(R"("hintLetters":["1,0"])"), "names no letter"},
        {state(R"("tileStates":[2,2],"tileLetters":["A"])"), "differ in length"},
        {R"({"wordBoardId":"B_0","words":["AB"]})", "differ in length"},
        {state(R"("nextHintIndex":3)"), "nextHintIndex"},
        {state(R"("nextHintIndex":-1)"), "nextHintIndex"},
        {R"({"wordBoardId":"G_0"})", "a second board state with this id"},
        {"{\"wordBoardId\":\"B_0\",\"words\":[\"\xFF\"],\"foundWords\":[false]}", "not valid UTF-8"},
    };
    for (const UnreadableCase& c : cases) {
        Engine::Result<SaveFile::Contents> result = SaveFile::FromText(AroundABadState(c.text), kNow);
        ASSERT_TRUE(result) << c.text << " gave: " << result.error().message;
        ASSERT_EQ(result->dropped.size(), 1u) << c.text;
        EXPECT_NE(result->dropped[0].find(c.reason), std::string::npos) << c.text << " gave: " << result->dropped[0];
        const char* id = c.text.find("\"B_0\"") != std::string::npos ? "board state \"B_0\"" : "board state \"G_0\"";
        EXPECT_EQ(result->dropped[0].rfind(id, 0), 0u) << result->dropped[0];
        EXPECT_EQ(result->data.currentHints, 5) << c.text;
        EXPECT_EQ(result->data.completedLevels.count("A_0"), 1u) << c.text;
        EXPECT_EQ(result->data.savedBoardStates.count("B_0"), 0u) << c.text;
        ASSERT_EQ(result->data.savedBoardStates.count("G_0"), 1u) << c.text;
        // The second G_0 has no words, so finding A here shows that it did not replace the first.
        EXPECT_EQ(result->data.savedBoardStates.at("G_0").words, std::vector<std::u16string>{u"A"}) << "the first kept";
    }
}

TEST(SaveFile, KeptBoardsRoundTripAndFieldsThisBuildDoesNotKnowArePassedOver) {
    using Tollgrove::WordGame::BoardCode;
    using Tollgrove::WordGame::CustomBoard;
    using Tollgrove::WordGame::CustomBoardRecord;
    SaveData data = Parse(kExample);
    const std::string code = BoardCode::Encode(CustomBoard{{"CAT", "DOG"}, "Pets", 7});
    BoardState state = data.savedBoardStates.at("Animals_1");
    // The record's key, its code and the id of its state must all name the same board, so the
    // copied state takes the code as its id.
    state.wordBoardId = code;
    data.customBoards[code] = CustomBoardRecord{code, 3, true, state};
    const std::string text = SaveFile::ToText(data);
    EXPECT_EQ(Tollgrove::WordGame::Utilities::ConvertToJsonString(SaveFile::ToJson(data)), text);
    SaveData back = Parse(text);
    ASSERT_EQ(back.customBoards.count(code), 1u);
    EXPECT_EQ(back.customBoards.at(code).order, 3);
    EXPECT_TRUE(back.customBoards.at(code).completed);
    EXPECT_EQ(back.customBoards.at(code).state.foundWords, state.foundWords);
    EXPECT_EQ(back.customBoards.at(code).state.tileLetters, state.tileLetters);

    // A later build's fields, of every kind, change nothing of what this one reads.
    std::string later = text;
    later.insert(1, R"("streak":{"days":[1,2],"best":"x"},"zzz":[{"a":null}],"n":1.5,)");
    // Goes in before the closing brace. The customBoards nested in it is empty and must not be
    // taken for the real list, which only counts at the top level.
    later.insert(later.size() - 1, R"(,"more":{"customBoards":[]})");
    SaveData read = Parse(later);
    EXPECT_EQ(SaveFile::ToText(read), text);

    // A kept board that is not one (a bad code, a state of another board) is left out on its own.
    std::string bad = text;
    // Swaps the sixth character for another digit, 0 becoming 1 and anything else becoming 0, so
    // the code has its old length but is surely changed.
    const std::string badCode = code.substr(0, 5) + (code[5] == '0' ? "1" : "0") + code.substr(6);
    bad.replace(bad.find(code), code.size(), badCode);
    Engine::Result<SaveFile::Contents> result = SaveFile::FromText(bad, kNow);
    ASSERT_TRUE(result) << result.error().message;
    EXPECT_TRUE(result->data.customBoards.empty());
    ASSERT_EQ(result->dropped.size(), 1u);
    EXPECT_NE(result->dropped[0].find("not a board code"), std::string::npos) << result->dropped[0];
    EXPECT_EQ(result->data.savedBoardStates.size(), 1u);
}

// Gives each test its own folder and a save path in it. The name has the process id and the test's
// name, so tests run side by side do not meet, and SetUp still empties it in case an earlier
// process with the same id left files.
class SaveFileOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        dir = std::filesystem::temp_directory_path() / ("tg_savefile_" + std::to_string(::getpid()) + "_" + test);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        path = dir / "save.dat";
    }
    void TearDown() override {
        // Faults belong to the process and not to the fixture, so one that was not used up would
        // hit the next test.
        Engine::FileStore::ClearFaults();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    std::filesystem::path path;
};

TEST_F(SaveFileOnDisk, ReadDistinguishesMissingLoadedAndUnreadable) {
    Engine::Result<std::optional<SaveFile::Contents>> missing = SaveFile::Read(path, kNow);
    ASSERT_TRUE(missing);
    // The outer result says whether reading worked, the optional inside whether there was a file.
    // A missing file is a success with nothing in it.
    EXPECT_FALSE(*missing);
    WriteFile(path, "not json");
    Engine::Result<std::optional<SaveFile::Contents>> read = SaveFile::Read(path, kNow);
    ASSERT_FALSE(read);
    EXPECT_NE(read.error().message.find("not JSON"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(path)) << "reading has no side effects";
}

// What start-up finds at the save's path, whether keeping it aside works, and what a save then does.
TEST_F(SaveFileOnDisk, LoadKeepsWhatItCannotUseAsideAndNeverSavesOverTheOnlyCopy) {
    using Engine::FileStore;
    const std::string badState =
        AroundABadState(R"({"wordBoardId":"B_0","words":["AB"],"foundWords":[false],"nextHintIndex":7})");
    struct Case {
        const char* name;
        std::function<void()> put;  // what is at the path
        std::optional<FileStore::Step> fault;
        SaveFile::ReadStatus status;
        const char* message;        // in a warning, or in the error when the file stays in the way
        bool writes;                // whether a save is then written
    };
    // The two faults hit different steps because there are two ways to keep a file aside. One that
    // cannot be read is renamed out of the way; one that loads in part is copied, which takes a
    // write. When either fails, saving is refused.
    const Case cases[] = {
        {"nothing", [] {}, {}, SaveFile::ReadStatus::Missing, "", true},
        {"not JSON", [&] { WriteFile(path, "{\"currentHints\":"); }, {}, SaveFile::ReadStatus::Unreadable,
         "it was kept as", true},
        {"a FIFO", [&] { ::mkfifo(path.c_str(), 0644); }, {}, SaveFile::ReadStatus::Unreadable, "not a regular file", true},
        {"a folder", [&] { std::filesystem::create_directory(path); }, {}, SaveFile::ReadStatus::Unreadable,
         "it was kept as", true},
        {"not JSON, cannot move", [&] { WriteFile(path, "{\"currentHints\":"); }, FileStore::Step::Rename,
         SaveFile::ReadStatus::Unreadable, "nor kept aside", false},
        {"a bad board state", [&] { WriteFile(path, badState); }, {}, SaveFile::ReadStatus::Loaded,
         "A copy of the save file as it was is kept as", true},
        {"a bad board state, cannot copy", [&] { WriteFile(path, badState); }, FileStore::Step::Write,
         SaveFile::ReadStatus::Loaded, "A copy of the save file as it was cannot be kept", false},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        c.put();
        // A FIFO or a folder has no text to compare, and reading a FIFO would wait for a writer,
        // so these count as empty.
        const std::string before = std::filesystem::is_regular_file(path) ? ReadFile(path) : "";
        if (c.fault) FileStore::FailStep(*c.fault, 1, EACCES);
        SaveFile::LoadResult loaded = SaveFile::Load(path, kNow);
        FileStore::ClearFaults();
        EXPECT_EQ(loaded.status, c.status) << c.name;
        std::string messages = loaded.error;
        for (const std::string& warning : loaded.warnings) messages += warning + "\n";
        EXPECT_NE(messages.find(c.message), std::string::npos) << c.name << ": " << messages;
        // An error, as opposed to a warning, is set just when saving is blocked.
        EXPECT_EQ(loaded.error.empty(), c.writes) << c.name;
        if (c.status == SaveFile::ReadStatus::Loaded) {
            EXPECT_EQ(loaded.data.currentHints, 5) << c.name;
            EXPECT_EQ(loaded.data.savedBoardStates.count("G_0"), 1u) << c.name;
            EXPECT_NE(messages.find("Left out board state \"B_0\""), std::string::npos) << messages;
        }
        if (c.status == SaveFile::ReadStatus::Loaded && c.writes) {
            // Load has already written the cleaned data back, so a second Load finds nothing to
            // leave out, warns of nothing and makes no second copy.
            SaveFile::LoadResult again = SaveFile::Load(path, kNow);
            EXPECT_TRUE(again.warnings.empty()) << c.name << ": written back whole, so the next start is quiet";
            EXPECT_EQ(SaveFile::ToText(again.data), SaveFile::ToText(loaded.data)) << c.name;
            EXPECT_FALSE(FileStore::Exists(dir / "save.dat.bad2")) << c.name << ": and copies nothing again";
        }
        if (c.writes && c.status != SaveFile::ReadStatus::Missing) {
            EXPECT_TRUE(FileStore::Exists(dir / "save.dat.bad")) << c.name << ": the original is kept aside";
            if (!before.empty()) {
                EXPECT_EQ(ReadFile(dir / "save.dat.bad"), before) << c.name;
            }
        }

        Engine::Status saved = SaveFile::Write(path, loaded.data);
        EXPECT_EQ(static_cast<bool>(saved), c.writes) << c.name;
        if (!c.writes) {
            EXPECT_NE(saved.error().message.find("not saved over"), std::string::npos) << saved.error().message;
            EXPECT_EQ(ReadFile(path), before) << c.name << ": the only copy is untouched";
            EXPECT_FALSE(FileStore::Exists(dir / "save.dat.bad")) << c.name;
            // The refusal is remembered between calls, so repeating Write does not get past it. A
            // later Load that manages to keep the file aside lifts it.
            EXPECT_FALSE(SaveFile::Write(path, loaded.data)) << c.name << ": and stays so for the run";
            SaveFile::Load(path, kNow);  // the next start, when keeping aside works again
            EXPECT_TRUE(FileStore::Exists(dir / "save.dat.bad")) << c.name;
            EXPECT_TRUE(SaveFile::Write(path, loaded.data)) << c.name;
        }
    }
}

// A short session, as the snapshots a save is written from after each change of progress.
std::vector<SaveData> Session() {
    std::vector<SaveData> moments;
    SaveData data = Parse(kExample);
    data.activeCategory = "Birds";
    data.activeLevelIndex = 0;
    BoardState state;
    state.wordBoardId = "Birds_0";
    state.wordBoardSize = 2;
    state.words = {u"OW", u"LE"};
    state.foundWords = {false, false};
    state.tileStates.assign(4, TileState::UsedButNotFound);
    state.tileLetters = {u'O', u'W', u'L', u'E'};
    data.savedBoardStates[state.wordBoardId] = state;
    moments.push_back(data);  // level started
    // The reference points into the map and holds until the board is erased below; each push_back
    // stores a copy, so later changes do not reach earlier snapshots.
    BoardState& playing = data.savedBoardStates.at("Birds_0");
    playing.foundWords[0] = true;
    playing.tileStates[0] = playing.tileStates[1] = TileState::Found;
    moments.push_back(data);  // word found
    playing.hintLettersShown.push_back({1, 0});
    playing.nextHintIndex = 1;
    data.currentHints -= 1;
    moments.push_back(data);  // hint shown
    // A finished level has no board state any more, only its id among the completed ones. Hints go
    // from 3 to 2 and back to 3 over the session.
    data.savedBoardStates.erase("Birds_0");
    data.completedLevels["Birds_0"] = true;
    data.currentHints += 1;
    moments.push_back(data);  // level completed
    return moments;
}

// Each save takes the steps write, sync (file), rename, sync (folder); a fault fails one of them once.
TEST_F(SaveFileOnDisk, AFailedSaveLosesNothingAndTheNextSaveWritesItAll) {
    using Engine::FileStore;
    struct Fault {
        FileStore::Step step;
        int nth;
        int code;
        bool newOnDisk;  // after the failed save: its content (the folder sync failed) or the previous one
    };
    // The nth counts calls of the same step: the first sync is of the file, before the rename, the
    // second of the folder, after it. By then the new file already stands under its name, so only
    // that fault leaves the new content. Six faults at four moments make 24 sessions.
    const Fault faults[] = {
        {FileStore::Step::Write, 1, ENOSPC, false}, {FileStore::Step::Write, 1, EIO, false},
        {FileStore::Step::Sync, 1, EIO, false},     {FileStore::Step::Rename, 1, EACCES, false},
        {FileStore::Step::Rename, 1, ENOSPC, false}, {FileStore::Step::Sync, 2, EIO, true},
    };
    const std::vector<SaveData> moments = Session();
    const char* names[] = {"level started", "word found", "hint shown", "level completed"};
    auto onDisk = [&](std::size_t moment) { return SaveFile::ToText(moments[moment]); };
    for (const Fault& fault : faults) {
        for (std::size_t failing = 0; failing < moments.size(); ++failing) {
            // Indexed by the value of FileStore::Step, so the order has to follow that enum: write
            // 0, rename 1, sync 2.
            const char* steps[] = {"write", "rename", "sync"};
            const std::string label = Engine::Concat(names[failing], ": ", steps[static_cast<int>(fault.step)], " ",
                                                     fault.nth, " fails with ", std::strerror(fault.code));
            // Each session starts without a save, so a failure at the first moment leaves no file
            // unless the folder sync was what failed.
            std::filesystem::remove(path);
            for (std::size_t moment = 0; moment < moments.size(); ++moment) {
                if (moment == failing) FileStore::FailStep(fault.step, fault.nth, fault.code);
                Engine::Status saved = SaveFile::Write(path, moments[moment]);
                ASSERT_EQ(static_cast<bool>(saved), moment != failing) << label;
                if (moment != failing) {
                    EXPECT_EQ(ReadFile(path), onDisk(moment)) << label;
                    continue;
                }
                EXPECT_EQ(saved.error().code, fault.code) << label;
                if (fault.newOnDisk) {
                    EXPECT_EQ(ReadFile(path), onDisk(moment)) << label;
                } else if (moment == 0) {
                    EXPECT_FALSE(std::filesystem::exists(path)) << label;
                } else {
                    EXPECT_EQ(ReadFile(path), onDisk(moment - 1)) << label;
                }
            }
            // The last moment's retry, when the fault hit it; otherwise the file already holds it all.
            ASSERT_TRUE(SaveFile::Write(path, moments.back())) << label;
            SaveFile::LoadResult loaded = SaveFile::Load(path, kNow);
            EXPECT_EQ(loaded.status, SaveFile::ReadStatus::Loaded) << label;
            EXPECT_TRUE(loaded.warnings.empty() && loaded.error.empty()) << label;
            EXPECT_EQ(SaveFile::ToText(loaded.data), onDisk(moments.size() - 1)) << label;
            // Listing the folder shows that failed saves clean up their temporary file, and that
            // none of this was taken for a damaged save.
            std::vector<std::string> files;
            for (const auto& entry : std::filesystem::directory_iterator(dir)) files.push_back(entry.path().filename());
            EXPECT_EQ(files, std::vector<std::string>{"save.dat"}) << label << ": no temporary or kept file is left";
        }
    }
}

}  // namespace
