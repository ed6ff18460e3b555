#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/ResourcePacks.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Settings.h"
#include "engine/ui/ScrollRect.h"
#include "game/Board/BoardCode.h"
#include "game/Board/WordBoardCreator.h"
#include "game/Game/Meanings.h"
#include "game/PlayField/LetterBoard.h"
#include "game/PlayField/LetterTile.h"
#include "game/Scene/GameScene.h"
#include "game/Scene/GameScreenLayout.h"
#include "game/UI/AudioController.h"
#include "game/UI/CategoryListItem.h"
#include "game/UI/LevelStart.h"
#include "game/UI/MeaningCard.h"
#include "game/UI/UIScreenCategories.h"
#include "game/UI/UIScreenController.h"
#include "game/UI/UIScreenCreate.h"
#include "game/UI/UIScreenPrivacyPolicy.h"
#include "game/UI/UIScreenGame.h"
#include "tests/engine/platform/TempDir.h"
#include "tests/engine/ui/UiTestScene.h"

namespace Tollgrove::WordGame {
namespace {

// The real scene on the recording backend, with the packaged resources of the build.
class GameSceneTest : public ::testing::Test {
protected:
    GameSceneTest() {
        previousDataPath = Engine::Application::PersistentDataPath();
        previousResources = Engine::Resources::Root();
        Engine::Application::SetPersistentDataPath(dataDir.Path());
        Engine::Resources::SetRoot(std::filesystem::path(TG_BINARY_DIR) / "Resources");
        Engine::Settings::Reload();
    }
    ~GameSceneTest() override {
        Engine::Application::SetPersistentDataPath(previousDataPath);
        Engine::Resources::SetRoot(previousResources);
        Engine::Settings::Reload();
    }

    // The scene's create screen, its generator working in the frames (as in the browser), so that the
    // test's frames decide when a board is laid out; none when the scene has no create screen.
    static UIScreenCreate* CreateScreenOf(const GameScene& scene) {
        auto* create = dynamic_cast<UIScreenCreate*>(scene.controller->GetScreenInfo(UIScreenController::CreateScreenId));
        if (create != nullptr && create->creator.Get() != nullptr) create->creator->onWorkerThreads = false;
        return create;
    }

