#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/Board/BoardChecker.h"
#include "game/Board/WordBoardCreator.h"

using namespace Tollgrove::WordGame;

namespace {

// A scene with the creator on one object; Tick() runs its per-frame pass.
struct CreatorFixture : ::testing::Test {
    Engine::Scene scene;
    WordBoardCreator* creator = Engine::GameObject::Create("Generator")->AddComponent<WordBoardCreator>();
    std::vector<WordBoard> finished;

    WordBoardCreator::OnBoardFinished Keep() {
        return [this](WordBoard& board) { finished.push_back(std::move(board)); };
    }
    // Ticks until `count` boards arrived (or a generous time passed).
    void TickUntil(std::size_t count) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (finished.size() < count && std::chrono::steady_clock::now() < deadline) {
            scene.Tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
};

const std::vector<std::u16string> kAnimals = {u"TIGER", u"ZEBRA", u"LION", u"BEAR", u"WOLF", u"MOOSE"};
// 67 letters (a 9 x 9 board): long enough that a generation is still running a moment after it starts.
const std::vector<std::u16string> kLarge = {u"ELEPHANT", u"GIRAFFE",  u"KANGAROO", u"PENGUIN", u"DOLPHIN",
                                            u"OCTOPUS",  u"SQUIRREL", u"TORTOISE", u"HAMSTER"};

// Eight words of eight letters: with seed 3 the search runs for many seconds (it backtracks over the
// ways of splitting equal lengths), so the generation is surely still running at the next frame.
const std::vector<std::u16string> kSlow = {u"ELEPHANT", u"KANGAROO", u"SQUIRREL", u"TORTOISE",
                                           u"STARFISH", u"SEAHORSE", u"BASEBALL", u"CHAMPION"};


TEST_F(CreatorFixture, EmptyListSucceedsWithNoCells) {
    ASSERT_TRUE(creator->StartCreatingBoard("Empty_0", {}, Keep(), 1, WordBoard::kNeverRestart));
    TickUntil(1);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].boardState.load(), WordBoard::BoardState::DoneSuccess);
    EXPECT_EQ(finished[0].size, 0);
    EXPECT_TRUE(finished[0].wordTiles.empty());
    EXPECT_TRUE(BoardChecker::Check(finished[0]).ok);
    EXPECT_TRUE(creator->CurrentlyCreatingBoards().empty());
}

TEST_F(CreatorFixture, NineAndTenLetters) {
    ASSERT_TRUE(creator->StartCreatingBoard("Nine_0", {u"CAT", u"DOG", u"EMU"}, 4, Keep()));
    ASSERT_TRUE(creator->StartCreatingBoard("Ten_0", {u"CATS", u"DOG", u"EMU"}, 4, Keep()));
    TickUntil(2);
    ASSERT_EQ(finished.size(), 2u);
    for (const WordBoard& board : finished) {
        EXPECT_EQ(board.boardState.load(), WordBoard::BoardState::DoneSuccess) << board.id;
        const BoardChecker::Result check = BoardChecker::Check(board);
        EXPECT_TRUE(check.ok) << board.id << ": " << check.reason;
        std::size_t used = 0;
        for (const auto& tile : board.wordTiles) used += tile.used;
        if (board.id == "Nine_0") {
            EXPECT_EQ(board.size, 3);
            EXPECT_EQ(used, 9u);
        } else {
            EXPECT_EQ(board.size, 4);
            EXPECT_EQ(used, 10u);
            EXPECT_FALSE(board.wordTiles[15].used);
        }
    }
}

TEST_F(CreatorFixture, DuplicateIdIsRefused) {
    Engine::LogCapture log;
    ASSERT_TRUE(creator->StartCreatingBoard("Animals_0", kAnimals, Keep()));
    EXPECT_FALSE(creator->StartCreatingBoard("Animals_0", kAnimals, Keep()));
    EXPECT_EQ(
        log.Count(Engine::LogLevel::Error,
                  "[WordBoardCreator] Could not start board creation because the id \"Animals_0\" already exist."),
        1);
    EXPECT_EQ(creator->CurrentlyCreatingBoards(), std::vector<std::string>{"Animals_0"});
    EXPECT_TRUE(creator->IsCreatingBoard("Animals_0"));
    EXPECT_FALSE(creator->IsCreatingBoard("animals_0"));
    TickUntil(1);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_TRUE(BoardChecker::Check(finished[0]).ok);
}

TEST_F(CreatorFixture, AbortAllStopsEveryGenerationWithoutCallbacks) {
    Engine::LogCapture log;
    int calls = 0;
    const auto count = [&calls](WordBoard&) { ++calls; };
    ASSERT_TRUE(creator->StartCreatingBoard("A", kLarge, count));
    ASSERT_TRUE(creator->StartCreatingBoard("B", kLarge, count));
    ASSERT_TRUE(creator->StartCreatingBoard("C", kLarge, count));
    EXPECT_EQ(creator->CurrentlyCreatingBoards(), (std::vector<std::string>{"A", "B", "C"}));
    creator->AbortAll();
    EXPECT_TRUE(creator->CurrentlyCreatingBoards().empty());
    for (int frame = 0; frame < 50 && creator->StoppingCount() > 0; ++frame) {
        scene.Tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(creator->StoppingCount(), 0u);  // the workers noticed the stop and were joined
    EXPECT_EQ(calls, 0);
    creator->AbortBoardCreation("A");
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning,
                        "[WordBoardCreator] Could not abort board creation because the id \"A\" does not exist."),
              1);
}

