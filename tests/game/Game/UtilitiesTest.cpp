/*
 * Checks the board ids, board files, JSON text, camera width and clock reading that Utilities
 * offers. The file tests share a fixture that points Engine::Resources at a temporary folder of
 * their own, so a test writes a board with Put and then loads it by its id. Where a log line is
 * expected, or must be absent, a LogCapture is opened before the call and read after it. The last
 * two tests set the current backend and the engine clock by hand and compare plain numbers.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Camera.h"
#include "engine/ui/NullBackend.h"
#include "engine/platform/Resources.h"
#include "game/Game/Utilities.h"
#include "tests/support/FreshRun.h"

using Tollgrove::WordGame::JsonValue;
using Tollgrove::WordGame::Utilities;
using Tollgrove::WordGame::WordBoard;

namespace {

using namespace std::string_literals;

struct BoardIdCase {
    const char* category;
    std::int32_t index;
    const char* id;
};

// Blanks are replaced one for one, not merged or trimmed: " Lead  double " becomes
// "_Lead__double_", then the separator and -1 follow. Letter case is kept, and an empty category
// still leaves the separator, as in "_0".
TEST(Utilities, FormatBoardIdReplacesEveryBlankOfTheResult) {
    const BoardIdCase cases[] = {
        {"Animals Easy", 3, "Animals_Easy_3"}, {"DailyPuzzle", 5, "DailyPuzzle_5"},
        {"Fruits And Vegetables", 0, "Fruits_And_Vegetables_0"}, {"aNiMaLs", 12, "aNiMaLs_12"},
        {" Lead  double ", -1, "_Lead__double__-1"}, {"", 0, "_0"},
    };
    for (const BoardIdCase& c : cases) EXPECT_EQ(Utilities::FormatBoardId(c.category, c.index), c.id) << c.category;
}

class BoardResources : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot = Engine::Resources::Root();
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The process id and the test name keep runs that happen side by side out of each other's
        // folder; remove_all then clears what an earlier process with the same id may have left.
        root = std::filesystem::temp_directory_path() / ("tg_utilities_" + std::to_string(::getpid()) + "_" + test);
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "WordGameBoardFiles");
        Engine::Resources::SetRoot(root);
    }
    void TearDown() override {
        // The root is process-wide, so it goes back before the folder it points at is deleted.
        Engine::Resources::SetRoot(previousRoot);
        std::filesystem::remove_all(root);
    }
    void Put(const std::string& id, const std::string& text) {
        // Binary mode writes line ends and broken UTF-8 exactly as given. The stream is a
        // temporary, so the file is flushed and closed when the statement ends and can be loaded
        // at once.
        std::ofstream(root / "WordGameBoardFiles" / id, std::ios::binary) << text;
    }
    std::filesystem::path root, previousRoot;
};

TEST_F(BoardResources, LoadWordBoardReadsTheFileOfTheBoardId) {
    // Ç takes two bytes in UTF-8 but has to count as one letter, both in the word and as tile 2.
    // The line end must not turn into a fifth tile.
    Put(Utilities::FormatBoardId("Word Pack", 0), "Word_Pack_0,2,AB_ÇD,11A11B11Ç11D\r\n");
    std::optional<WordBoard> board = Utilities::LoadWordBoard("Word_Pack_0");
    ASSERT_TRUE(board);
    EXPECT_EQ(board->id, "Word_Pack_0");
    EXPECT_EQ(board->size, 2);
    EXPECT_EQ(board->words, (std::vector<std::u16string>{u"AB", u"ÇD"}));
    ASSERT_EQ(board->wordTiles.size(), 4u);
    EXPECT_EQ(board->wordTiles[2].letter, u'Ç');
}

TEST_F(BoardResources, MissingAndMalformedBoardFilesAreNone) {
    Engine::LogCapture log;
    EXPECT_FALSE(Utilities::LoadWordBoard("Nothing_0"));
    EXPECT_TRUE(log.Lines().empty()) << "the caller reports a missing board";

    struct Malformed {
        const char* id;
        const char* text;
        const char* reason;
    };
    // Each text gets its own reason. Spell_0 has the tiles A, B, C, D while its words need A, B,
    // C, E; in Utf_0 the byte C3 opens a two-byte character that never gets its second byte.
    const Malformed cases[] = {
        {"Short_0", "Short_0,2,AB", "fewer than four fields"},
        {"Size_0", "Size_0,two,AB,11A11B", "not a decimal"},
        {"Utf_0", "Utf_0,1,A,11\xC3", "invalid UTF-8"},
        {"Spell_0", "Spell_0,2,AB_CE,11A11B11C11D", "not the letters of the words"},
        // AI cannot be traced: A and I sit in opposite corners of the 3 x 3 board.
        {"Trace_0", "Trace_0,3,AI_BC,11A11B11C00000000000000011I", "cannot be traced"},
    };
    for (const Malformed& c : cases) {
        Put(c.id, c.text);
        // Without this the lines of earlier cases would add up and the count of one would fail
        // from the second case on.
        log.Clear();
        EXPECT_FALSE(Utilities::LoadWordBoard(c.id)) << c.id;
        ASSERT_EQ(log.Lines().size(), 1u) << c.id;
        EXPECT_NE(log.Lines()[0].text.find(c.id), std::string::npos) << log.Lines()[0].text;
        EXPECT_NE(log.Lines()[0].text.find(c.reason), std::string::npos) << log.Lines()[0].text;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test.
        EXPECT_EQ(log.Lines()[0].text.rfind("[Utilities] ", 0), 0u);
    }
}

TEST(Utilities, SaveWordBoardWritesNothingInTheGame) {
    Engine::LogCapture log;
    WordBoard board;
    board.id = "X_0";
    Utilities::SaveWordBoard(board, "WordGameBoardFiles");
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "authoring environment"), 1);
}

TEST(Utilities, ConvertToJsonStringWritesTheSaveDialect) {
    JsonValue data;
    data.Add("n", std::int32_t{-12}).Add("big", std::int64_t{9'000'000'000}).Add("yes", true).Add("no", false);
    // The length is given because the value ends in a NUL, which a plain C string would drop: q,
    // quote, b, backslash, newline and NUL make 6.
    data.Add("raw", std::string("q\"b\\\n\0", 6));
    data.Add("list", JsonValue::List{JsonValue::List{}, JsonValue(JsonValue::Map{}), "x"});
    // Members come out in the order they were added, and booleans are capitalised, unlike standard
    // JSON. Quote, backslash and newline are escaped while the NUL passes through raw, so the
    // expected text needs the s suffix to keep its full length.
    EXPECT_EQ(Utilities::ConvertToJsonString(data),
              "{\"n\":-12,\"big\":9000000000,\"yes\":True,\"no\":False,\"raw\":\"q\\\"b\\\\\\n\0\","
              "\"list\":[[],{},\"x\"]}"s);
    EXPECT_EQ(Utilities::ConvertToJsonString(JsonValue{}), "{}");
}

}  // namespace

namespace {

TEST(Utilities, WorldWidthIsTwiceTheOrthographicSizeTimesTheAspect) {
    {
        Engine::LogCapture log;
        EXPECT_EQ(Utilities::WorldWidth(), 0.0f);
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "[Utilities] There is no main camera"), 1);
    }
    Engine::NullBackend backend({1080.0f, 1920.0f});
    Engine::Backend* previous = Engine::Backend::Current();
    Engine::Backend::SetCurrent(&backend);
    Engine::Scene scene;
    Engine::GameObject* object = Engine::GameObject::Create("Main Camera");
    object->AddComponent<Engine::Camera>()->orthographicSize = 8.0f;
    EXPECT_FLOAT_EQ(Utilities::WorldWidth(), 2.0f * 8.0f * 1080.0f / 1920.0f);
    // The width has to follow the backend on each call: 16 units of height give 9 at 1080 x 1920
    // and 16 * 1536 / 2048 = 12 here.
    backend.SetDrawableSize({1536.0f, 2048.0f});
    EXPECT_FLOAT_EQ(Utilities::WorldWidth(), 12.0f);
    // The backend is a local object, so leaving it current would leave a dangling pointer behind.
    Engine::Backend::SetCurrent(previous);
}

TEST(Utilities, SystemTimeFollowsTheEngineWallClock) {
    Engine::Testing::FreshRun fresh;
    Engine::Clock& clock = Engine::Clock::Get();
    clock.SetManual(0.0);
    double start = Utilities::SystemTimeInMilliseconds();
    clock.Advance(400.0);
    EXPECT_DOUBLE_EQ(Utilities::SystemTimeInMilliseconds() - start, 400.0);
}

}  // namespace
