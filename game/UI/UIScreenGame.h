#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/PlayField/LetterBoard.h"
#include "game/UI/MeaningCard.h"
#include "game/UI/UIScreen.h"

namespace Tollgrove::WordGame {

/// The game screen ("game"): frames the play field with the category, the level line, the hint button's
/// label "HINT (n)" and the letters being traced; back leads to the level list (or, from the daily
/// puzzle, the main screen) unless a found word is still flying into the word grid. It answers the board:
/// a tick for every letter added, and for a chain the board does not take the tiles shake (or pulse, with
/// reduced motion) with a low sound, and a refused word's band says "TRY OTHER LETTERS".
class UIScreenGame : public UIScreen {
public:
    TG_COMPONENT(UIScreenGame)

    Engine::Ref<Engine::Text> categoryText;
    Engine::Ref<Engine::Text> levelText;
    Engine::Ref<Engine::Image> iconImage;
    Engine::Ref<Engine::Text> hintBtnText;
    Engine::Ref<Engine::Text> selectedWordText;
    Engine::Ref<LetterBoard> letterBoard;
    /// Shown on a player's own board only: sends its link on, and shows its code.
    Engine::Ref<Engine::Button> shareButton;
    Engine::Ref<Engine::Text> shareCode;

    void Initialize() override;
    void OnShowing(const ScreenData& data) override;
    void OnBackClicked() override;

    /// Bound to the back button.
    void BackClicked();
    /// Bound to the hint button: a letter for a hint; without hints it asks first whether to watch a short
    /// video for one. Nothing while a found word flies.
    void OnHintClicked();
    /// Bound to the share button: "Play my Tollgrove Words board: LINK" to the share sheet or clipboard.
    void OnShareClicked();
    /// Bound to the restart button: the board's found words go back into play, after asking when there are
    /// any.
    void OnRestartClicked();
    /// The hint question's yes: the video, whose hint goes on a letter.
    void OnWatchVideoClicked();
    /// The restart question's yes.
    void OnRestartConfirmed();
    /// Either question's no, a tap beside its card, and the back key while one is open.
    void CloseQuestions();

    /// Asked by HINT with no hint left.
    Engine::Ref<Engine::GameObject> hintQuestion;
    /// Asked by restart when words are found.
    Engine::Ref<Engine::GameObject> restartQuestion;
    /// What a found word means: closed like the questions, by a tap or the back key.
    Engine::Ref<MeaningCard> meaningCard;

    /// A player's board's line under its title, and its name when it has none.
    static constexpr const char* kYourBoardText = "YOUR BOARD";
    /// The band's words after a refused trace.
    static constexpr const char* kRefusedText = "TRY OTHER LETTERS";
    /// The band's answer to the share button (its label is an arrow), as the card's SHARE says it.
    static constexpr const char* kSharedText = "COPIED";
    static constexpr const char* kNotSharedText = "NOT COPIED";
    /// How long they stay unless a new chain begins, in seconds.
    static constexpr double kRefusedSeconds = 2.0;

protected:
    void Update() override;

private:
    bool QuestionOpen() const;
    void ShowHints();
    void AnswerRejected(LetterBoard::TraceAnswer why, const std::vector<LetterTile*>& tiles);
    void ShowSelectedWord(const std::u16string& word);
    /// Words in the band for `kRefusedSeconds`, until a new chain begins.
    void ShowBandNote(const char* note);
    void RefitTopBar();

    double bandNoteShownAt = -1.0;  ///< game time a note (a refusal, a share's answer) went up; negative when the band shows letters
    float categoryFontSize = 0.0f;  ///< the labels' sizes as built: the most they are fitted to
    float levelFontSize = 0.0f;
    float codeFontSize = 0.0f;
    float categoryWidth = -1.0f;  ///< the widths the lines were last fitted to
    float levelWidth = -1.0f;
    float codeWidth = -1.0f;
    std::string hintLabel;  // reused every frame so that the label does not allocate
    Engine::Subscription wordChanged;
    Engine::Subscription traceRejected;
};

}  // namespace Tollgrove::WordGame