    Engine::testing::TempDir dataDir;
    std::filesystem::path previousDataPath;
    std::filesystem::path previousResources;
    Engine::Testing::UiTestScene ui{{540.0f, 960.0f}};
};

// Scripts and bug reports address the screens and the controls a player uses by these paths.
TEST_F(GameSceneTest, EveryScreenAndControlHasItsName) {
    GameScene scene = GameScene::Build(SceneSettings{});
    ASSERT_NE(scene.manager, nullptr);
    const char* paths[] = {
        "Canvas/privacypolicy/AcceptButton", "Canvas/privacypolicy/PolicyLinkButton",
        "Canvas/main/ContinueButton/ContinueTopText", "Canvas/main/ContinueButton/ContinueBottomText",
        "Canvas/main/CategoriesButton", "Canvas/main/DailyPuzzleButton/DailyPuzzleTimeText",
        "Canvas/main/SettingsButton", "Canvas/main/ProgressRing/PercentText", "Canvas/main/FreeHintButton",
        "Canvas/main/ExitPopup/Card/QuitButton", "Canvas/main/ExitPopup/Card/CancelButton",
        "Canvas/categories/BackButton", "Canvas/category_levels/BackButton",
        "Canvas/game/TopBar/BackButton", "Canvas/game/TopBar/HintButton/HintButtonText",
        "Canvas/game/SelectedWord/RestartButton", "Canvas/game/TopBar/CategoryText", "Canvas/game/TopBar/LevelText",
        "Canvas/game/SelectedWord/SelectedWordText", "Canvas/game/Board/Grid",
        "Canvas/complete/Card/CategoryNameText", "Canvas/complete/Card/CategoryLevelText",
        "Canvas/complete/Card/PlusOneHint", "Canvas/settings/SoundButton/SoundToggle", "Canvas/settings/SoundButton",
        "Canvas/settings/HowToPlayButton", "Canvas/settings/RateUsButton", "Canvas/settings/ContactUsButton",
        "Canvas/settings/PrivacyPolicyButton",
        "Canvas/settings/BackButton", "Canvas/onboarding/Page1", "Canvas/onboarding/Page2",
        "Canvas/onboarding/Page3", "Canvas/ad/AdCountdownText", "Canvas/ad/AdCloseButton",
        "Canvas/main/CreateButton", "Canvas/create/WordsInput", "Canvas/create/TitleInput", "Canvas/create/MakeButton",
        "Canvas/create/CreateMessage", "Canvas/create/MyBoards/Viewport/Content", "Canvas/game/SelectedWord/ShareButton",
        "Canvas/game/TopBar/ShareCode", "Canvas/complete/Card/BoardResult/ShareCode",
        "Canvas/complete/Card/BoardResult/ShareButton", "Canvas/complete/Card/BoardResult/DoneButton",
    };
    for (const char* path : paths) EXPECT_NE(ui.scene.Find(path), nullptr) << path;
    // The pooled list items exist once the controller has initialised the lists.
    Engine::UiSystem::Layout(ui.scene);
    ui.Frame();
    for (const char* path : {"Canvas/categories/List/Viewport/Content/CategoryListItem[9]/CompletedImage",
                             "Canvas/category_levels/List/Viewport/Content/LevelListItem[9]/LockedImage"}) {
        EXPECT_NE(ui.scene.Find(path), nullptr) << path;
    }
    // Every screen sits directly under the root canvas, named by its id, and the controller knows it.
    for (const auto& screen : scene.controller->uiScreens) {
        ASSERT_NE(screen.Get(), nullptr);
        EXPECT_EQ(screen->gameObject()->Name(), screen->id);
        EXPECT_EQ(screen->transform()->Parent(), scene.canvas->transform());
    }
    EXPECT_EQ(scene.controller->uiScreens.size(), 9u);
    // The catalogue is loaded: 48 categories and the daily puzzles after them.
    EXPECT_EQ(scene.manager->CategoryInfos().size(), 49u);
    EXPECT_EQ(scene.manager->CurrentHints(), 3);
}

// The categories list paints a card's icon only once the card comes within a view's height of the list's
// view, before the frame that could show it, and keeps it; a card the keyboard's focus scrolls into view
// (its last, here) has its icon in the very frame that shows it.
TEST_F(GameSceneTest, TheCategoryListPaintsTheIconsOfCardsNearItsViewOnly) {
    GameScene scene = GameScene::Build(SceneSettings{});
    ui.Frame();
    scene.controller->Show(UIScreenController::CategoriesScreenId, {.animate = false});
    UIScreenCategories* screen = nullptr;
    for (const auto& s : scene.controller->uiScreens) {
        if (s->id == UIScreenController::CategoriesScreenId) screen = dynamic_cast<UIScreenCategories*>(s.Get());
    }
    ASSERT_NE(screen, nullptr);
    std::vector<CategoryListItem*> cards;
    for (const auto& object : screen->categoryItemObjectPool->InstantiatedObjects()) {
        if (object->ActiveSelf()) cards.push_back(object->GetComponent<CategoryListItem>());
    }
    ASSERT_EQ(cards.size(), 48u);
    Engine::ScrollRect* scroll = Engine::ScrollRect::Holding(*cards.front()->gameObject());
    ASSERT_NE(scroll, nullptr);
    auto near = [&](const CategoryListItem* card) {
        return scroll->DistanceFromView(*card->gameObject()->GetRectTransform()) <=
               UIScreenCategories::kIconReach * scroll->ViewHeight();
    };
    // Shown (no frame yet): the icons of the cards near the top, none further down.
    std::vector<std::shared_ptr<Engine::Sprite>> atTop;
    for (const CategoryListItem* card : cards) {
        EXPECT_EQ(card->ShowsIcon(), near(card)) << card->categoryName;
        atTop.push_back(card->iconImage->sprite());
    }
    const auto count = [&] { return std::count_if(cards.begin(), cards.end(), [](auto* c) { return c->ShowsIcon(); }); };
    EXPECT_GT(count(), 5);
    EXPECT_LT(count(), 24);

    CategoryListItem* last = cards.back();
    scroll->ScrollIntoView(*last->gameObject()->GetRectTransform());
    ui.Frame();
    ui.DrawFrame();
    ASSERT_TRUE(last->ShowsIcon());
    const Engine::TextureId lastIcon = last->iconImage->sprite()->Texture();
    const auto& calls = ui.backend.DrawCalls();
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [&](const auto& call) { return call.texture == lastIcon; }))
        << "drawn in the frame that scrolled it into view";
    // Back at the top and shown again, every card keeps the icon it had; the cards the jump passed over
    // were never near and still have none.
    std::vector<bool> nearTheEnd;
    for (const CategoryListItem* card : cards) nearTheEnd.push_back(near(card));
    scroll->ScrollIntoView(*cards.front()->gameObject()->GetRectTransform());
    scene.controller->Show(UIScreenController::CategoriesScreenId, {.animate = false});
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (atTop[i] != nullptr) {
            EXPECT_EQ(cards[i]->iconImage->sprite(), atTop[i]) << cards[i]->categoryName;
        }
        EXPECT_EQ(cards[i]->ShowsIcon(), atTop[i] != nullptr || nearTheEnd[i]) << cards[i]->categoryName;
    }
    EXPECT_LT(count(), 48);
}