TEST_F(CreatorFixture, RestartTimeZeroIsReplacedWithANewSeed) {
    ASSERT_TRUE(creator->StartCreatingBoard("Large", kSlow, Keep(), 3, 0));
    ASSERT_TRUE(creator->StartCreatingBoard("Other", kSlow, Keep(), 7, WordBoard::kNeverRestart));
    const std::shared_ptr<WordBoard> first = creator->ActiveThreads()[0].board;
    // The first placement step flags the restart; the search goes on until the service stops it.
    while (first->boardState.load() == WordBoard::BoardState::Processing) std::this_thread::yield();
    ASSERT_EQ(first->boardState.load(), WordBoard::BoardState::Restart);
    scene.Tick();
    // "Large" was replaced by a new entry at the end: a new board with a new seed, same words and time.
    const auto& entries = creator->ActiveThreads();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].id, "Other");
    EXPECT_EQ(entries[1].id, "Large");
    EXPECT_NE(entries[1].board, first);
    EXPECT_NE(entries[1].board->randSeed, 3);
    EXPECT_EQ(entries[1].board->words, kSlow);
    EXPECT_EQ(entries[1].board->restartTime, 0);
    EXPECT_TRUE(finished.empty());
    creator->AbortAll();
}

// A build without threads (the browser's): nothing runs until the per-frame pass, which runs one attempt
// of each generation, to its end or to its restart time (here at once, on a seed that otherwise searches
// for many seconds); the replacing attempt waits for the next pass.
TEST_F(CreatorFixture, WithoutThreadsEachPassRunsOneAttemptToItsEndOrItsRestartTime) {
    creator->onWorkerThreads = false;
    ASSERT_TRUE(creator->StartCreatingBoard("Nine_0", {u"CAT", u"DOG", u"EMU"}, Keep(), 4, WordBoard::kNeverRestart));
    ASSERT_TRUE(creator->StartCreatingBoard("Slow", kSlow, Keep(), 3, 0));
    EXPECT_EQ(creator->ActiveThreads()[0].board->boardState.load(), WordBoard::BoardState::Processing);
    scene.Tick();
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].id, "Nine_0");
    EXPECT_EQ(finished[0].boardState.load(), WordBoard::BoardState::DoneSuccess);
    EXPECT_TRUE(BoardChecker::Check(finished[0]).ok);
    const auto& entries = creator->ActiveThreads();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].id, "Slow");
    EXPECT_NE(entries[0].board->randSeed, 3);
    EXPECT_EQ(entries[0].board->boardState.load(), WordBoard::BoardState::Processing);
    creator->AbortAll();
    EXPECT_EQ(creator->StoppingCount(), 0u);  // nothing to wait for
    scene.Tick();
    EXPECT_EQ(finished.size(), 1u);
}

TEST_F(CreatorFixture, CallbackMayRestartItsOwnId) {
    int rounds = 0;
    WordBoardCreator::OnBoardFinished again = [&](WordBoard& board) {
        ++rounds;
        finished.push_back(std::move(board));
        if (rounds == 1) {
            EXPECT_TRUE(creator->StartCreatingBoard("Loop_0", kAnimals, Keep()));
        }
    };
    ASSERT_TRUE(creator->StartCreatingBoard("Loop_0", kAnimals, again));
    TickUntil(2);
    EXPECT_EQ(rounds, 1);
    ASSERT_EQ(finished.size(), 2u);
    for (const WordBoard& board : finished) EXPECT_TRUE(BoardChecker::Check(board).ok);
}

TEST_F(CreatorFixture, SameSeedSameBoard) {
    ASSERT_TRUE(creator->StartCreatingBoard("First", kLarge, Keep(), -77, WordBoard::kNeverRestart));
    ASSERT_TRUE(creator->StartCreatingBoard("Second", kLarge, Keep(), -77, WordBoard::kNeverRestart));
    TickUntil(2);
    ASSERT_EQ(finished.size(), 2u);
    ASSERT_EQ(finished[0].wordTiles.size(), finished[1].wordTiles.size());
    for (std::size_t i = 0; i < finished[0].wordTiles.size(); ++i) {
        EXPECT_EQ(finished[0].wordTiles[i].used, finished[1].wordTiles[i].used) << i;
        EXPECT_EQ(finished[0].wordTiles[i].hasLetter, finished[1].wordTiles[i].hasLetter) << i;
        EXPECT_EQ(finished[0].wordTiles[i].letter, finished[1].wordTiles[i].letter) << i;
    }
    for (const WordBoard& board : finished) {
        EXPECT_EQ(board.boardState.load(), WordBoard::BoardState::DoneSuccess);
        EXPECT_TRUE(BoardChecker::Check(board).ok);
    }
}

TEST(WordBoardCreatorTest, DestroyingTheComponentAbortsItsGenerations) {
    Engine::Scene scene;
    Engine::GameObject* object = Engine::GameObject::Create("Generator");
    auto* creator = object->AddComponent<WordBoardCreator>();
    int calls = 0;
    ASSERT_TRUE(creator->StartCreatingBoard("A", kLarge, [&calls](WordBoard&) { ++calls; }));
    ASSERT_TRUE(creator->StartCreatingBoard("B", kLarge, [&calls](WordBoard&) { ++calls; }));
    Engine::Destroy(object);
    scene.Tick();  // deletes it; its destructor joins the stopped workers
    scene.Tick();
    EXPECT_EQ(calls, 0);
}

TEST(WordBoardCreatorTest, NewSeedsStayInRange) {
    for (int k = 0; k < 1000; ++k) {
        const std::int32_t seed = WordBoardCreator::NewRandomSeed();
        ASSERT_GE(seed, 0);
        ASSERT_LE(seed, 2147483646);
    }
}

}  // namespace
