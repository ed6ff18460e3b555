/*
 * Keeps the game screen's labels in step with the active board and answers its traces and buttons.
 * `Initialize` records the built font sizes and listens to the letter board; `OnShowing` fills the
 * lines for the active category, and `Update` keeps the hint count, the fitted sizes and the play
 * time current. The word band is shared by traced letters and short notes, and `bandNoteShownAt`
 * tells which of them it holds. The two questions and the meaning card act as one layer, which the
 * back key closes before it leaves the screen.
 */
#include "game/UI/UIScreenGame.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "game/Board/BoardCode.h"
#include "game/Flow/GameManager.h"
#include "game/PlayField/LetterTile.h"
#include "game/UI/AudioController.h"
#include "game/UI/BoardShare.h"
#include "game/UI/CategoryIcon.h"
#include "game/UI/Tween.h"
#include "game/UI/UIScreenController.h"
#include "game/UI/UISound.h"
#include "game/UI/UIText.h"

namespace Tollgrove::WordGame {

using ::WordGame::Scripts::UI::AudioController;

// Has to run before the first showing: the font sizes are read while the labels are still as
// built, and every later fit uses them as its upper limit.
void UIScreenGame::Initialize() {
    hintLabel.reserve(24);
    if (categoryText.Get() != nullptr) categoryFontSize = categoryText->FontSize();
    if (levelText.Get() != nullptr) levelFontSize = levelText->FontSize();
    if (shareCode.Get() != nullptr) codeFontSize = shareCode->FontSize();
    UIText::Set(selectedWordText.Get(), "");
    if (letterBoard.Get() == nullptr) return;
    wordChanged = letterBoard->OnSelectedWordChanged.Subscribe([this](const std::u16string& word) { ShowSelectedWord(word); });
    traceRejected = letterBoard->OnTraceRejected.Subscribe(
        [this](LetterBoard::TraceAnswer why, const std::vector<LetterTile*>& tiles) { AnswerRejected(why, tiles); });
    // Captures nothing and looks the audio controller up on each call, so unlike the two handlers
    // above it does not depend on this screen.
    letterBoard->OnLetterAdded += [](int length) {
        if (AudioController* audio = AudioController::Instance()) audio->PlayTickSfx(length);
    };
}

void UIScreenGame::ShowSelectedWord(const std::u16string& word) {
    // The board clears its band when a chain ends; a note said just then (a refusal) stays up a while.
    if (word.empty() && bandNoteShownAt >= 0.0) return;
    // A new chain ends the note early. Without the reset, `Update` would wipe the traced letters
    // once the note's time was up.
    bandNoteShownAt = -1.0;
    UIText::Set(selectedWordText.Get(), Engine::Utf16ToUtf8(word));
}

// The tiles answer every rejection, but only a refused word also gets a note in the band; the
// others get a sound alone.
void UIScreenGame::AnswerRejected(LetterBoard::TraceAnswer why, const std::vector<LetterTile*>& tiles) {
    const bool reduced = Tween::ReducedMotion();
    for (LetterTile* tile : tiles) tile->Answer(reduced);
    AudioController* audio = AudioController::Instance();
    if (why == LetterBoard::TraceAnswer::Refused) {
        ShowBandNote(kRefusedText);
        if (audio != nullptr) audio->PlayRefusedSfx();
    } else if (audio != nullptr) {
        audio->PlayNotAWordSfx();
    }
}

void UIScreenGame::OnShowing(const ScreenData& data) {
    (void)data;
    // A question left open on the last board must not stand over the one now shown.
    CloseQuestions();
    GameManager* manager = gameManager.Get();
    if (manager == nullptr) return;
    const CategoryInfo* info = manager->GetCategoryInfo(manager->ActiveCategory());
    const bool yours = manager->ActiveCategory() == LevelFlow::yourBoardId;
    if (shareButton.Get() != nullptr) shareButton->gameObject()->SetActive(yours);
    bool untitled = false;
    if (yours) {
        // The player's own title is the category line; the code is what they share.
        const std::string& code = manager->Flow().ActiveCustomCode();
        std::string reason;
        // Decoded for its title only; a code that does not decode is treated as a board without
        // one.
        const std::optional<CustomBoard> board = BoardCode::Decode(code, reason);
        // Untitled, "YOUR BOARD" moves up to the name's line (as on its card) rather than leave that empty.
        untitled = !board || board->title.empty();
        UIText::SetFitted(categoryText.Get(), untitled ? std::string(kYourBoardText) : board->title, categoryFontSize);
        if (iconImage.Get() != nullptr) iconImage->SetSprite(CategoryIcon::Get("space"));
        // A code has up to 95 characters: the longest are drawn smaller to stay in the column.
        UIText::SetFitted(shareCode.Get(), code, codeFontSize);
    } else {
        // Clears the code a player's own board may have left here.
        UIText::Set(shareCode.Get(), "");
    }
    if (!yours && info != nullptr) {
        UIText::SetFitted(categoryText.Get(), UIText::Upper(info->displayName), categoryFontSize);
        if (iconImage.Get() != nullptr) iconImage->SetSprite(CategoryIcon::Get(info->icon));
    }
    ShowHints();
    if (yours) {
        // A titled board has its title above and "YOUR BOARD" here; an untitled one has "YOUR
        // BOARD" above and this line blank.
        UIText::SetFitted(levelText.Get(), untitled ? "" : kYourBoardText, levelFontSize);
    } else if (manager->ActiveCategory() == GameManager::dailyPuzzleId) {
        UIText::SetFitted(levelText.Get(), "COMPLETE TO GAIN 1 HINT", levelFontSize);
    } else {
        // The index counts from 0, so the first level reads "LEVEL 1".
        UIText::SetFitted(levelText.Get(), Engine::Concat("LEVEL ", manager->ActiveLevelIndex() + 1), levelFontSize);
    }
}

// The lines were fitted to their widths when the screen was shown; a turned screen gives them others.
void UIScreenGame::RefitTopBar() {
    const auto refit = [](Engine::Text* text, float maxSize, float& fittedWidth) {
        const Engine::RectTransform* rect = text != nullptr ? text->rectTransform() : nullptr;
        // The stored widths start at -1, which no real width equals, so each line is fitted once
        // on the first pass and then only when its own width changes.
        if (rect == nullptr || rect->Size().x == fittedWidth) return;
        fittedWidth = rect->Size().x;
        // Fitted from the built size and not the current one, so a line shrunk on a narrow screen
        // grows back on a wide one.
        UIText::SetFitted(text, text->text(), maxSize);
    };
    refit(categoryText.Get(), categoryFontSize, categoryWidth);
    refit(levelText.Get(), levelFontSize, levelWidth);
    refit(shareCode.Get(), codeFontSize, codeWidth);
}

void UIScreenGame::Update() {
    // Read anew each frame, so a hint spent or gained shows without anyone telling this screen.
    ShowHints();
    RefitTopBar();
    // Parked screens are switched off: this runs only while the game screen is in view.
    if (GameManager::Exists()) GameManager::Instance()->Flow().AddPlayTime(Engine::Clock::Get().DeltaTime());
    // A note put up at game time 10.0 goes on the first frame at 12.0 or later; a negative time
    // means there is no note to clear.
    if (bandNoteShownAt >= 0.0 && Engine::Clock::Get().GameTime() - bandNoteShownAt >= kRefusedSeconds) {
        bandNoteShownAt = -1.0;
        UIText::Set(selectedWordText.Get(), "");
    }
}

void UIScreenGame::ShowHints() {
    const GameManager* manager = gameManager.Get();
    if (manager == nullptr) return;
    // Built in place to reuse the buffer: the fixed text takes 7 of the 24 characters reserved in
    // `Initialize`, which leaves 17 for the number.
    hintLabel.assign("HINT (");
    hintLabel += std::to_string(manager->CurrentHints());
    hintLabel += ')';
    UIText::Set(hintBtnText.Get(), hintLabel);
}

void UIScreenGame::OnBackClicked() {
    // The first press only closes what is open; it takes another to leave the board.
    if (QuestionOpen()) {
        CloseQuestions();
        return;
    }
    BackClicked();
}

bool UIScreenGame::QuestionOpen() const {
    return (hintQuestion.Get() != nullptr && hintQuestion->ActiveSelf()) ||
           (restartQuestion.Get() != nullptr && restartQuestion->ActiveSelf()) ||
           (meaningCard.Get() != nullptr && meaningCard->IsOpen());
}

void UIScreenGame::CloseQuestions() {
    if (hintQuestion.Get() != nullptr) hintQuestion->SetActive(false);
    if (restartQuestion.Get() != nullptr) restartQuestion->SetActive(false);
    if (meaningCard.Get() != nullptr) meaningCard->Close();
}

void UIScreenGame::BackClicked() {
    GameManager* manager = gameManager.Get();
    UIScreenController* controller = UIScreenController::Instance();
    // While a found word is still flying the tap makes its click but changes no screen.
    if (manager != nullptr && controller != nullptr && !manager->AnimatingWord()) {
        if (manager->ActiveCategory() == LevelFlow::yourBoardId) {
            controller->Show(UIScreenController::CreateScreenId, {.fromLeft = true});
        } else if (manager->ActiveCategory() == GameManager::dailyPuzzleId) {
            controller->Show(UIScreenController::MainScreenId, {.fromLeft = true});
        } else {
            // The category goes along as data, so that the list knows whose levels to show.
            controller->Show(UIScreenController::CategoryLevelsScreenId,
                             {.fromLeft = true, .data = CategoryLevelsData{manager->ActiveCategory()}});
        }
    }
    UISound::Click();
}

void UIScreenGame::OnHintClicked() {
    UISound::Click();
    GameManager* manager = gameManager.Get();
    if (manager == nullptr || manager->AnimatingWord()) return;
    // Asks only with no hints left, a board in play and a question to show; in all other cases
    // `DisplayNextHint` decides what happens.
    if (manager->CurrentHints() <= 0 && manager->ActiveBoardState() != nullptr && hintQuestion.Get() != nullptr) {
        hintQuestion->SetActive(true);
        return;
    }
    manager->DisplayNextHint();
}

void UIScreenGame::OnWatchVideoClicked() {
    CloseQuestions();
    UISound::Click();
    // The same call as the hint button's, but past its check of the count, which would only bring
    // the question up again.
    if (GameManager* manager = gameManager.Get()) manager->DisplayNextHint();
}

void UIScreenGame::OnShareClicked() {
    UISound::Click();
    GameManager* manager = GameManager::Instance();
    if (manager == nullptr) return;
    // The button is an arrow with no room for words: the band answers, as the card's SHARE does.
    ShowBandNote(BoardShare::Share(manager->Flow().ActiveCustomCode()) ? kSharedText : kNotSharedText);
}

// Writes to the band directly, since `ShowSelectedWord` would end the note. The time is taken from
// the clock `Update` compares with, and a second note starts the wait afresh.
void UIScreenGame::ShowBandNote(const char* note) {
    UIText::Set(selectedWordText.Get(), note);
    bandNoteShownAt = Engine::Clock::Get().GameTime();
}

void UIScreenGame::OnRestartClicked() {
    UISound::Click();
    GameManager* manager = gameManager.Get();
    if (manager == nullptr || manager->AnimatingWord()) return;
    const BoardState* state = manager->ActiveBoardState();
    // With no board state this is false. One found word is enough to ask first; with none there is
    // nothing to lose, and the board restarts at once.
    const bool anyFound = state != nullptr && std::find(state->foundWords.begin(), state->foundWords.end(), true) !=
                                                  state->foundWords.end();
    if (anyFound && restartQuestion.Get() != nullptr) {
        restartQuestion->SetActive(true);
        return;
    }
    manager->RestartBoard();
}

void UIScreenGame::OnRestartConfirmed() {
    CloseQuestions();
    UISound::Click();
    // Goes straight to the restart: the found words that raised the question are still there, and
    // the check would ask again.
    if (GameManager* manager = gameManager.Get()) manager->RestartBoard();
}

}  // namespace Tollgrove::WordGame