// The game screen answers the board with sounds of the packaged set: a tick a step higher for every letter
// of a chain, a low sound for a non-word, another for a word the board refuses (Animals level 2: ELK
// through the centre E would leave B, E, E apart), whose band then says so; none while sound is off.
TEST_F(GameSceneTest, TheGameScreenAnswersEveryTraceWithItsSound) {
    GameScene scene = GameScene::Build(SceneSettings{});
    ui.Frame();
    ASSERT_TRUE(scene.manager->StartLevel("Animals", 1));
    scene.controller->Show(UIScreenController::GameScreenId, false, false, false, TweenStyle::EaseOut);
    Engine::UiSystem::Layout(ui.scene);
    ui.Frame();
    const LetterBoard* board = scene.gameLayout->Board();
    ASSERT_EQ(board->CurrentBoardSize(), 3);
    const auto* audio = ::WordGame::Scripts::UI::AudioController::Instance();
    ASSERT_NE(audio, nullptr);
    auto drag = [&](const std::vector<int>& cells) {
        std::vector<Engine::InputEvent> input;
        auto centre = [&](int cell) {
            return board->LetterTiles()[static_cast<std::size_t>(cell)]->transform()->Position().XY();
        };
        Engine::Vector2 from = centre(cells.front());
        input.push_back(Engine::Testing::Down(from.x, from.y));
        input.push_back(Engine::Testing::Move(from.x + 12.0f, from.y));
        input.push_back(Engine::Testing::Move(from.x, from.y));
        for (std::size_t i = 1; i < cells.size(); ++i) {
            const Engine::Vector2 to = centre(cells[i]);
            for (int step = 1; step <= 6; ++step) {
                const Engine::Vector2 p = Engine::Vector2::Lerp(from, to, static_cast<float>(step) / 6.0f);
                input.push_back(Engine::Testing::Move(p.x, p.y));
            }
            from = to;
        }
        input.push_back(Engine::Testing::Up(from.x, from.y));
        const std::size_t before = ui.backend.PlayedClips().size();
        ui.Frame(input);
        std::vector<std::string> names;
        for (std::size_t k = before; k < ui.backend.PlayedClips().size(); ++k) {
            std::string name = "?";
            std::vector<std::shared_ptr<Engine::AudioClip>> clips = {audio->notAWord, audio->refused, audio->match};
            clips.insert(clips.end(), audio->ticks.begin(), audio->ticks.end());
            for (const auto& clip : clips) {
                if (clip && clip->ClipFor(ui.backend) == ui.backend.PlayedClips()[k]) name = clip->Name();
            }
            names.push_back(name);
        }
        return names;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(drag({4, 1, 3}),
              (Names{"sounds/tick1.wav", "sounds/tick2.wav", "sounds/tick3.wav", "sounds/refused.wav"}));
    EXPECT_EQ(scene.gameScreen->selectedWordText->text(), "TRY OTHER LETTERS");
    EXPECT_EQ(drag({0, 1}), (Names{"sounds/tick1.wav", "sounds/tick2.wav", "sounds/nope.wav"}));
    scene.manager->SetSoundEnabled(false);
    EXPECT_EQ(drag({4, 1, 3}), Names{});
    scene.manager->SetSoundEnabled(true);
    EXPECT_EQ(drag({2, 1, 3}),
              (Names{"sounds/tick1.wav", "sounds/tick2.wav", "sounds/tick3.wav", "sounds/match.wav"}));
}

// The exit panel answers the back key both ways, and a tap beside its card closes it; a tap on the card
// does not.
TEST_F(GameSceneTest, TheExitPanelClosesOnTheBackKeyAndATapBesideItsCard) {
    Engine::Settings::SetInt("privacy", 1);
    GameScene scene = GameScene::Build(SceneSettings{});
    for (int i = 0; i < 40; ++i) ui.Frame();
    Engine::GameObject* panel = ui.scene.Find("Canvas/main/ExitPopup");
    ASSERT_NE(panel, nullptr);
    const Engine::InputEvent back{Engine::InputType::BackKey, {}, 0.0f};
    auto tap = [&](Engine::Vector2 at) {
        ui.Frame({Engine::Testing::Down(at.x, at.y), Engine::Testing::Up(at.x, at.y)});
    };
    ui.Frame({back});
    EXPECT_TRUE(panel->ActiveSelf());
    ui.Frame({back});
    EXPECT_FALSE(panel->ActiveSelf());
    ui.Frame({back});
    tap({270.0f, 480.0f});  // the card's middle
    EXPECT_TRUE(panel->ActiveSelf());
    tap({270.0f, 30.0f});
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_TRUE(scene.mainScreen->gameObject()->ActiveInHierarchy()) << "the main screen stays";
}

// Before any daily was finished the stats panel has nothing to share: its CLOSE stands alone in the
// middle of the card's foot, not at its right end beside a missing SHARE.
TEST_F(GameSceneTest, TheStatsPanelWithNothingToShareCentresItsClose) {
    Engine::Settings::SetInt("privacy", 1);
    GameScene scene = GameScene::Build(SceneSettings{});
    for (int i = 0; i < 40; ++i) ui.Frame();
    scene.mainScreen->OnStatsButtonClicked();
    ui.Frame();
    const Engine::GameObject* card = ui.scene.Find("Canvas/main/StatsPanel/Card");
    const Engine::GameObject* close = ui.scene.Find("Canvas/main/StatsPanel/Card/CloseButton");
    ASSERT_NE(card, nullptr);
    ASSERT_NE(close, nullptr);
    EXPECT_FALSE(ui.scene.Find("Canvas/main/StatsPanel/Card/ShareButton")->ActiveSelf());
    EXPECT_NEAR(close->GetRectTransform()->WorldRect().center().x, card->GetRectTransform()->WorldRect().center().x, 0.5f);
}

// Words the generator cannot lay out within its restarts: the attempts run in the frames (as in the
// browser) and each reaches its restart time of 0 at once, so every attempt restarts. Typed words get
// `restartBudget` attempts, then CreateMessage says so; a code's own seed gets one. Nothing opens and
// nothing is kept.
TEST_F(GameSceneTest, TheCreateScreenGivesUpAfterItsRestartBudgetAndSaysSo) {
    Engine::Settings::SetInt("privacy", 1);
    GameScene scene = GameScene::Build(SceneSettings{});
    ui.Frame();
    UIScreenCreate* create = CreateScreenOf(scene);
    ASSERT_NE(create, nullptr);
    WordBoardCreator* creator = create->creator.Get();
    ASSERT_NE(creator, nullptr);
    create->restartTime = 0;
    const std::string code = BoardCode::Encode(CustomBoard{{"CAT", "DOG", "BIRD"}, "", 5});
    struct Row {
        std::string typed;
        std::int32_t budget;
        std::size_t attempts;
        std::string message;
    };
    for (const Row& row : {Row{"cat dog bird", 1, 2, UIScreenCreate::kCannotLayOut},
                           Row{"cat dog bird", 3, 4, UIScreenCreate::kCannotLayOut},
                           Row{code, 3, 2, BoardCode::kInvalidMessage}}) {
        SCOPED_TRACE(row.typed + ", budget " + std::to_string(row.budget));
        scene.controller->Show(UIScreenController::CreateScreenId, {.animate = false});
        create->restartBudget = row.budget;
        create->wordsInput->SetText(row.typed);
        create->OnMakeClicked();
        ASSERT_TRUE(create->IsMaking());
        std::set<std::int32_t> seeds;
        for (int frame = 0; frame < 20 && create->IsMaking(); ++frame) {
            for (const auto& entry : creator->ActiveThreads()) seeds.insert(entry.board->randSeed);
            ui.Frame();
        }
        EXPECT_FALSE(create->IsMaking());
        // The attempt that went past the budget was started, and stopped at once.
        EXPECT_EQ(seeds.size(), row.attempts);
        EXPECT_TRUE(creator->ActiveThreads().empty());
        EXPECT_EQ(create->createMessage->text(), row.message);
        EXPECT_EQ(create->makeButtonText->text(), UIScreenCreate::kMakeLabel);
        EXPECT_TRUE(create->makeButton->Interactable());
        EXPECT_EQ(scene.controller->CurrentUIScreen(), create);
        EXPECT_TRUE(scene.manager->Flow().Progress().customBoards.empty());
    }
}

// A link's board opens once the game is free for it: not over the privacy policy, but as soon as it is
// accepted; a later link in the middle of a level opens at once (the level's progress is kept).
TEST_F(GameSceneTest, ALinkWaitsForThePrivacyPolicyAndOpensOverALevelInPlay) {
    Engine::Settings::SetInt("showedOnBoarding", 1);
    GameScene scene = GameScene::Build(SceneSettings{});
    UIScreenCreate* create = CreateScreenOf(scene);
    ASSERT_NE(create, nullptr);
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) ui.Frame();
    };
    const std::string first = BoardCode::Encode(CustomBoard{{"CAT", "DOG", "BIRD"}, "Pets", 5});
    const std::string second = BoardCode::Encode(CustomBoard{{"OAK", "ELM", "ASH"}, "", 9});
    UIScreenCreate::OpenOnStart("https://example.test/#b=" + first);
    frames(40);
    ASSERT_EQ(scene.controller->CurrentUIScreen()->id, UIScreenController::PrivacyPolicyScreenId);
    EXPECT_TRUE(scene.manager->Flow().Progress().customBoards.empty());
    dynamic_cast<UIScreenPrivacyPolicy*>(scene.controller->CurrentUIScreen())->OnAcceptClicked();
    frames(60);
    EXPECT_EQ(scene.controller->CurrentUIScreen(), scene.gameScreen);
    EXPECT_EQ(scene.manager->Flow().ActiveCustomCode(), first);

    ASSERT_TRUE(scene.manager->StartLevel("Animals", 0));
    scene.controller->Show(UIScreenController::GameScreenId, {.animate = false});
    frames(2);
    UIScreenCreate::OpenOnStart("#b=" + second);
    frames(30);
    EXPECT_EQ(scene.controller->CurrentUIScreen(), scene.gameScreen);
    EXPECT_EQ(scene.manager->Flow().ActiveCustomCode(), second);
    EXPECT_EQ(scene.manager->Flow().Progress().customBoards.size(), 2u);
    // Without a title its name's line says what it is, as its card does, and the line under it is free.
    EXPECT_EQ(scene.gameScreen->categoryText->text(), UIScreenGame::kYourBoardText);
    EXPECT_EQ(scene.gameScreen->levelText->text(), "");
}

