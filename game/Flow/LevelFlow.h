#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/RepeatLog.h"
#include "engine/core/Result.h"
#include "engine/core/Subscription.h"
#include "game/Game/BoardState.h"
#include "game/Game/CategoryInfo.h"
#include "game/Game/DailyRecord.h"
#include "game/Game/SaveData.h"

namespace Tollgrove::WordGame {

class LetterTile;
class WordBoard;

/// The way a level goes, in one place: starting a level or the daily puzzle, a traced word recorded and
/// flown into the word grid, the board completed, the "complete" overlay slid in, the next level laid out
/// under it (or the menu placed below it), and the overlay slid away. It owns the player's progress
/// (`SaveData`) and the board in play, and writes the save file after every change, as the design says.
///
/// The states and the events that move between them:
///
///     NoBoard ──StartLevel──▶ Playing ──word found──▶ WordFlying ──letters landed──▶ Playing
///                               │
///                               └──last word found──▶ Completing ──overlay in──▶ NextLevelLaidOut ─┐
///                                                                        └─────▶ OverlayShown ─────┤
///     Playing ◀─────────────── overlay hidden (after kCompleteScreenSeconds) ◀── NextLevelLaidOut ─┘
///     NoBoard ◀─────────────── overlay hidden ◀── OverlayShown (the menu is below)
///
/// The flow reaches the play field, the screens and the sounds only through the views below, which the
/// scene wires (each is optional: without screens the overlay counts as shown at once, without a word
/// grid the letters count as landed at once).
class LevelFlow {
public:
    enum class State {
        NoBoard,           ///< no level is active
        Playing,           ///< a board is in play and no word is flying
        WordFlying,        ///< a found word's letters fly into the word grid
        Completing,        ///< the last word is recorded; its letters fly, then the overlay slides in
        OverlayShown,      ///< the overlay is in place over the menu the board's end leads to
        NextLevelLaidOut,  ///< the overlay is in place over the next level, laid out under it
    };

    /// A traced word that matched one of the board's unfound words, as the letter board reports it.
    struct TracedWord {
        std::u16string word;
        /// The traced cells, row by row numbering, in tracing order.
        std::vector<int> cells;
        /// The same tiles, handed back to the word grid to fly; the flow never reads them. Valid during
        /// the call only.
        std::vector<LetterTile*> tiles;
        /// Whether no unfound tile is left on the board.
        bool foundAllWords = false;
    };

    /// The letter board the player traces on.
    class LetterBoardView {
    public:
        using WordFoundHandler = std::function<void(const TracedWord&)>;
        virtual void Initialize() = 0;
        /// Lays out the tiles of the board's cells still in play.
        virtual void Setup(const BoardState& boardState) = 0;
        /// Adds a listener for matched words; the number removes it again.
        /// The listener stays until the returned subscription goes.
        virtual Engine::Subscription AddWordFoundListener(WordFoundHandler handler) = 0;

    protected:
        ~LetterBoardView() = default;
    };

    /// The rows of the board's words.
    class WordGridView {
    public:
        virtual void Initialize() = 0;
        /// Shows the rows with the found words and the hint letters filled in.
        virtual void Setup(const BoardState& boardState) = 0;
        /// Flies the traced tiles into the word's slots; `landed` runs once, when the first letter
        /// arrives.
        virtual void FlyFoundWord(const TracedWord& traced, std::function<void()> landed) = 0;
        /// Reveals the next hidden letter from word `nextHintIndex` on (cycling); false when none is left.
        virtual bool DisplayNextHint(int& nextHintIndex, int& wordIndex, int& letterIndex) = 0;

    protected:
        ~WordGridView() = default;
    };

    /// The menus a finished board can lead back to.
    enum class Menu { Main, Categories, Create };

    /// The screen stack, as far as a level's end changes it.
    class ScreensView {
    public:
        /// A show slide is running (a show asked for now would be dropped).
        virtual bool IsSliding() const = 0;
        /// Slides the "complete" overlay in; `shown` runs once it is in place.
        virtual void ShowCompleteOverlay(bool hintAwarded, std::function<void()> shown) = 0;
        /// Places the menu under the overlay at once.
        virtual void PlaceMenuUnderOverlay(Menu menu) = 0;
        /// Slides the "complete" overlay away.
        virtual void HideCompleteOverlay() = 0;

    protected:
        ~ScreensView() = default;
    };

    /// The sound effects of a found word.
    class SoundsView {
    public:
        virtual void PlayMatchSfx() = 0;
        virtual void PlayWinSfx() = 0;

    protected:
        ~SoundsView() = default;
    };

    /// A view borrowed from a scene component: reads as none once that component is destroyed.
    template <class View>
    class Borrowed {
    public:
        Borrowed() = default;
        Borrowed(std::nullptr_t) {}  // NOLINT: none converts from nullptr
        template <class T>
        Borrowed(T* component) : owner(component), view(component) {}  // NOLINT: wired from components
        template <class T>
        Borrowed(const Engine::Ref<T>& component) : Borrowed(component.Get()) {}  // NOLINT: as above
        View* Get() const { return owner.Get() != nullptr ? view : nullptr; }
        View* operator->() const { return Get(); }
        explicit operator bool() const { return Get() != nullptr; }

    private:
        Engine::Ref<Engine::Object> owner;
        View* view = nullptr;
    };

