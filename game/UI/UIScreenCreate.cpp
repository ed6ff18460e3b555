/*
 * Turns typed words or a pasted board code into a board in play, and lists the boards already
 * kept. A tap on the make button leads either to `OpenCode` or, once the words pass the rules, to
 * `StartMaking`; the generator's answer comes back in `OnBoardMade`, which encodes the board with
 * the seed that worked and hands it to `Play`. `pending`, `making` and the attempt fields carry
 * one search from start to end, so a second one is turned away while the first runs. `Update` has
 * to keep running during a search, because it counts the generator's restarts and ends a search
 * that takes too many.
 */
#include "game/UI/UIScreenCreate.h"

#include <algorithm>
#include <random>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Excerpt.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "game/Flow/GameManager.h"
#include "game/UI/LevelStart.h"
#include "game/UI/UIScreenController.h"
#include "game/UI/UISound.h"
#include "game/UI/UIText.h"

namespace Tollgrove::WordGame {

namespace {

// Seeded from the system on first use. `SeedPicks` overwrites this same engine, so every later
// `PickSeed` follows from the given seed.
std::mt19937& Picks() {
    static std::mt19937 picks{std::random_device{}()};
    return picks;
}

// Both ends are included, so 0 and `kMaxSeed` can come up. The distribution is built anew per call
// and keeps nothing over a reseeding.
std::int32_t PickSeed() { return std::uniform_int_distribution<std::int32_t>(0, BoardCode::kMaxSeed)(Picks()); }

std::int64_t NowMs() { return Engine::Clock::Get().WallMilliseconds(); }

// The attempt of the player's board that is running, or nullptr.
const WordBoardCreator::ActiveThread* Running(const WordBoardCreator& creator) {
    for (const WordBoardCreator::ActiveThread& entry : creator.ActiveThreads()) {
        if (entry.id == UIScreenCreate::kGeneratorId) return &entry;
    }
    return nullptr;
}

// "CAT DOG BIRD" for a kept board without a title.
std::string NameOf(const CustomBoard& board) {
    if (!board.title.empty()) return board.title;
    std::string name;
    for (const std::string& word : board.words) name += (name.empty() ? "" : " ") + word;
    return name;
}

// A completed board that is being played again shows its new count: with 2 of 5 words found it
// reads "2/5 WORDS", and with none or all 5 marked it reads "COMPLETED". A board never completed
// shows its count even at 0.
std::string ProgressOf(const CustomBoardRecord& record) {
    const auto found = std::count(record.state.foundWords.begin(), record.state.foundWords.end(), true);
    if (record.completed && (found == 0 || found == static_cast<std::ptrdiff_t>(record.state.foundWords.size()))) {
        return "COMPLETED";
    }
    return Engine::Concat(found, "/", record.state.foundWords.size(), " WORDS");
}

// Static, so that a text can be left before any create screen exists. The optional tells "nothing
// waiting" from a text that is empty.
std::optional<std::string>& Pending() {
    static std::optional<std::string> pending;
    return pending;
}

}  // namespace

void UIScreenCreate::SeedPicks(std::uint32_t seed) { Picks().seed(seed); }

void UIScreenCreate::OpenOnStart(std::string text) { Pending() = std::move(text); }

void UIScreenCreate::OpenPending() {
    if (!Pending()) return;
    UIScreenController* controller = UIScreenController::Instance();
    const UIScreen* current = controller != nullptr ? controller->CurrentUIScreen() : nullptr;
    // A missing controller leaves `current` null, so past this line both pointers can be used.
    // Each early return keeps the text, and the next call tries again.
    if (current == nullptr || controller->IsAnimating()) return;
    auto* create = dynamic_cast<UIScreenCreate*>(controller->GetScreenInfo(UIScreenController::CreateScreenId));
    if (create == nullptr) return;
    const GameManager* manager = GameManager::Instance();
    const bool free = current->id == UIScreenController::MainScreenId ||
                      (current == create && !create->making) ||
                      (current->id == UIScreenController::GameScreenId && manager != nullptr &&
                       manager->Flow().CurrentState() == LevelFlow::State::Playing);
    if (!free) return;
    // Taken out before it is opened, so a refused text is told once and not tried again on the
    // next frame.
    const std::string text = std::move(*Pending());
    Pending().reset();
    // The create screen goes up first, so that a refusal's message or the making state appears on
    // the screen in view.
    controller->Show(UIScreenController::CreateScreenId, {.animate = false});
    create->OpenCode(text);
}

void UIScreenCreate::OnShowing(const ScreenData& data) {
    (void)data;
    // The rows are built anew at each showing, which brings in boards and progress added since the
    // last one.
    RefreshMyBoards();
}

void UIScreenCreate::OnBackClicked() {
    // Without this, a board finished after the player left would still reach `Play` and pull them
    // to the game screen.
    if (making) StopMaking("");
    if (UIScreenController* controller = UIScreenController::Instance()) {
        controller->Show(UIScreenController::MainScreenId, {.fromLeft = true});
    }
    UISound::Click();
}

void UIScreenCreate::OnMakeClicked() {
    UISound::Click();
    if (making || wordsInput.Get() == nullptr) return;
    const std::string typed = wordsInput->text();
    // A refusal leaves the keyboard in the field to mend: with the focus gone (a tap on MAKE THE BOARD
    // takes it), the next Backspace would be the back key and leave the screen.
    if (BoardCode::LooksLikeCode(typed)) {
        if (!OpenCode(typed)) wordsInput->Focus();
        return;
    }
    BoardCode::Rule rule = BoardCode::Rule::None;
    std::string message;
    std::optional<std::vector<std::string>> words = BoardCode::ReadWords(typed, rule, message);
    const std::string title = titleInput.Get() != nullptr ? titleInput->text() : std::string();
    // The title is checked only once the words have passed, so `rule` and `message` tell of the
    // first failure. The rule then picks the field to focus: a title that is too long goes to the
    // title field, everything else to the words.
    if (!words || !BoardCode::CheckTitle(title, rule, message)) {
        ShowMessage(message);
        const bool titleRule = rule == BoardCode::Rule::TitleTooLong || rule == BoardCode::Rule::TitleCharacter;
        if (Engine::InputField* field = titleRule ? titleInput.Get() : wordsInput.Get()) field->Focus();
        return;
    }
    StartMaking(CustomBoard{std::move(*words), title, PickSeed()}, false);
}

bool UIScreenCreate::OpenCode(std::string_view text) {
    if (making) return false;
    std::string reason;
    // `reason` goes to the log only; the player gets the one general message.
    std::optional<CustomBoard> board = BoardCode::Decode(BoardCode::CodeInText(text), reason);
    if (!board) {
        Engine::Log::Warning(Engine::Concat("[Create] Refused a board code (", reason, "): ", Engine::Excerpt(text)));
        ShowMessage(BoardCode::kInvalidMessage);
        return false;
    }
    // Encoded again from the decoded board, so a link or any text around the code plays no part in
    // the lookup among the kept boards.
    const std::string code = BoardCode::Encode(*board);
    GameManager* manager = GameManager::Instance();
    // A kept board needs no generator; the null board tells `Play` that there is no fresh layout.
    if (manager != nullptr && manager->Flow().Progress().customBoards.count(code) > 0) {
        Play(code, nullptr);
        return true;
    }
    StartMaking(std::move(*board), true);
    return true;
}

// A tap is dropped during a search, since the board being made would open over the chosen one when
// it is done.
void UIScreenCreate::OpenKept(const std::string& code) {
    UISound::Click();
    if (!making) Play(code, nullptr);
}

// Typed words get `restartTime` per seed and up to `restartBudget` seeds; a code gets all that
// time for its own seed, by default 1500 * 8 = 12000 ms.
void UIScreenCreate::StartMaking(CustomBoard board, bool fromCode) {
    WordBoardCreator* generator = creator.Get();
    if (generator == nullptr) return;
    std::vector<std::u16string> words;
    // The words are copied out before `board` is moved into `pending`. The conversion is not
    // checked here: it counts on `ReadWords` and `Decode` to let only valid UTF-8 through.
    for (const std::string& word : board.words) words.push_back(*Engine::Utf8ToUtf16(word));
    pending = std::move(board);
    makingFromCode = fromCode;
    // A code's seed laid its board out once already; it gets all the attempts' time in one.
    const std::int64_t limit = fromCode ? restartTime * restartBudget : restartTime;
    // The callback holds a `Ref` and checks it, because the screen may be gone by the time the
    // board is done.
    Engine::Ref<UIScreenCreate> self(this);
    const bool started = generator->StartCreatingBoard(
        kGeneratorId, std::move(words),
        [self](WordBoard& made) {
            if (UIScreenCreate* screen = self.Get()) screen->OnBoardMade(made);
        },
        pending.seed, limit);
    // `making` is set only after the generator has accepted the job, so when it does not start the
    // button stays usable.
    if (!started) return;
    making = true;
    attempts = 1;
    // Set to the seed just handed over, so that `Update` does not take the first attempt for a
    // restart.
    attemptSeed = pending.seed;
    startedAt = NowMs();
    ShowMessage("");
    if (makeButton.Get() != nullptr) makeButton->SetInteractable(false);
}

void UIScreenCreate::Update() {
    FitBoardNames();
    if (!making) return;
    const WordBoardCreator* generator = creator.Get();
    const WordBoardCreator::ActiveThread* running = generator != nullptr ? Running(*generator) : nullptr;
    if (running != nullptr && running->board->randSeed != attemptSeed) {
        // The generator ran out of time with one seed and started again with another.
        attemptSeed = running->board->randSeed;
        ++attempts;
        // With a budget of 8, typed words may use eight seeds, and the change to a ninth stops the
        // search. A code stops at the first change, as another seed would lay out a different
        // board from the one it names.
        if (makingFromCode || attempts > restartBudget) {
            StopMaking(makingFromCode ? BoardCode::kInvalidMessage : kCannotLayOut);
            return;
        }
    }
    // A short progress state on the button while the worker searches.
    const std::int64_t dots = ((NowMs() - startedAt) / 300) % 4;
    // The dots step every 300 ms: after 1000 ms, 1000 / 300 = 3 gives "MAKING...", and at 1200 ms
    // 4 % 4 = 0 starts again at "MAKING".
    UIText::Set(makeButtonText.Get(), "MAKING" + std::string(static_cast<std::size_t>(dots), '.'));
}

// Called for a success and a failure alike, so the button is given back before the state is looked
// at.
void UIScreenCreate::OnBoardMade(WordBoard& board) {
    making = false;
    if (makeButton.Get() != nullptr) makeButton->SetInteractable(true);
    UIText::Set(makeButtonText.Get(), kMakeLabel);
    if (!(board.boardState == WordBoard::BoardState::DoneSuccess)) {
        ShowMessage(makingFromCode ? BoardCode::kInvalidMessage : kCannotLayOut);
        return;
    }
    // The seed that laid the board out is the one the code carries.
    pending.seed = board.randSeed;
    // The seed had to be stored first: after a restart the picked seed is one that ran out of
    // time, and a code carrying it would not lead to this layout.
    Play(BoardCode::Encode(pending), &board);
}

// Ends a search from this side and undoes what `StartMaking` and `Update` did to the button. An
// empty message clears the line. The abort is sent only while the generator still lists the job.
void UIScreenCreate::StopMaking(const std::string& message) {
    if (WordBoardCreator* generator = creator.Get(); generator != nullptr && Running(*generator) != nullptr) {
        generator->AbortBoardCreation(kGeneratorId);
    }
    making = false;
    if (makeButton.Get() != nullptr) makeButton->SetInteractable(true);
    UIText::Set(makeButtonText.Get(), kMakeLabel);
    ShowMessage(message);
}

void UIScreenCreate::Play(const std::string& code, const WordBoard* board) {
    GameManager* manager = GameManager::Instance();
    UIScreenController* controller = UIScreenController::Instance();
    // `StartCustomBoard` comes last in the test, so no board is started without a controller to
    // show it. On failure the fields keep their text for another try.
    if (manager == nullptr || controller == nullptr || !manager->Flow().StartCustomBoard(code, board)) {
        ShowMessage(BoardCode::kInvalidMessage);
        return;
    }
    ShowMessage("");
    if (wordsInput.Get() != nullptr) wordsInput->SetText("");
    if (titleInput.Get() != nullptr) titleInput->SetText("");
    // A link's receiver may never have played: the rules come first, as before a first level.
    LevelStart::AfterHowToPlay([] {
        // The controller is looked up again here, since this may run only after the player has
        // gone through the how-to-play pages.
        if (UIScreenController* screens = UIScreenController::Instance()) screens->Show(UIScreenController::GameScreenId);
    });
}

void UIScreenCreate::ShowMessage(const std::string& message) { UIText::Set(createMessage.Get(), message); }

void UIScreenCreate::FitBoardNames() {
    const Engine::Transform* container = myBoardsContainer.Get();
    const Engine::GameObject* row = myBoardTemplate.Get();
    if (container == nullptr || row == nullptr) return;
    const auto nameOf = [](const Engine::GameObject* item) {
        const Engine::GameObject* name = item != nullptr ? item->FindChild("BoardName") : nullptr;
        return name != nullptr ? name->GetComponent<Engine::Text>() : nullptr;
    };
    const Engine::Text* built = nameOf(row);
    if (built == nullptr) return;
    std::vector<Engine::Text*> names;
    for (int i = 0; i < container->ChildCount(); ++i) {
        const Engine::GameObject* item = container->GetChild(i)->gameObject();
        // Rows on their way out are named "OldBoardItem" and switched off, so both checks pass
        // them over.
        if (item->Name() != "MyBoardItem" || !item->ActiveSelf()) continue;
        if (Engine::Text* name = nameOf(item)) names.push_back(name);
    }
    // The first row's width stands for all. The -1 set by `RefreshMyBoards` matches no real width,
    // so new rows are fitted on the next pass.
    if (names.empty() || names.front()->rectTransform()->Size().x == namesFittedWidth) return;
    namesFittedWidth = names.front()->rectTransform()->Size().x;
    // The size limit comes from the template and not from the row, so a name that was shrunk can
    // grow back when the rows get wider.
    for (Engine::Text* name : names) UIText::SetFitted(name, name->text(), built->FontSize());
}

void UIScreenCreate::RefreshMyBoards() {
    Engine::GameObject* container = myBoardsContainer.Get() != nullptr ? myBoardsContainer->gameObject() : nullptr;
    const Engine::GameObject* row = myBoardTemplate.Get();
    GameManager* manager = GameManager::Instance();
    if (container == nullptr || row == nullptr || manager == nullptr) return;
    // Counts down with an unsigned index: the test comes before the decrement, so an empty
    // container ends the loop at once.
    for (std::size_t i = container->ChildCount(); i-- > 0;) {
        // Destruction waits for the frame's end: the old rows are renamed so paths find the new ones.
        container->Child(i)->SetName("OldBoardItem");
        container->Child(i)->SetActive(false);
        Engine::Destroy(container->Child(i));
    }
    namesFittedWidth = -1.0f;
    // These pointers lead into the progress map and are used only within this call.
    std::vector<const CustomBoardRecord*> kept;
    for (const auto& [code, record] : manager->Flow().Progress().customBoards) kept.push_back(&record);
    // The highest `order` comes first in the list.
    std::sort(kept.begin(), kept.end(), [](const auto* a, const auto* b) { return a->order > b->order; });
    Engine::Ref<UIScreenCreate> self(this);
    bool any = false;
    for (const CustomBoardRecord* record : kept) {
        std::string reason;
        const std::optional<CustomBoard> board = BoardCode::Decode(record->code, reason);
        // A record whose code does not decode gets no row but stays in the progress; `any` is set
        // after this, so the caption counts only rows really shown.
        if (!board) continue;
        any = true;
        Engine::GameObject* item = Engine::Instantiate(row, container->transform());
        item->SetName("MyBoardItem");
        item->SetActive(true);
        if (Engine::GameObject* name = item->FindChild("BoardName")) {
            UIText::Set(name->GetComponent<Engine::Text>(), NameOf(*board));
        }
        if (Engine::GameObject* progress = item->FindChild("BoardProgress")) {
            UIText::Set(progress->GetComponent<Engine::Text>(), ProgressOf(*record));
        }
        if (auto* button = item->GetComponent<Engine::Button>()) {
            // The handler copies the code, because the record it came from may have changed or
            // gone by the time of the tap.
            button->onClick += [self, code = record->code] {
                if (UIScreenCreate* screen = self.Get()) screen->OpenKept(code);
            };
        }
    }
    if (Engine::GameObject* caption = myBoardsCaption.Get()) caption->SetActive(any);
}

}  // namespace Tollgrove::WordGame