// Whoever opens a player's board before any other (a link's receiver, most often) meets the how-to-play
// pages first, as before a first level; leaving them opens the board.
TEST_F(GameSceneTest, AFirstBoardThatIsAPlayersOwnComesAfterTheHowToPlayPages) {
    Engine::Settings::SetInt("privacy", 1);
    GameScene scene = GameScene::Build(SceneSettings{});
    UIScreenCreate* create = CreateScreenOf(scene);
    ASSERT_NE(create, nullptr);
    for (int i = 0; i < 40; ++i) ui.Frame();
    const std::string code = BoardCode::Encode(CustomBoard{{"CAT", "DOG", "BIRD"}, "Pets", 5});
    ASSERT_TRUE(create->OpenCode(code));
    for (int i = 0; i < 40; ++i) ui.Frame();
    EXPECT_EQ(scene.manager->Flow().ActiveCustomCode(), code);
    ASSERT_EQ(scene.controller->CurrentUIScreen()->id, UIScreenController::OnboardingScreenId);
    EXPECT_EQ(Engine::Settings::GetInt(LevelStart::kHowToPlayShownKey, 0), 1);
    ui.Frame({Engine::InputEvent{Engine::InputType::BackKey, {}, 0.0f}});
    for (int i = 0; i < 40; ++i) ui.Frame();
    EXPECT_EQ(scene.controller->CurrentUIScreen(), scene.gameScreen);
}

