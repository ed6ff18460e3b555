/*
 * Builds the game's scene inside a test and drives it with pointer input and counted frames.
 * `SetUp` redirects the data and resources folders and writes the board files; `Run` assembles the
 * scene over them; `Play`, `Drag` and `RunFor` then push events and time through it, and tests
 * look at the manager, the screens or the save file. `Run` has to come before any use of
 * `manager`, `board` or `grid`: they are null until then, and each later `Run` replaces them. The
 * folders, the clock and `ads` carry over from one `Run` to the next, while the scene does not.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/AudioClip.h"
#include "engine/platform/AudioSource.h"
#include "engine/platform/Camera.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Settings.h"
#include "game/Ads/AdService.h"
#include "game/Flow/GameManager.h"
#include "game/Game/SaveFile.h"
#include "game/Game/Utilities.h"
#include "game/PlayField/LetterBoard.h"
#include "game/PlayField/LetterTile.h"
#include "game/PlayField/PlayFieldBuilder.h"
#include "game/PlayField/WordGrid.h"
#include "game/Scene/Look.h"
#include "game/UI/AudioController.h"
#include "game/UI/UIScreenController.h"
#include "tests/engine/platform/TempDir.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/game/UI/ScreenTestScene.h"
#include "tests/support/FreshRun.h"

namespace Tollgrove::WordGame::Testing {

using Quernfield_Asset::Script::Advertising::AdProvider;
using Quernfield_Asset::Script::Advertising::AdService;
using Quernfield_Asset::Script::Advertising::PlacementContent;
using Quernfield_Asset::Script::Advertising::ShowResult;

/// An advertising service whose videos end when the test says so.
class ScriptedAds : public AdProvider {
public:
    bool IsSupported() const override { return true; }
    bool IsInitialized() const override { return true; }
    void Initialize(std::string_view, bool) override {}
    bool IsReady(std::string_view) const override { return true; }
    std::optional<PlacementContent> GetPlacementContent(std::string_view placementId) override {
        return PlacementContent{std::string(placementId), true};
    }
    // Keeps the callback instead of calling it, so the video stays open until `End`. A second
    // `Show` before that would replace the callback, and the first would not be called.
    void Show(const PlacementContent& content, OnFinish onFinish) override {
        shown.push_back(content.placementId);
        pending = std::move(onFinish);
    }
    /// Ends the video being shown with that result.
    void End(ShowResult result) {
        // The callback is moved out and `pending` cleared before the call, because finishing may
        // start another video, whose callback must not be wiped afterwards. Moving alone need not
        // leave `pending` empty, hence the explicit null.
        OnFinish finish = std::move(pending);
        pending = nullptr;
        // A failed assertion leaves only this method; the calling test goes on with its next
        // statement.
        ASSERT_TRUE(finish) << "no advertisement is being shown";
        finish(result);
    }

    // Placement ids in the order shown. `Run` does not clear it, so counts add up over a whole
    // test.
    std::vector<std::string> shown;
    OnFinish pending;
};

/// The level flow on the real engine: a scaled canvas on the recording backend with the play field the
/// game builds, plain screens "main", "categories", "game" and "complete" under a screen controller, a
/// sound-effect player, and the game manager over them. Every level is a 2 x 2 board "AB" / "CD" with
/// the words AB (cells 0, 1) and CD (cells 2, 3). Categories: "Animals" with 3 levels and "Solo" with 1;
/// two daily puzzles. Its data folder and resources folder are its own.
class GameFlowFixture : public ::testing::Test {
protected:
    // Given to the screen controller as its slide time, so waits are written in terms of it:
    // `kSlideMs + 50` is 210 ms, which `RunFor` turns into 14 frames.
    static constexpr float kSlideMs = 160.0f;

    void SetUp() override {
        // Both paths are process-wide, so the old values are kept for `TearDown` to put back
        // before another test runs.
        previousDataPath = Engine::Application::PersistentDataPath();
        previousResources = Engine::Resources::Root();
        std::filesystem::create_directories(dir.Path() / "data");
        std::filesystem::create_directories(dir.Path() / "res" / "WordGameBoardFiles");
        Engine::Application::SetPersistentDataPath(dir.Path() / "data");
        Engine::Resources::SetRoot(dir.Path() / "res");
        // Reloaded after the folder switch, here and in `TearDown`, so that each reload happens
        // with the path then in force.
        Engine::Settings::Reload();
        Engine::Settings::SetInt("privacy", 1);
        AdService::SetProvider(&ads);
        // Writes ids such as Animals_0 to Animals_2. Solo gets three files although `Run` gives it
        // one level, so a flow that stops after Solo_0 does so because of the level count and not
        // for want of a file.
        for (const char* category : {"Animals", "Solo", "DailyPuzzle"}) {
            for (int i = 0; i < 3; ++i) WriteBoard(Utilities::FormatBoardId(category, i));
        }
    }
    void TearDown() override {
        // The scene goes first, while the paths still point into the test's folder, so anything
        // saved during its destruction would land there.
        ui.reset();
        Engine::Application::SetPersistentDataPath(previousDataPath);
        Engine::Resources::SetRoot(previousResources);
        Engine::Settings::Reload();
    }

    // A board is one line of four comma-separated fields: id, side length, words joined by
    // underscores, and cells of three characters each. Side 2 gives 4 cells, so the default has 12
    // characters.
    void WriteBoard(const std::string& boardId, const std::string& cells = "11A11B11C11D") {
        Engine::testing::WriteFile(dir.Path() / "res" / "WordGameBoardFiles" / boardId,
                                   boardId + ",2,AB_CD," + cells + "\n");
    }
    // Works after `Run` too, because a board's file is looked up when its level starts. Removing a
    // file that does not exist is no error.
    void RemoveBoard(const std::string& boardId) {
        std::filesystem::remove(dir.Path() / "res" / "WordGameBoardFiles" / boardId);
    }
    std::filesystem::path SavePath() const { return dir.Path() / "data" / "save.dat"; }
    /// The save file as a new run would read it.
    SaveData Saved() const {
        Engine::Result<std::optional<SaveFile::Contents>> read =
            SaveFile::Read(SavePath(), Engine::Clock::Get().LocalNow());
        // Two layers can be empty: the result on a read error, and the optional inside it when
        // there is no file. Either one fails the test but still returns a default `SaveData`, so
        // the caller has something to read.
        EXPECT_TRUE(read && *read) << (read ? "no save file" : read.error().message);
        return read && *read ? (*read)->data : SaveData{};
    }
    std::string SaveText() const { return Engine::testing::ReadFile(SavePath()); }

    /// A new run: the whole scene built again over the same data folder; the first frame runs.
    GameManager* Run(bool withScreens = true) {
        // Destroys the old scene before the new one is built. Plain assignment would construct the
        // new scene first, and both would exist for a moment.
        ui.reset();
        ui = std::make_unique<Engine::Testing::UiTestScene>(Engine::Testing::UiTestScene::SameRun{});
        canvas = ui->MakeCanvas({1080.0f, 1920.0f});
        Engine::GameObject::Create("Camera")->AddComponent<Engine::Camera>()->orthographicSize = 5.0f;
        Engine::GameObject* root = canvas->gameObject();
        // Inactive until every component below has its fields and cross-references. Activated
        // earlier, a component could start with a null `letterBoard` or `screens`.
        root->SetActive(false);
        const PlayFieldBuilder::Look look = Look::PlayField();
        Engine::GameObject* templates = Engine::GameObject::CreateUI("Templates", root->transform());
        templates->SetActive(false);
        Engine::GameObject* tileTemplate = PlayFieldBuilder::MakeLetterTileTemplate(templates->transform(), look);

        // These pointers led into the scene just destroyed. A null `controller` also tells `Play`
        // that this run has no screens.
        screens.clear();
        controller = nullptr;
        if (withScreens) {
            for (const char* id : {"main", "categories", "game", "complete", "privacypolicy"}) {
                Engine::RectTransform* rect = Engine::Testing::MakeRect(
                    id, root->transform(), {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
                JournalScreen* screen = rect->gameObject()->AddComponent<JournalScreen>();
                screen->id = id;
                screen->journal = &journal;
                screens.push_back(screen);
            }
            Engine::GameObject* object = Engine::GameObject::Create("UIScreenController", root->transform());
            controller = object->AddComponent<UIScreenController>();
            controller->animationSpeed = kSlideMs;
            for (JournalScreen* screen : screens) controller->uiScreens.emplace_back(screen);
        }

        // With a canvas 1920 units high, the board hangs 60 above the bottom edge and covers 60 to
        // 1060, and the grid hangs 200 below the top edge and covers 1320 to 1720, so the two do
        // not overlap.
        Engine::RectTransform* boardArea = Engine::Testing::MakeRect(
            "Board", root->transform(), {0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 60.0f}, {1000.0f, 1000.0f});
        board = PlayFieldBuilder::MakeLetterBoard(boardArea, canvas, templates->transform(), look);
        Engine::RectTransform* gridArea =
            Engine::Testing::MakeRect("WordGrid", root->transform(), {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f},
                                      {0.0f, -200.0f}, {1000.0f, 400.0f});
        Engine::RectTransform* animation = PlayFieldBuilder::MakeStretched("Animation", root->transform());
        grid = PlayFieldBuilder::MakeWordGrid(gridArea, animation, templates->transform(), look);

        Engine::GameObject* audioObject = Engine::GameObject::Create("Audio", root->transform());
        audioObject->AddComponent<Engine::AudioSource>();
        audio = audioObject->AddComponent<::WordGame::Scripts::UI::AudioController>();
        audio->click = Clip("click");
        audio->match = Clip("match");
        audio->win = Clip("win");

        Engine::GameObject* object = Engine::GameObject::Create("GameManager", root->transform());
        manager = object->AddComponent<GameManager>();
        // Counts only for a run that finds no save; later runs take the saved number, such as 1
        // after one hint was spent.
        manager->startingHints = 2;
        manager->adLevelCompleteAmount = 3;
        manager->letterBoard = board;
        manager->wordGrid = grid;
        manager->screens = controller;
        manager->sounds = audio;
        board->gameManager = manager;
        grid->gameManager = manager;
        audio->gameManager = manager;
        manager->letterTileTemplate = tileTemplate;
        manager->categoryInfos = {Category("Animals", 3), Category("Solo", 1)};
        manager->dailyPuzzles.resize(static_cast<std::size_t>(dailyPuzzleCount));
        manager->dailyPuzzleDisplayName = "Daily Puzzle";
        // Emptied after the old scene is gone and before activation, so it holds entries of this
        // run alone.
        journal.clear();
        root->SetActive(true);
        Engine::UiSystem::Layout(ui->scene);
        ui->Frame();
        return manager;
    }

    static std::shared_ptr<CategoryInfo> Category(const std::string& name, int levels) {
        auto info = std::make_shared<CategoryInfo>();
        info->name = name;
        info->displayName = name;
        info->levelInfos.resize(static_cast<std::size_t>(levels));
        return info;
    }
    static std::shared_ptr<Engine::AudioClip> Clip(const std::string& name) {
        return Engine::AudioClip::FromSamples(std::vector<std::int16_t>(64, 100), 22050, 1, name);
    }

    /// What a menu does to start a level: the game screen is shown only when the level started.
    bool Play(const std::string& category, int level) {
        // When the level does not start, no screen is shown and the view stays as it was. After
        // `Run(false)` the level starts without any screen.
        const bool started = manager->StartLevel(category, level);
        if (started && controller != nullptr) {
            controller->Show(UIScreenController::GameScreenId, false, true, false, TweenStyle::EaseOut);
            RunFor(kSlideMs + 50.0);
        }
        return started;
    }

    /// A drag through the centres of the cells, with several moves between each two.
    void Drag(const std::vector<int>& cells) {
        // `cells` must hold at least one cell, because `front` is read without a check.
        ui->Frame();  // a board set up since the last frame is laid out first
        std::vector<Engine::InputEvent> input;
        auto centre = [this](int cell) {
            LetterTile* tile = board->LetterTiles()[static_cast<std::size_t>(cell)].Get();
            EXPECT_NE(tile, nullptr) << "no tile in cell " << cell;
            return tile != nullptr ? tile->transform()->Position().XY() : Engine::Vector2{};
        };
        Engine::Vector2 from = centre(cells.front());
        input.push_back(Engine::Testing::Down(from.x, from.y));
        // Out by 12 units and back, so the pointer has moved while still at the first cell, even
        // in a drag of one cell.
        input.push_back(Engine::Testing::Move(from.x + 12.0f, from.y));
        input.push_back(Engine::Testing::Move(from.x, from.y));
        for (std::size_t i = 1; i < cells.size(); ++i) {
            const Engine::Vector2 to = centre(cells[i]);
            // Step 6 gives the fraction 1, so each leg ends exactly on a centre: from 0 to 600 the
            // moves are 100, 200 and so on up to 600.
            for (int step = 1; step <= 6; ++step) {
                const Engine::Vector2 p = Engine::Vector2::Lerp(from, to, static_cast<float>(step) / 6.0f);
                input.push_back(Engine::Testing::Move(p.x, p.y));
            }
            from = to;
        }
        input.push_back(Engine::Testing::Up(from.x, from.y));
        // Press, moves and release all go into one frame, so on return the word has been judged
        // but its letters have barely started to fly.
        ui->Frame(input);
    }
    void FindAB() { Drag({0, 1}); }
    void FindCD() { Drag({2, 3}); }
    /// Finds both words and lets the letters land.
    void FindAll() {
        // Each wait is 32 frames, or 512 ms, which outlasts the 400 ms flight. After the second
        // one the overlay is still sliding in, so tests wait a little longer before looking for
        // it.
        FindAB();
        RunFor(500.0);
        FindCD();
        RunFor(500.0);
    }
    void RunFor(double ms) {
        // Rounds up to whole frames: 100 ms runs 7 frames, or 112 ms. The 16 matches the step that
        // tests pass to `SetManual`.
        for (double t = 0.0; t < ms; t += 16.0) ui->Frame();
    }

    // Null for an unknown id and after `Run(false)`. `InView` uses the result directly, so it
    // needs a run with screens and one of their ids.
    JournalScreen* Screen(const std::string& id) const {
        for (JournalScreen* screen : screens) {
            if (screen->id == id) return screen;
        }
        return nullptr;
    }
    /// Whether the screen sits in the view (not parked or sliding).
    bool InView(const std::string& id) const { return Screen(id)->RectT()->AnchoredPosition().x == 0.0f; }
    /// Sounds played so far, by clip name.
    std::vector<std::string> Sounds() const {
        std::vector<std::string> names;
        for (Engine::AudioClipId id : ui->backend.PlayedClips()) {
            for (const auto& clip : {audio->click, audio->match, audio->win}) {
                // Ids belong to the backend, so each clip is asked for its id there. Playing order
                // is kept because the outer loop walks the played clips; clips other than these
                // three are left out.
                if (clip->ClipFor(ui->backend) == id) names.push_back(clip->Name());
            }
        }
        return names;
    }
    /// Slots of the word grid that show a letter (found or revealed by a hint).
    int DisplayedLetters() const {
        int shown = 0;
        for (const auto& [word, tiles] : grid->AllGridTiles()) {
            for (const auto& tile : tiles) shown += tile.displayed ? 1 : 0;
        }
        return shown;
    }

    // Members are destroyed in reverse order, so `dir` outlives everything declared below it. The
    // scene is gone before that, as `TearDown` resets `ui`.
    Engine::Testing::FreshRun fresh;
    Engine::testing::TempDir dir;
    std::filesystem::path previousDataPath, previousResources;
    std::unique_ptr<Engine::Testing::UiTestScene> ui;
    // This and the other component pointers belong to the scene in `ui`. A copy held across a
    // `Run` would dangle.
    Engine::Canvas* canvas = nullptr;
    std::vector<JournalScreen*> screens;
    std::vector<std::string> journal;
    UIScreenController* controller = nullptr;
    LetterBoard* board = nullptr;
    WordGrid* grid = nullptr;
    ::WordGame::Scripts::UI::AudioController* audio = nullptr;
    /// How many daily puzzles the next `Run` has; board files exist for the first three.
    int dailyPuzzleCount = 2;
    GameManager* manager = nullptr;
    ScriptedAds ads;
};

}  // namespace Tollgrove::WordGame::Testing