    /// What the flow needs from its owner, the game manager: the catalogue and game-time timers that
    /// stop with it.
    class Host {
    public:
        /// The first category of that name (the daily puzzle's included), or nullptr.
        virtual CategoryInfo* GetCategoryInfo(std::string_view categoryName) = 0;
        virtual std::int32_t DailyPuzzleCount() const = 0;
        /// Runs `action` after that many seconds of game time; the id cancels it.
        virtual int After(double seconds, std::function<void()> action) = 0;

    protected:
        ~Host() = default;
    };

    /// The category name of the daily puzzles.
    static constexpr std::string_view dailyPuzzleId = CategoryInfo::kDailyPuzzleName;
    /// The category name of the boards players make from their own words (see `BoardCode`).
    static constexpr std::string_view yourBoardId = "YourBoard";
    /// Seconds of game time the "complete" overlay stays before it slides away.
    static constexpr double kCompleteScreenSeconds = 1.0;

    Borrowed<LetterBoardView> letterBoard;
    Borrowed<WordGridView> wordGrid;
    Borrowed<ScreensView> screens;
    Borrowed<SoundsView> sounds;

    /// `host` is the owner of the flow and outlives it.
    explicit LevelFlow(Host& owner) : host(owner) {}

    State CurrentState() const { return state; }
    SaveData& Progress() { return progress; }
    const SaveData& Progress() const { return progress; }
    /// The very record stored in the saved board states, or nullptr.
    BoardState* ActiveBoardState() const { return activeBoardState; }
    /// A found word's letters are flying (cleared by the first fly-over to land).
    bool AnimatingWord() const { return animatingWord; }

    /// Reads the save file into the progress, or applies the starting values when there is none, and
    /// drops an active level the catalogue no longer has. No level is started.
    void Load(std::int32_t startingHints, std::int32_t adLevelCompleteAmount);

    bool StartLevel(std::string_view category, std::int32_t levelIndex);
    bool StartDailyPuzzle();
    /// Starts a player's board by its code: its kept progress when the code is kept (afresh when it was
    /// finished), else a new state from `board`, the generator's board for the code. The board is kept
    /// in the progress from then on. False when neither is there.
    bool StartCustomBoard(const std::string& code, const WordBoard* board);
    /// The code of the player's board in play, or empty.
    const std::string& ActiveCustomCode() const { return customCode; }
    void OnWordFound(const TracedWord& traced);
    void RestartBoard();
    void DisplayNextHint();
    /// A rewarded video asked for outside a level (the main screen's free hint): its hint is added to
    /// the count, never spent on a letter.
    void WatchVideoForHint();
    void AddHint();
    void OnRewardVideoComplete();

    bool IsLevelCompleted(const CategoryInfo& categoryInfo, std::int32_t levelIndex) const;
    std::int32_t GetCompletedLevelCount(const CategoryInfo& categoryInfo) const;
    /// The daily lock's end by the clock as it reads now. A stored lock beyond the next local midnight
    /// (the clock was set back) is brought to that midnight and saved, so it opens there whatever the
    /// stored date said, and stays open after.
    const Engine::LocalDateTime& DailyLockEnd();
    bool IsDailyPuzzleLocked();
    /// Closes the completion card of a daily puzzle or a player's board, which waits for the player;
    /// nothing otherwise.
    void CloseCompleteScreen();
    /// Whether such a completion card waits for the player to close it.
    bool AwaitingClose() const { return awaitingClose; }
    /// Time on the game screen; counted for the daily puzzle in play until it is completed.
    void AddPlayTime(double seconds);
    /// The share line of the last completed daily puzzle, or empty.
    std::string DailyShareText() const;
    DailyRecord::Summary DailyStats() const;

    /// The persistent data directory followed by "/save.dat".
    static std::string SaveDataPath();
    /// Rewrites the whole save file atomically. Logs and returns false when it cannot be written (a
    /// failure that repeats is logged once, then once a minute with a count).
    bool Save();
    /// Reads the save file into the progress. False when there is none, and also when it cannot be read
    /// (it is then kept aside and the progress is left untouched).
    bool LoadSave();
    static Engine::Status FitsItsBoard(const BoardState& state);

private:
    void ValidateActiveLevel();
    void DropDailyBoard(const std::string& boardId);

    /// The video being watched was asked for by a hint with none left: its hint goes on a letter at once.
    bool rewardRevealsLetter = false;
    void SetupActiveBoard();
    /// Records the completion of the board in play; whether it earned a hint.
    bool BoardComplete();
    void OnWordLanded(bool foundAllWords, bool hintAwarded);
    void ShowCompleteScreen(bool hintAwarded);
    void OnCompleteScreenShown();
    void LeaveToMenu(Menu menu);
    void WaitThenHideCompleteScreen();
    /// Reveals one letter with a hint already counted; false when none is left.
    bool RevealHintLetter();

    Host& host;
    State state = State::NoBoard;
    SaveData progress;
    BoardState* activeBoardState = nullptr;
    std::string customCode;
    bool animatingWord = false;
    /// Part of a second of daily play not yet counted in the record.
    double playSeconds = 0.0;
    bool awaitingClose = false;
    /// Callbacks handed to the play field and the screens hold it weakly: one that outlives the flow
    /// does nothing.
    std::shared_ptr<int> lifetime = std::make_shared<int>(0);
    Engine::RepeatLog saveFailures;
};

}  // namespace Tollgrove::WordGame