// A code near the longest there can be (36 letters in 4 words, a 24-character title: 94 characters of
// at most 95) stays inside its line on the game screen, upright and turned, and so does its title in
// "My boards"; the share arrow answers in the band whether the platform took the link or not.
TEST_F(GameSceneTest, AYourBoardsLongestCodeAndTitleStayInTheirRoomAndItsShareAnswers) {
    Engine::Settings::SetInt("privacy", 1);
    Engine::Settings::SetInt(LevelStart::kHowToPlayShownKey, 1);
    GameScene scene = GameScene::Build(SceneSettings{});
    UIScreenCreate* create = CreateScreenOf(scene);
    ASSERT_NE(create, nullptr);
    for (int i = 0; i < 40; ++i) ui.Frame();
    const std::string code =
        "1a8cp5nmrhchww1pd9j481993h8q171m5ja78ffefek0cmjr58d0s8g3c6yd"
        "rssjkk7840x1mkm6rcm81qk620c4v1p0ak";
    ASSERT_EQ(code.size(), 94u);
    ASSERT_TRUE(create->OpenCode(code));
    for (int i = 0; i < 60 && scene.controller->CurrentUIScreen() != scene.gameScreen; ++i) ui.Frame();
    ASSERT_EQ(scene.manager->Flow().ActiveCustomCode(), code);
    const Engine::Text* shown = scene.gameScreen->shareCode.Get();
    ASSERT_NE(shown, nullptr);
    for (const Engine::Vector2 window : {Engine::Vector2{540.0f, 960.0f}, Engine::Vector2{960.0f, 540.0f}}) {
        SCOPED_TRACE(window.x);
        ui.backend.ResizeWindow(static_cast<int>(window.x), static_cast<int>(window.y));
        for (int i = 0; i < 3; ++i) ui.Frame();
        EXPECT_EQ(shown->text(), code);
        EXPECT_LE(shown->PreferredLayoutSize(0), shown->rectTransform()->Size().x);
        EXPECT_GT(shown->FontSize(), 0.4f * 26.0f) << "drawn smaller, not to nothing";
    }
    scene.gameScreen->OnShareClicked();
    EXPECT_EQ(scene.gameScreen->selectedWordText->text(), UIScreenGame::kSharedText);
    ASSERT_EQ(ui.backend.SharedTexts().size(), 1u);
    EXPECT_NE(ui.backend.SharedTexts()[0].find(code), std::string::npos);
    ui.backend.SetShareTaken(false);
    scene.gameScreen->OnShareClicked();
    EXPECT_EQ(scene.gameScreen->selectedWordText->text(), UIScreenGame::kNotSharedText);

    // Kept in "My boards", its 24-character title stays clear of its progress, upright and turned.
    for (int i = 0; i < 60 && scene.controller->IsAnimating(); ++i) ui.Frame();
    scene.controller->Show(UIScreenController::CreateScreenId, {.animate = false});
    for (const Engine::Vector2 window : {Engine::Vector2{960.0f, 540.0f}, Engine::Vector2{540.0f, 960.0f}}) {
        SCOPED_TRACE(window.x);
        ui.backend.ResizeWindow(static_cast<int>(window.x), static_cast<int>(window.y));
        for (int i = 0; i < 3; ++i) ui.Frame();
        const Engine::GameObject* name = ui.scene.Find("Canvas/create/MyBoards/Viewport/Content/MyBoardItem/BoardName");
        const Engine::GameObject* done = ui.scene.Find("Canvas/create/MyBoards/Viewport/Content/MyBoardItem/BoardProgress");
        ASSERT_NE(name, nullptr);
        ASSERT_NE(done, nullptr);
        const Engine::Text* text = name->GetComponent<Engine::Text>();
        EXPECT_EQ(text->text(), "The longest title of all");
        EXPECT_LE(text->PreferredLayoutSize(0), name->GetRectTransform()->Size().x);
        EXPECT_LE(name->GetRectTransform()->WorldRect().xMax(), done->GetRectTransform()->WorldRect().x);
    }
}

