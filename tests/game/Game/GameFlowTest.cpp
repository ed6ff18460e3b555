/*
 * Plays levels, daily puzzles, hints and reward videos on the real scene and checks the manager,
 * the screens and the save file after each step. The usual path is to set the clock where dates
 * matter, call `Run`, start a board, drag its words, let a counted time pass and compare memory
 * with `Saved`; another `Run` stands for the next launch. Waits follow the flow's own times: about
 * 400 ms until letters land, `kSlideMs` for a slide and 1000 ms for an ordinary level's overlay to
 * stay. The data folder lasts for a whole test, so cases that need a fresh player remove the save
 * file themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/Game/BoardProgress.h"
#include "game/Game/DailySchedule.h"
#include "tests/game/Game/GameFlowFixture.h"

namespace Tollgrove::WordGame::Testing {
namespace {

using Engine::LocalDateTime;
using TileState = BoardState::TileState;

// The checks follow the flow in time: start, first word, last word before its letters land,
// overlay in place, overlay gone. Each `RunFor` stops inside one of these stages, so a changed
// duration in the flow moves the checks into another stage.
TEST_F(GameFlowFixture, ALevelPlayedToTheEndIsRecordedAndTheNextOneIsLaidOutUnderTheOverlay) {
    Run();
    EXPECT_TRUE(InView("main"));
    EXPECT_EQ(manager->ActiveBoardState(), nullptr) << "no level starts at set-up";
    ASSERT_TRUE(manager->StartLevel("Animals", 0));
    // Compares addresses: the board in play is the very entry in the saved map, not a copy, so
    // what is played is what gets saved.
    EXPECT_EQ(manager->ActiveBoardState(), &manager->SavedBoardStates().at("Animals_0"));
    EXPECT_EQ(Saved().savedBoardStates.count("Animals_0"), 1u) << "starting saves";
    EXPECT_EQ(board->CurrentWords(), (std::vector<std::u16string>{u"AB", u"CD"}));

    FindAB();
    EXPECT_TRUE(manager->AnimatingWord());
    const BoardState saved = Saved().savedBoardStates.at("Animals_0");
    // `foundWords` goes by the order of words in the board file and `tileStates` by cell: AB is
    // word 0 and lies on cells 0 and 1.
    EXPECT_EQ(saved.foundWords, (std::vector<bool>{true, false}));
    EXPECT_EQ(saved.tileStates, (std::vector<TileState>{TileState::Found, TileState::Found, TileState::UsedButNotFound,
                                                        TileState::UsedButNotFound}));
    RunFor(500.0);
    EXPECT_FALSE(manager->AnimatingWord());
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"match"}));

    FindCD();
    // The last word plays "win" in place of a second "match", and does so at once, not when the
    // letters land.
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"match", "win"}));
    // Recorded before the letters land, so a run ended during the flight loses nothing.
    SaveData early = Saved();
    EXPECT_TRUE(early.completedLevels.count("Animals_0"));
    EXPECT_EQ(early.savedBoardStates.count("Animals_0"), 0u);
    EXPECT_FALSE(InView("complete"));

    // 400 ms for the flight, 160 for the slide and 50 to spare. This ends well before the
    // overlay's second is up, so everything below is read while it covers the screen.
    RunFor(400.0 + kSlideMs + 50.0);
    EXPECT_FALSE(manager->AnimatingWord());
    EXPECT_TRUE(InView("complete"));
    EXPECT_EQ(std::get<CompleteOverlayData>(Screen("complete")->lastData).hintAwarded, false) << "other levels are open: no hint";
    EXPECT_EQ(manager->CurrentHints(), 2);
    EXPECT_EQ(manager->ActiveCategory(), "Animals");
    EXPECT_EQ(manager->ActiveLevelIndex(), 1);
    ASSERT_NE(manager->ActiveBoardState(), nullptr);
    EXPECT_EQ(manager->ActiveBoardState()->wordBoardId, "Animals_1");
    EXPECT_EQ(board->CurrentWords().size(), 2u) << "the next board is laid out under the overlay";
    // `adLevelCompleteAmount` is 3 and one level is done, which leaves 2.
    EXPECT_EQ(manager->LevelsToCompleteBeforeAd(), 2);
    EXPECT_EQ(Saved().levelsToCompleteBeforeAd, 2);

    RunFor(1000.0 + kSlideMs + 50.0);
    EXPECT_FALSE(InView("complete")) << "the overlay slides away a second later";
}

// The states the flow reports, for a level with a next one and for a category's last level.
TEST_F(GameFlowFixture, TheFlowPassesThroughItsStatesInOrder) {
    using State = LevelFlow::State;
    // `underOverlay` is the state once the overlay has slid in, `afterOverlay` the one after its
    // second has passed.
    struct Case {
        const char* category;
        int level;
        State underOverlay;
        State afterOverlay;
    };
    // Animals level 0 has a level after it, so a board is laid out and play goes on. Solo has one
    // level, so nothing follows and the flow ends without a board.
    for (const Case& c : {Case{"Animals", 0, State::NextLevelLaidOut, State::Playing},
                          Case{"Solo", 0, State::OverlayShown, State::NoBoard}}) {
        SCOPED_TRACE(c.category);
        Run();
        const LevelFlow& flow = manager->Flow();
        // Holds for the second case as well, although the save left by the first names Animals
        // level 1: a run does not open a saved level by itself.
        EXPECT_EQ(flow.CurrentState(), State::NoBoard);
        ASSERT_TRUE(Play(c.category, c.level));
        EXPECT_EQ(flow.CurrentState(), State::Playing);
        FindAB();
        EXPECT_EQ(flow.CurrentState(), State::WordFlying);
        RunFor(500.0);
        EXPECT_EQ(flow.CurrentState(), State::Playing);
        FindCD();
        EXPECT_EQ(flow.CurrentState(), State::Completing);
        // 480 ms falls in the middle of the slide, which lasts from about 400 to 560. The next 160
        // ms bring the time to 640, past its end.
        RunFor(400.0 + kSlideMs / 2.0);
        EXPECT_EQ(flow.CurrentState(), State::Completing) << "the overlay is still sliding in";
        RunFor(kSlideMs);
        EXPECT_EQ(flow.CurrentState(), c.underOverlay);
        // Ends near 1650 ms, after the overlay's second is up at about 1560.
        RunFor(1000.0);
        EXPECT_EQ(flow.CurrentState(), c.afterOverlay);
    }
}

TEST_F(GameFlowFixture, ASecondRunResumesTheLevelWithItsFoundWordsAndHintLetters) {
    Run();
    ASSERT_TRUE(manager->StartLevel("Animals", 1));
    FindAB();
    RunFor(500.0);
    manager->DisplayNextHint();
    EXPECT_EQ(manager->CurrentHints(), 1);

    // From here on only the save file can supply the progress. The category, level and hint count
    // come back with the run itself, but the board comes back only with `StartLevel`.
    Run();
    EXPECT_EQ(manager->ActiveCategory(), "Animals");
    EXPECT_EQ(manager->ActiveLevelIndex(), 1);
    EXPECT_EQ(manager->CurrentHints(), 1);
    ASSERT_TRUE(manager->StartLevel("Animals", 1));
    EXPECT_EQ(manager->ActiveBoardState()->foundWords, (std::vector<bool>{true, false}));
    EXPECT_EQ(manager->ActiveBoardState()->hintLettersShown.size(), 1u);
    EXPECT_EQ(DisplayedLetters(), 3) << "AB and one hint letter of CD";
    EXPECT_EQ(board->LetterTiles()[0].Get(), nullptr) << "found cells hold no tile";
}

struct CompletionCase {
    // Also works as a switch: a text containing "missing" makes the loop remove the file of
    // Animals_1, so rewording it changes what the case tests.
    const char* what;
    // Ids played to the end beforehand, in this order.
    std::vector<std::string> completedBefore;
    const char* category;
    int level;
    // True when this level completes its category and had not been completed before.
    bool hint;
    const char* screenBelow;  // what the overlay covers once shown
    // An empty name, with level -1 below, means that no level is active afterwards.
    const char* activeCategory;
    int activeLevel;
};

TEST_F(GameFlowFixture, CompletingAwardsTheCategoryHintOnceAndMovesOnByPosition) {
    // The next level is the next by position, not the next open one: level 0 leads to level 1 even
    // when level 1 is done. Replaying level 0 with all three done earns nothing, because the
    // category was complete already. After the last position the flow returns to the categories,
    // whether or not earlier levels are open.
    const CompletionCase cases[] = {
        {"level 0 with the others done", {"Animals_1", "Animals_2"}, "Animals", 0, true, "game", "Animals", 1},
        {"level 0 again, all done", {"Animals_0", "Animals_1", "Animals_2"}, "Animals", 0, false, "game", "Animals", 1},
        {"the last level with earlier ones open", {}, "Animals", 2, false, "categories", "", -1},
        {"the last level completing the category",
         {"Animals_0", "Animals_1"},
         "Animals",
         2,
         true,
         "categories",
         "",
         -1},
        {"a one-level category", {}, "Solo", 0, true, "categories", "", -1},
        {"the next level's board file is missing", {}, "Animals", 0, false, "categories", "", -1},
    };
    for (const CompletionCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case begins as a new player with 2 hints, and with Animals_1 on disk whatever an
        // earlier case removed.
        std::filesystem::remove(SavePath());
        WriteBoard("Animals_1");
        if (std::string(c.what).find("missing") != std::string::npos) RemoveBoard("Animals_1");
        Run();
        for (const std::string& id : c.completedBefore) {
            // Splits the id at the underscore: "Animals_2" becomes category "Animals" and level 2.
            ASSERT_TRUE(manager->StartLevel(id.substr(0, id.find('_')), std::stoi(id.substr(id.find('_') + 1))));
            FindAll();
            // Together with the wait inside `FindAll` this is about 2000 ms, longer than the 1720
            // that flight, slide in, overlay and slide out take, so the next level starts after
            // the flow has settled.
            RunFor(1500.0);
        }
        // The earlier levels now count only through the save. The log capture begins after this
        // run, so messages from the preparation are not counted.
        Run();
        const bool missing = std::string(c.what).find("missing") != std::string::npos;
        Engine::LogCapture log;
        // Taken here because the preparation may itself have earned a hint: with all three Animals
        // levels done before, the count is already 3.
        const int hintsBefore = manager->CurrentHints();
        ASSERT_TRUE(Play(c.category, c.level));
        FindAll();
        RunFor(kSlideMs + 50.0);
        EXPECT_TRUE(InView("complete"));
        EXPECT_EQ(std::get<CompleteOverlayData>(Screen("complete")->lastData).hintAwarded, c.hint);
        EXPECT_EQ(manager->CurrentHints(), hintsBefore + (c.hint ? 1 : 0));
        // The screen below was changed while the overlay hides it, so it is already in place when
        // the overlay leaves.
        EXPECT_TRUE(InView(c.screenBelow));
        EXPECT_EQ(manager->ActiveCategory(), c.activeCategory);
        EXPECT_EQ(manager->ActiveLevelIndex(), c.activeLevel);
        SaveData saved = Saved();
        EXPECT_TRUE(saved.completedLevels.count(Utilities::FormatBoardId(c.category, c.level)));
        EXPECT_EQ(saved.currentHints, manager->CurrentHints());
        EXPECT_EQ(saved.activeCategory, c.activeCategory);
        RunFor(1000.0 + kSlideMs + 50.0);
        EXPECT_FALSE(InView("complete"));
        EXPECT_TRUE(InView(c.screenBelow));
        // The missing next board is tried and reported once; the completed level is recorded all
        // the same.
        EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Could not load WordBoard with the boardId: Animals_1"),
                  missing ? 1 : 0);
    }
}

TEST_F(GameFlowFixture, ADailyPuzzleEarnsAHintAndLocksUntilTheNextLocalMidnight) {
    // Ten minutes before midnight: the few seconds that the test plays stay on the 24th, and the
    // lock is due at 00:00 on the 25th.
    Engine::Clock::Get().SetManual(16.0, LocalDateTime{2026, 12, 24, 23, 50});
    Run();
    ASSERT_TRUE(manager->StartDailyPuzzle());
    const int index = manager->ActiveDailyPuzzleIndex();
    // `Run` makes two daily puzzles by default, so a draw is 0 or 1.
    ASSERT_GE(index, 0);
    ASSERT_LT(index, 2);
    EXPECT_EQ(manager->ActiveCategory(), "DailyPuzzle");
    EXPECT_FALSE(manager->IsDailyPuzzleLocked());
    FindAll();
    RunFor(kSlideMs + 50.0);
    EXPECT_EQ(std::get<CompleteOverlayData>(Screen("complete")->lastData).hintAwarded, true);
    EXPECT_EQ(manager->CurrentHints(), 3);
    EXPECT_TRUE(InView("main"));
    EXPECT_EQ(manager->ActiveCategory(), "");
    EXPECT_EQ(manager->ActiveLevelIndex(), -1);
    EXPECT_EQ(manager->NextDailyPuzzleAt(), (LocalDateTime{2026, 12, 25}));
    EXPECT_TRUE(manager->IsDailyPuzzleLocked());
    EXPECT_EQ(Saved().nextDailyPuzzleAt, (LocalDateTime{2026, 12, 25}));
    // Long enough for an ordinary level's overlay to have gone. After a daily it stays until
    // `CloseCompleteScreen` is called.
    RunFor(1500.0);
    EXPECT_TRUE(manager->Flow().AwaitingClose()) << "the daily's card waits with its result";
    EXPECT_TRUE(InView("complete"));
    manager->Flow().CloseCompleteScreen();
    RunFor(kSlideMs + 50.0);
    EXPECT_FALSE(InView("complete"));
    EXPECT_TRUE(InView("main"));

    // Before midnight the same puzzle is played again, from a fresh board.
    ASSERT_TRUE(manager->StartDailyPuzzle());
    EXPECT_EQ(manager->ActiveDailyPuzzleIndex(), index);
    EXPECT_EQ(manager->ActiveBoardState()->foundWords, (std::vector<bool>{false, false}));
    FindAB();
    RunFor(500.0);

    // Past midnight the unfinished puzzle and the completion are discarded for a new draw.
    Engine::Clock::Get().SetLocalNow({2026, 12, 25, 0, 0, 1});
    EXPECT_FALSE(manager->IsDailyPuzzleLocked());
    // Both files are removed so that the start fails whichever puzzle the new date draws. The log
    // check below stops at the underscore for the same reason.
    RemoveBoard("DailyPuzzle_0");
    RemoveBoard("DailyPuzzle_1");
    Engine::LogCapture log;
    EXPECT_FALSE(manager->StartDailyPuzzle()) << "no board file to start";
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Could not load WordBoard with the boardId: DailyPuzzle_"), 1);
    EXPECT_EQ(manager->ActiveBoardState(), nullptr) << "the discarded state is not left in play";
    // The start failed, yet the discarded board, the removed completion and the new index are
    // already on disk.
    SaveData saved = Saved();
    const std::string old = Utilities::FormatBoardId("DailyPuzzle", index);
    EXPECT_EQ(saved.savedBoardStates.count(old), 0u) << "the removals are saved at once";
    EXPECT_EQ(saved.completedLevels.count(old), 0u);
    EXPECT_EQ(saved.activeDailyPuzzleIndex, manager->ActiveDailyPuzzleIndex());
}

TEST_F(GameFlowFixture, EveryPlayerGetsTheSameDailyBoardOnADateWhateverTheyPlayedBefore) {
    dailyPuzzleCount = 12;
    // `SetUp` wrote files for indices 0 to 2 only; a count of 12 needs the rest.
    for (int i = 0; i < dailyPuzzleCount; ++i) WriteBoard(Utilities::FormatBoardId("DailyPuzzle", i));
    // One player has completed the dailies of the three days before.
    for (int day = 21; day <= 23; ++day) {
        // Each day is a run of its own over the same save, which builds up a streak of three
        // completed days.
        Engine::Clock::Get().SetManual(16.0, LocalDateTime{2026, 12, day, 9});
        Run(false);
        ASSERT_TRUE(manager->StartDailyPuzzle());
        FindAll();
        RunFor(1500.0);
    }
    const LocalDateTime date{2026, 12, 24, 9};
    Engine::Clock::Get().SetManual(16.0, date);
    Run(false);
    ASSERT_TRUE(manager->StartDailyPuzzle());
    const int veteran = manager->ActiveDailyPuzzleIndex();
    // The 21st, 22nd and 23rd make 3. Today's puzzle is started but not finished, so it neither
    // adds to the streak nor breaks it.
    EXPECT_EQ(manager->Flow().DailyStats().currentStreak, 3);
    // Another starts on the same date with nothing saved.
    std::filesystem::remove(SavePath());
    // Five hours later, at 14:00 on the same date: the time of day must not change the draw.
    Engine::Clock::Get().SetManual(16.0, date.AddMilliseconds(5 * 3600 * 1000));
    Run(false);
    ASSERT_TRUE(manager->StartDailyPuzzle());
    EXPECT_EQ(manager->ActiveDailyPuzzleIndex(), veteran);
    // The draw depends on the date and the number of puzzles and takes nothing from the save, so
    // changing the number of puzzles can change which board a date gets.
    EXPECT_EQ(veteran, DailySchedule::PuzzleForDate(date, dailyPuzzleCount));
    EXPECT_EQ(manager->Flow().DailyStats().currentStreak, 0);
}

TEST_F(GameFlowFixture, TheDailyBoardIsKeptWithItsWordsAndHintLettersUntilDone) {
    Engine::Clock::Get().SetManual(16.0, LocalDateTime{2026, 12, 24, 9});
    Run();
    ASSERT_TRUE(manager->StartDailyPuzzle());
    const int index = manager->ActiveDailyPuzzleIndex();
    FindAB();
    RunFor(600.0);
    manager->DisplayNextHint();
    ASSERT_EQ(manager->CurrentHints(), 1);
    // With the 10 seconds added later this makes 52.6, recorded as 52 whole seconds and shared as
    // 0:52. The frames run by `RunFor` add nothing to it.
    manager->Flow().AddPlayTime(42.6);
    // Starts the daily as well as checking it, so the daily board is in play when this returns;
    // the later play time and `FindCD` rely on that. A failed assertion leaves only the lambda.
    auto expectKept = [&](const char* when) {
        SCOPED_TRACE(when);
        ASSERT_TRUE(manager->StartDailyPuzzle());
        EXPECT_EQ(manager->ActiveDailyPuzzleIndex(), index);
        ASSERT_NE(manager->ActiveBoardState(), nullptr);
        EXPECT_EQ(manager->ActiveBoardState()->foundWords, (std::vector<bool>{true, false}));
        EXPECT_EQ(manager->ActiveBoardState()->hintLettersShown.size(), 1u);
        EXPECT_EQ(DisplayedLetters(), 3) << "the found word and the hint letter are shown again";
        EXPECT_EQ(manager->CurrentHints(), 1) << "nothing is paid again";
    };
    // Back to the main screen and a level of a category, then the daily button again.
    ASSERT_TRUE(Play("Animals", 0));
    expectKept("the same run");
    manager->Flow().AddPlayTime(10.0);
    // Puts the added play time on disk before `Run` drops the scene.
    manager->Save();
    Run();
    expectKept("the next run");
    FindCD();
    RunFor(1500.0);
    const SaveData saved = Saved();
    ASSERT_EQ(saved.dailyDays.size(), 1u);
    // The date is packed into digits: 2026 * 10000 + 12 * 100 + 24. The hint and the 52 seconds
    // appear again in the shared text below.
    EXPECT_EQ(saved.dailyDays[0], (DailyDay{20261224, true, 1, 52, 2}));
    EXPECT_EQ(manager->Flow().DailyShareText(),
              "Tollgrove Words \u00B7 Daily 2026-12-24 \u00B7 2/2 words \u00B7 1 hint \u00B7 0:52 \u00B7 streak 1");
}

struct ClockCase {
    const char* what;
    // What the clock reads in the run after the puzzle was finished at 17:00 on the 24th.
    LocalDateTime nextRun;
    bool locked;
    const char* countdown;
};

TEST_F(GameFlowFixture, TheDailyLockFollowsTheClockAsItReadsInTheNextRun) {
    // Locked means that the clock has not reached the stored midnight, but the countdown runs to
    // the end of the clock's own day. On the 19th at 22:00 it therefore shows 2 hours and not five
    // days more. At exactly midnight a full day is left, shown as 24:00:00.
    const ClockCase cases[] = {
        {"the same evening", {2026, 12, 24, 20, 30}, true, "03:30:00"},
        {"the next morning", {2026, 12, 25, 8}, false, "00:00:00"},
        {"the clock set forward by days", {2027, 1, 9, 12}, false, "00:00:00"},
        {"the clock set back by days", {2026, 12, 19, 22}, true, "02:00:00"},
        {"set back to a midnight", {2026, 12, 19}, true, "24:00:00"},
        {"a zone three hours west", {2026, 12, 24, 14}, true, "10:00:00"},
        {"a zone three hours east, past midnight", {2026, 12, 25, 0, 30}, false, "00:00:00"},
    };
    // -1 until the first case has drawn; the later cases start on the same date and must draw the
    // same puzzle.
    int firstDraw = -1;
    for (const ClockCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(SavePath());
        Engine::Clock::Get().SetManual(16.0, LocalDateTime{2026, 12, 24, 17});
        Run(false);
        ASSERT_TRUE(manager->StartDailyPuzzle());
        if (firstDraw < 0) firstDraw = manager->ActiveDailyPuzzleIndex();
        EXPECT_EQ(manager->ActiveDailyPuzzleIndex(), firstDraw) << "runs on a manual clock draw alike";
        FindAll();
        RunFor(1500.0);
        ASSERT_EQ(manager->NextDailyPuzzleAt(), (LocalDateTime{2026, 12, 25}));
        Engine::Clock::Get().SetLocalNow(c.nextRun);
        Run(false);
        Engine::Clock::Get().SetLocalNow(c.nextRun);  // the run's first frame moved the clock on
        EXPECT_EQ(manager->IsDailyPuzzleLocked(), c.locked);
        EXPECT_EQ(manager->DailyPuzzleCountdownText(), c.countdown);
        // Read before the start below, which can draw another puzzle once the lock is open.
        const int index = manager->ActiveDailyPuzzleIndex();
        ASSERT_TRUE(manager->StartDailyPuzzle());
        if (c.locked) {
            EXPECT_EQ(manager->ActiveDailyPuzzleIndex(), index) << "a locked puzzle is replayed";
        }
        // Starting the daily after the lock has opened removes the old completion; while locked,
        // the completion stays through the replay.
        EXPECT_EQ(manager->CompletedLevels().count(Utilities::FormatBoardId("DailyPuzzle", index)), c.locked ? 1u : 0u);
    }
}

// The clock moves on through one run and the next after the daily was finished on 2026-12-24 at 17:00;
// set back, the lock still opens at the next midnight the clock reaches, whatever the stored date.
TEST_F(GameFlowFixture, TheDailyLockOpensAtTheNextMidnightOfTheClockEvenWhenItWasSetBack) {
    struct Step {
        const char* what;
        LocalDateTime now;
        // True builds the scene again from the save; false only moves the clock under the running
        // one.
        bool newRun;
        bool locked;
        const char* countdown;
    };
    // The steps share one save and build on each other. On the 19th at 22:00 the lock's end comes
    // forward from the 25th to midnight of the 20th, so one second past that midnight it is open,
    // although the 25th is still days away. The last step shows that the next run keeps it open.
    const Step steps[] = {
        {"set back five days, in the evening", {2026, 12, 19, 22}, false, true, "02:00:00"},
        {"past that day's midnight", {2026, 12, 20, 0, 0, 1}, false, false, "00:00:00"},
        {"a next run that morning, still set back", {2026, 12, 20, 9}, true, false, "00:00:00"},
    };
    Engine::Clock::Get().SetManual(16.0, LocalDateTime{2026, 12, 24, 17});
    Run(false);
    ASSERT_TRUE(manager->StartDailyPuzzle());
    FindAll();
    RunFor(1500.0);
    ASSERT_EQ(manager->NextDailyPuzzleAt(), (LocalDateTime{2026, 12, 25}));
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        Engine::Clock::Get().SetLocalNow(step.now);
        if (step.newRun) {
            Run(false);
            Engine::Clock::Get().SetLocalNow(step.now);
        }
        EXPECT_EQ(manager->IsDailyPuzzleLocked(), step.locked);
        EXPECT_EQ(manager->DailyPuzzleCountdownText(), step.countdown);
    }
    // Set back and seen only by a run that ended, the lock still opens at that day's midnight.
    std::filesystem::remove(SavePath());
    Engine::Clock::Get().SetManual(16.0, LocalDateTime{2026, 12, 24, 17});
    Run(false);
    ASSERT_TRUE(manager->StartDailyPuzzle());
    FindAll();
    RunFor(1500.0);
    Engine::Clock::Get().SetLocalNow({2026, 12, 10, 12});
    // Nothing asks about the lock during this run: being started on the 10th is enough to bring
    // its end forward to midnight of the 11th and save it for the run that follows.
    Run(false);
    Engine::Clock::Get().SetLocalNow({2026, 12, 11, 8});
    Run(false);
    Engine::Clock::Get().SetLocalNow({2026, 12, 11, 8});
    EXPECT_FALSE(manager->IsDailyPuzzleLocked()) << "the midnight of the 11th has passed since the run on the 10th";
}

TEST_F(GameFlowFixture, RestartPutsTheFoundWordsBackAndKeepsTheHintLetters) {
    WriteBoard("Animals_0", "11A11B11C11D");
    Run();
    ASSERT_TRUE(manager->StartLevel("Animals", 0));
    manager->DisplayNextHint();
    FindAB();
    RunFor(500.0);
    // Read after one hint was spent, so the later comparison shows that a restart neither refunds
    // that hint nor takes another.
    const int hints = manager->CurrentHints();
    manager->RestartBoard();
    const BoardState* state = manager->ActiveBoardState();
    EXPECT_EQ(state->foundWords, (std::vector<bool>{false, false}));
    EXPECT_EQ(state->hintLettersShown.size(), 1u);
    EXPECT_EQ(manager->CurrentHints(), hints);
    EXPECT_EQ(Saved().savedBoardStates.at("Animals_0").foundWords, (std::vector<bool>{false, false}));
    // Finding AB had emptied cell 0; the restart puts a tile there again.
    EXPECT_NE(board->LetterTiles()[0].Get(), nullptr) << "the cells are back in play";
    EXPECT_EQ(DisplayedLetters(), 1) << "only the hint letter stays shown";
    FindAB();
    RunFor(500.0);
    EXPECT_TRUE(manager->ActiveBoardState()->foundWords[0]) << "a restarted board plays again";
}

// A save whose found words strand the rest (ELK taken through the top row's middle E of B E E / E L K
// leaves B, E, E apart) is noticed when the level opens: it starts again with one warning, keeping its
// hint letters and the player's hints. A save that can still be finished opens as it was.
TEST_F(GameFlowFixture, ASavedBoardThatCannotBeFinishedStartsAgainKeepingItsHints) {
    struct Case {
        const char* what;
        // Cells count from the top left along rows of three: B E E are 0 to 2 and E L K are 3 to
        // 5. Taking 1, 4, 5 leaves 0, 2 and 3, which do not join up; taking 3, 4, 5 leaves BEE in
        // one row.
        std::vector<int> elkCells;
        bool restarted;
    };
    for (const Case& c : {Case{"stranded", {1, 4, 5}, true}, Case{"still finishable", {3, 4, 5}, false}}) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(SavePath());
        Engine::testing::WriteFile(dir.Path() / "res" / "WordGameBoardFiles" / "Animals_0",
                                   "Animals_0,3,BEE_ELK,11B11E11E11E11L11K000000000\n");
        Run(false);
        ASSERT_TRUE(manager->StartLevel("Animals", 0));
        manager->DisplayNextHint();
        SaveData& progress = manager->Flow().Progress();
        BoardState& stored = progress.savedBoardStates.at("Animals_0");
        // The word goes straight into the stored progress, not through a drag, so the save holds
        // exactly the cells of the case.
        ASSERT_TRUE(BoardProgress::MarkFound(stored, u"ELK", c.elkCells));
        const int hints = manager->CurrentHints();
        ASSERT_TRUE(manager->Save());

        Run(false);
        Engine::LogCapture log;
        ASSERT_TRUE(manager->StartLevel("Animals", 0));
        const BoardState* state = manager->ActiveBoardState();
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "cannot be finished"), c.restarted ? 1 : 0);
        // BEE is word 0 and ELK word 1, so a kept board reads false, true and a restarted one
        // false, false.
        EXPECT_EQ(state->foundWords, (std::vector<bool>{false, !c.restarted}));
        EXPECT_EQ(state->hintLettersShown.size(), 1u);
        EXPECT_EQ(manager->CurrentHints(), hints);
        EXPECT_EQ(Saved().savedBoardStates.at("Animals_0").foundWords, state->foundWords) << "and it is saved so";
    }
}

TEST_F(GameFlowFixture, HintsRevealOneLetterEachAndAskForAVideoWhenNoneIsLeft) {
    Run();
    ASSERT_TRUE(manager->StartLevel("Animals", 0));
    // A new player has 2 hints, so these two calls use them up and the next one finds none.
    manager->DisplayNextHint();
    manager->DisplayNextHint();
    EXPECT_EQ(manager->CurrentHints(), 0);
    EXPECT_EQ(DisplayedLetters(), 2);
    EXPECT_EQ(Saved().savedBoardStates.at("Animals_0").hintLettersShown.size(), 2u);
    EXPECT_TRUE(ads.shown.empty());

    manager->DisplayNextHint();
    EXPECT_EQ(ads.shown, (std::vector<std::string>{"rewardedVideo"}));
    EXPECT_EQ(DisplayedLetters(), 2) << "asking for a video changes nothing";

    // A skipped or failed video earns nothing, and the next request opens a new one.
    ads.End(ShowResult::Skipped);
    EXPECT_EQ(manager->CurrentHints(), 0);
    EXPECT_EQ(DisplayedLetters(), 2);

    manager->DisplayNextHint();
    ads.End(ShowResult::Failed);
    EXPECT_EQ(manager->CurrentHints(), 0);

    manager->DisplayNextHint();
    ads.End(ShowResult::Finished);
    // The finished video adds one hint and the waiting request spends it: 0 + 1 - 1 is 0, while
    // the letters shown go from 2 to 3.
    EXPECT_EQ(manager->CurrentHints(), 0) << "the earned hint is spent at once";
    EXPECT_EQ(DisplayedLetters(), 3);
    EXPECT_EQ(Saved().savedBoardStates.at("Animals_0").hintLettersShown.size(), 3u);
    EXPECT_EQ(ads.shown.size(), 3u);

    // The last letter, then none is left: a hint is kept and nothing is written.
    manager->AddHint();
    manager->AddHint();
    EXPECT_EQ(Saved().currentHints, 2);
    manager->DisplayNextHint();
    EXPECT_EQ(manager->CurrentHints(), 1);
    // All four letters of the two words are now shown, so a further hint has nothing to reveal.
    EXPECT_EQ(DisplayedLetters(), 4);
    const std::string before = SaveText();
    // With the file gone, any save during the next call would show up as a new file. The text kept
    // above is put back afterwards.
    std::filesystem::remove(SavePath());
    manager->DisplayNextHint();
    EXPECT_EQ(manager->CurrentHints(), 1);
    EXPECT_FALSE(std::filesystem::exists(SavePath())) << "nothing revealed, nothing written";
    Engine::testing::WriteFile(SavePath(), before);

    // A video finished with no letter left keeps its hint, saved at once.
    manager->AddHint();
    manager->AddHint();
    // Puts back a save with 1 hint while the manager holds 3. Reading 4 below can then only come
    // from a save made by the reward call itself.
    Engine::testing::WriteFile(SavePath(), before);
    manager->OnRewardVideoComplete(nullptr, {});
    EXPECT_EQ(manager->CurrentHints(), 4);
    EXPECT_EQ(Saved().currentHints, 4);
    EXPECT_EQ(ads.shown.size(), 3u);
}

TEST_F(GameFlowFixture, AVideoFinishedWithNoBoardInPlayKeepsItsHintAndAsksForNothingMore) {
    Run();
    // The 2 hints in hand are not touched: without a board there is no letter to reveal, so the
    // control goes to a video.
    manager->DisplayNextHint();
    ASSERT_EQ(ads.shown.size(), 1u) << "no board: the hint control asks for a video";
    ads.End(ShowResult::Finished);
    EXPECT_EQ(manager->CurrentHints(), 3);
    EXPECT_EQ(Saved().currentHints, 3);
    EXPECT_EQ(ads.shown.size(), 1u) << "no second video is asked for";
    EXPECT_FALSE(ads.pending);

    // A manager disabled and enabled again still earns one hint per video.
    manager->SetEnabled(false);
    manager->SetEnabled(true);
    AdService::RewardVideoCompleted.Invoke(nullptr, {});
    EXPECT_EQ(manager->CurrentHints(), 4);

    // A new run's manager replaces the old one's subscription.
    Run();
    AdService::RewardVideoCompleted.Invoke(nullptr, {});
    EXPECT_EQ(manager->CurrentHints(), 5);
}

TEST_F(GameFlowFixture, AMissingBoardFileLeavesTheLevelInPlayAsItWas) {
    Run();
    ASSERT_TRUE(manager->StartLevel("Animals", 0));
    FindAB();
    RunFor(500.0);
    BoardState* inPlay = manager->ActiveBoardState();
    // Compared byte for byte below: a start that fails writes nothing.
    const std::string before = SaveText();
    RemoveBoard("Animals_1");
    Engine::LogCapture log;
    EXPECT_FALSE(manager->StartLevel("Animals", 1));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Could not load WordBoard with the boardId: Animals_1"), 1);
    EXPECT_EQ(manager->ActiveCategory(), "Animals");
    EXPECT_EQ(manager->ActiveLevelIndex(), 0);
    // The same address as before, so the board in play was not replaced by an equal copy.
    EXPECT_EQ(manager->ActiveBoardState(), inPlay);
    EXPECT_EQ(SaveText(), before);
    EXPECT_EQ(board->CurrentWords(), (std::vector<std::u16string>{u"AB", u"CD"}));

    // Finishing the board in play completes that level, not the missing one.
    FindCD();
    RunFor(500.0);
    EXPECT_TRUE(manager->CompletedLevels().count("Animals_0"));
    EXPECT_FALSE(manager->CompletedLevels().count("Animals_1"));
}

TEST_F(GameFlowFixture, ABoardFileNamingAnotherIdIsKeptUnderItsOwnId) {
    // The name in the file differs from the file's own name. The requested id wins, since the
    // state would otherwise be stored under an id that no level asks for.
    Engine::testing::WriteFile(dir.Path() / "res" / "WordGameBoardFiles" / "Animals_2", "Other_9,2,AB_CD,11A11B11C11D");
    Run(false);
    Engine::LogCapture log;
    ASSERT_TRUE(manager->StartLevel("Animals", 2));
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "names itself Other_9"), 1);
    EXPECT_EQ(manager->ActiveBoardState()->wordBoardId, "Animals_2");
    FindAB();
    // No wait for the letters: the found word is saved when the drag ends, so it survives a run
    // that stops during the flight.
    Run(false);
    EXPECT_EQ(manager->SavedBoardStates().at("Animals_2").foundWords, (std::vector<bool>{true, false}))
        << "the state is found again in the next run";
}

TEST_F(GameFlowFixture, TheOverlayWaitsForASlideThatIsRunningWhenTheLastLettersLand) {
    Run();
    ASSERT_TRUE(Play("Animals", 0));
    FindAB();
    RunFor(500.0);
    FindCD();
    // A slide started at 320 ms lasts until about 480 and so spans the landing at 400.
    RunFor(320.0);
    // A slide still running when the letters land (400 ms) would drop the overlay's show.
    controller->Show(UIScreenController::GameScreenId, false, true, false, TweenStyle::EaseOut);
    ASSERT_TRUE(controller->IsAnimating());
    // Now at about 432 ms: the letters have landed and the slide still runs, which is the moment
    // when the overlay has to wait.
    RunFor(100.0);
    ASSERT_TRUE(controller->IsAnimating());
    // Covers the rest of the running slide and the overlay's own, yet ends long before the
    // overlay's second is over.
    RunFor(2.0 * kSlideMs + 50.0);
    EXPECT_TRUE(InView("complete")) << "shown once the slide ended";
    EXPECT_EQ(manager->ActiveLevelIndex(), 1) << "and the flow went on";
    RunFor(1000.0 + kSlideMs + 50.0);
    EXPECT_FALSE(InView("complete"));
}

}  // namespace
}  // namespace Tollgrove::WordGame::Testing
