#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/Board/BoardCode.h"
#include "game/Board/WordBoard.h"
#include "game/Board/WordBoardCreator.h"
#include "game/UI/UIScreen.h"

namespace Tollgrove::WordGame {

/// The create screen ("create"): the player types 2 to 8 words (or pastes a board code or link) and an
/// optional title, and `MakeButton` lays them out with the board generator on its worker thread, with a
/// seed the game picks; the board then opens on the game screen. Words that break the rules, a list the
/// generator cannot lay out within its restarts, and a code that is not one are told in `CreateMessage`.
/// Below, "My boards": every board made or opened, with its progress; a tap plays it again.
class UIScreenCreate : public UIScreen {
public:
    TG_COMPONENT(UIScreenCreate)

    Engine::Ref<Engine::InputField> wordsInput;
    Engine::Ref<Engine::InputField> titleInput;
    Engine::Ref<Engine::Button> makeButton;
    Engine::Ref<Engine::Text> makeButtonText;
    Engine::Ref<Engine::Text> createMessage;
    Engine::Ref<WordBoardCreator> creator;
    /// The "My boards" list's content, and the row copied into it per kept board (with "BoardName" and
    /// "BoardProgress" texts).
    Engine::Ref<Engine::Transform> myBoardsContainer;
    Engine::Ref<Engine::GameObject> myBoardTemplate;
    /// The list's "MY BOARDS" caption, shown only over at least one board (a heading over nothing reads
    /// as a list that failed to load).
    Engine::Ref<Engine::GameObject> myBoardsCaption;

    // Designer settings.
    /// Milliseconds one layout attempt may take before the generator starts again with a new seed.
    std::int64_t restartTime = 1500;
    /// Attempts before the words are given up as impossible to lay out.
    std::int32_t restartBudget = 8;

    static constexpr const char* kGeneratorId = "YourBoard";
    static constexpr const char* kMakeLabel = "MAKE THE BOARD";
    static constexpr const char* kCannotLayOut = "These words do not fit on one board; try other words";

    void OnShowing(const ScreenData& data) override;
    void OnBackClicked() override;

    /// Bound to `MakeButton`.
    void OnMakeClicked();
    /// Opens the board a pasted code or link holds (`--board`, a link's "#b=", the words field). A text
    /// that is no board code shows "That board code is not valid", is logged with an excerpt and changes
    /// nothing else; false then.
    bool OpenCode(std::string_view text);
    /// Plays a kept board again (a "My boards" row).
    void OpenKept(const std::string& code);
    bool IsMaking() const { return making; }

    /// A code or link to open as soon as the game is free for it (after the privacy screen on a first
    /// run): `--board`, a browser link's "#b=", also one that comes while the game runs. Kept as text;
    /// only `OpenCode` reads it. A later one replaces one not opened yet.
    static void OpenOnStart(std::string text);
    /// Opens the text `OpenOnStart` left, if any, on the create screen once the main screen, the create
    /// screen (not making a board) or a board in play is in place with no slide running; it waits
    /// through the privacy policy, the how-to-play pages and a board's end. Called every frame.
    static void OpenPending();

    /// Seeds the game's choice of layout seeds, so that a scripted run makes the same boards every time.
    static void SeedPicks(std::uint32_t seed);

protected:
    void Update() override;

private:
    /// Starts the generator on `board`'s words; a code's own seed (`fromCode`) must succeed in one
    /// attempt, as the sender's did, or it is no board of theirs.
    void StartMaking(CustomBoard board, bool fromCode);
    void OnBoardMade(WordBoard& board);
    void StopMaking(const std::string& message);
    void Play(const std::string& code, const WordBoard* board);
    void ShowMessage(const std::string& message);
    void RefreshMyBoards();
    /// Draws a row's name smaller where it is wider than its room, again whenever the rows' width
    /// changes (a turn): the width is known only once the list has laid the rows out.
    void FitBoardNames();

    CustomBoard pending;
    float namesFittedWidth = -1.0f;  ///< the name width the rows were last fitted to
    bool making = false;
    bool makingFromCode = false;
    std::int32_t attempts = 0;
    std::int32_t attemptSeed = 0;
    std::int64_t startedAt = 0;
};

}  // namespace Tollgrove::WordGame