// Every wrapped text of every screen keeps its lines inside its box, upright and turned: a text that
// wraps to more lines than its box holds runs into what lies under it. The screens are shown at once
// one after another, with the advertisement's panel and the main screen's panels open and a rule's
// message on the create screen. How-to-play page 3 keeps each sentence on one line.
TEST_F(GameSceneTest, EveryWrappedTextKeepsItsLinesInItsBox) {
    Engine::Settings::SetInt("privacy", 1);
    GameScene scene = GameScene::Build(SceneSettings{});
    for (int i = 0; i < 3; ++i) ui.Frame();
    ASSERT_TRUE(scene.manager->StartLevel("Animals", 0));
    // The create screen's longest kind of message: a quoted word cut at 20 letters and a rule.
    UIScreenCreate* create = CreateScreenOf(scene);
    ASSERT_NE(create, nullptr);
    create->wordsInput->SetText("supercalifragilisticexpialidocious cat");
    create->OnMakeClicked();
    ASSERT_EQ(create->createMessage->text(), "\"SUPERCALIFRAGILISTIC...\" is longer than 16 letters");
    const Engine::Vector2 windows[] = {{360.0f, 640.0f}, {390.0f, 844.0f}, {844.0f, 390.0f}, {960.0f, 540.0f}};
    for (const Engine::Vector2 window : windows) {
        ui.backend.ResizeWindow(static_cast<int>(window.x), static_cast<int>(window.y));
        for (int i = 0; i < 3; ++i) ui.Frame();
        for (const auto& screen : scene.controller->uiScreens) {
            scene.controller->Show(screen->id, {.animate = false});
            for (const char* open : {"Canvas/ad", "Canvas/main/StatsPanel"}) {
                if (Engine::GameObject* object = ui.scene.Find(open)) object->SetActive(true);
            }
            for (int i = 0; i < 2; ++i) ui.Frame();
            ui.scene.ForEachObject([&](Engine::GameObject& object) {
                const auto* text = object.GetComponent<Engine::Text>();
                if (text == nullptr || !text->Wrap() || !object.ActiveInHierarchy() || text->text().empty()) return;
                EXPECT_LE(text->PreferredLayoutSize(1), object.GetRectTransform()->Size().y + 0.5f)
                    << object.Path() << " at " << window.x << " x " << window.y << ": " << text->LineCount() << " lines";
            });
            if (screen->id == UIScreenController::OnboardingScreenId) {
                // Its two sentences, each on a line of its own: turned, the first left "letter." alone.
                const auto* text = ui.scene.Find("Canvas/onboarding/Page3/Text")->GetComponent<Engine::Text>();
                EXPECT_EQ(text->LineCount(), 2u) << window.x << " x " << window.y;
            }
        }
    }
}

// A platform that fetches packs when first needed, as the browser does; the test says when each is in.
struct FetchedPacks {
    std::map<std::string, Engine::ResourcePacks::State, std::less<>> states;
    FetchedPacks() {
        Engine::ResourcePacks::SetSource({[this](std::string_view pack, bool start) {
                                              auto it = states.find(pack);
                                              if (it == states.end()) return Engine::ResourcePacks::State::Ready;
                                              if (start && it->second == Engine::ResourcePacks::State::Absent)
                                                  it->second = Engine::ResourcePacks::State::Loading;
                                              return it->second;
                                          },
                                          [] { return std::uint64_t{0}; }});
    }
    ~FetchedPacks() { Engine::ResourcePacks::SetSource({}); }
};

// A level whose boards are still on their way waits under LOADING, taking no taps, and starts once the
// fetch has ended: with the boards in, or failed (the files are then read as they are: here on disk).
void PlaysOnceTheBoardsAreFetched(Engine::Testing::UiTestScene& ui, Engine::ResourcePacks::State end) {
    Engine::Settings::SetInt("privacy", 1);
    Engine::Settings::SetInt(LevelStart::kHowToPlayShownKey, 1);
    FetchedPacks packs;
    packs.states["WordGameBoardFiles/Birds"] = Engine::ResourcePacks::State::Absent;
    GameScene scene = GameScene::Build(SceneSettings{});
    for (int i = 0; i < 40; ++i) ui.Frame();
    LevelStart::Play(scene.manager, "Birds", 2, UIScreenController::MainScreenId);
    EXPECT_EQ(packs.states["WordGameBoardFiles/Birds"], Engine::ResourcePacks::State::Loading) << "asked for";
    Engine::GameObject* panel = ui.scene.Find("Canvas/PackWait/Panel");
    ASSERT_NE(panel, nullptr);
    const Engine::Vector2 categories =
        ui.scene.Find("Canvas/main/CategoriesButton")->GetRectTransform()->WorldRect().center();
    for (int i = 0; i < 5; ++i) {
        ui.Frame({Engine::Testing::Down(categories.x, categories.y), Engine::Testing::Up(categories.x, categories.y)});
    }
    EXPECT_TRUE(panel->ActiveInHierarchy());
    EXPECT_EQ(scene.manager->ActiveBoardState(), nullptr);
    EXPECT_EQ(scene.controller->CurrentUIScreen()->id, UIScreenController::MainScreenId) << "the tap was held off";
    packs.states["WordGameBoardFiles/Birds"] = end;
    for (int i = 0; i < 40; ++i) ui.Frame();
    EXPECT_FALSE(panel->ActiveSelf());
    ASSERT_NE(scene.manager->ActiveBoardState(), nullptr);
    EXPECT_EQ(scene.manager->ActiveBoardState()->wordBoardId, "Birds_2");
    EXPECT_EQ(scene.controller->CurrentUIScreen()->id, UIScreenController::GameScreenId);
}

TEST_F(GameSceneTest, ALevelWaitsForItsBoardsToArrive) {
    PlaysOnceTheBoardsAreFetched(ui, Engine::ResourcePacks::State::Ready);
}

TEST_F(GameSceneTest, ALevelWaitsForItsBoardsUntilTheFetchFails) {
    PlaysOnceTheBoardsAreFetched(ui, Engine::ResourcePacks::State::Absent);
}

// The first tap on a found word, with the meanings still on their way, shows the word and an ellipsis;
// the meaning follows once they are in, and a word the data has no meaning for closes the card.
TEST_F(GameSceneTest, AMeaningOnItsWayFillsTheCardWhenItComes) {
    struct Row {
        const char* word;
        Engine::ResourcePacks::State end;
        bool open;
        const char* meaning;
    };
    const Row rows[] = {
        {"PUPPY", Engine::ResourcePacks::State::Ready, true, "a young dog"},
        {"TOAD", Engine::ResourcePacks::State::Absent, true, nullptr},  // failed: the file as it is, here on disk
        {"QXZQ", Engine::ResourcePacks::State::Ready, false, nullptr},
    };
    FetchedPacks packs;
    GameScene scene = GameScene::Build(SceneSettings{});
    ui.Frame();
    ASSERT_TRUE(scene.manager->StartLevel("Animals", 0));
    scene.controller->Show(UIScreenController::GameScreenId, false, false, false, TweenStyle::EaseOut);
    ui.Frame();
    MeaningCard* card = scene.gameScreen->meaningCard.Get();
    ASSERT_NE(card, nullptr);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.word);
        Meanings::Forget();
        card->Close();
        packs.states[std::string(Meanings::Pack)] = Engine::ResourcePacks::State::Absent;
        EXPECT_TRUE(card->ShowFor(row.word));
        ui.Frame();
        EXPECT_TRUE(card->IsOpen());
        EXPECT_EQ(card->wordText->text(), row.word);
        EXPECT_EQ(card->meaningText->text(), "\u2026");
        packs.states[std::string(Meanings::Pack)] = row.end;
        ui.Frame();
        EXPECT_EQ(card->IsOpen(), row.open);
        EXPECT_FALSE(card->IsWaiting());
        if (row.meaning != nullptr) {
            EXPECT_EQ(card->meaningText->text(), row.meaning);
        }
    }
    Meanings::Forget();
}

}  // namespace
}  // namespace Tollgrove::WordGame
