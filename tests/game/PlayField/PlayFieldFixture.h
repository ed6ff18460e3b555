#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "game/Flow/GameManager.h"
#include "game/PlayField/LetterBoard.h"
#include "game/PlayField/LetterTile.h"
#include "game/PlayField/PlayFieldBuilder.h"
#include "game/PlayField/WordGrid.h"
#include "game/Scene/Look.h"
#include "tests/engine/platform/TempDir.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/FreshRun.h"

namespace Tollgrove::WordGame::Testing {

using Engine::Vector2;

struct PlayFieldOptions {
    Vector2 reference{1080.0f, 1920.0f};  ///< the canvas scaler's reference (the screen is 1080 x 1920)
    Vector2 boardSize{1000.0f, 1000.0f};
    Vector2 gridSize{1000.0f, 400.0f};
    PlayFieldBuilder::Look look = Look::PlayField();
};

/// What the tests that play on a letter board share: a data folder of their own (the game manager behind
/// the tile pool keeps its save there), the recording backend's scene with a 16 ms manual clock, and
/// pointer drags through the cells of the board the fixture built.
class LetterBoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousDataPath = Engine::Application::PersistentDataPath();
        Engine::Application::SetPersistentDataPath(dataDir.Path());
    }
    void TearDown() override {
        ui.reset();
        Engine::Application::SetPersistentDataPath(previousDataPath);
    }

    /// The board the fixture built.
    virtual LetterBoard* Board() const = 0;
    LetterTile* TileAt(int cell) const { return Board()->LetterTiles()[static_cast<std::size_t>(cell)].Get(); }
    Vector2 CentreOf(int cell) const { return TileAt(cell)->transform()->Position().XY(); }

    /// A pointer drag through the centres of the cells, with several moves between each two.
    void Drag(const std::vector<int>& cells) {
        std::vector<Engine::InputEvent> input;
        Vector2 from = CentreOf(cells.front());
        input.push_back(Engine::Testing::Down(from.x, from.y));
        input.push_back(Engine::Testing::Move(from.x + 12.0f, from.y));  // past the drag threshold
        input.push_back(Engine::Testing::Move(from.x, from.y));
        for (std::size_t i = 1; i < cells.size(); ++i) {
            Vector2 to = CentreOf(cells[i]);
            for (int step = 1; step <= 6; ++step) {
                Vector2 p = Vector2::Lerp(from, to, static_cast<float>(step) / 6.0f);
                input.push_back(Engine::Testing::Move(p.x, p.y));
            }
            from = to;
        }
        input.push_back(Engine::Testing::Up(from.x, from.y));
        ui->Frame(input);
    }

    /// Runs frames for that many milliseconds of the manual clock.
    void RunFor(double ms) {
        for (double t = 0.0; t < ms; t += 16.0) ui->Frame();
    }

    Engine::Testing::FreshRun fresh;
    Engine::testing::TempDir dataDir;
    std::filesystem::path previousDataPath;
    std::unique_ptr<Engine::Testing::UiTestScene> ui;
    Engine::Canvas* canvas = nullptr;
};

/// A canvas with a game manager (for the letter tile pool), a letter board and a word grid built with the
/// game's look.
class PlayFieldFixture : public LetterBoardTest {
protected:
    using Options = PlayFieldOptions;

    void Build(const Options& options = {}) {
        ui = std::make_unique<Engine::Testing::UiTestScene>();
        canvas = ui->MakeCanvas(options.reference);
        Engine::GameObject* root = canvas->gameObject();
        root->SetActive(false);
        Engine::GameObject* templates = Engine::GameObject::CreateUI("Templates", root->transform());
        templates->SetActive(false);
        Engine::GameObject* tileTemplate =
            PlayFieldBuilder::MakeLetterTileTemplate(templates->transform(), options.look);
        manager = Engine::GameObject::Create("GameManager", root->transform())->AddComponent<GameManager>();
        manager->letterTileTemplate = tileTemplate;

        Engine::RectTransform* boardArea = Engine::GameObject::CreateUI("Board", root->transform())->GetRectTransform();
        boardArea->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
        boardArea->SetPivot({0.5f, 0.0f});
        boardArea->SetAnchoredPosition({0.0f, 60.0f});
        boardArea->SetSizeDelta(options.boardSize);
        board = PlayFieldBuilder::MakeLetterBoard(boardArea, canvas, templates->transform(), options.look);

        Engine::RectTransform* gridArea =
            Engine::GameObject::CreateUI("WordGrid", root->transform())->GetRectTransform();
        gridArea->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        gridArea->SetPivot({0.5f, 1.0f});
        gridArea->SetAnchoredPosition({0.0f, -200.0f});
        gridArea->SetSizeDelta(options.gridSize);
        animation = PlayFieldBuilder::MakeStretched("Animation", root->transform());
        grid = PlayFieldBuilder::MakeWordGrid(gridArea, animation, templates->transform(), options.look);
        board->gameManager = manager;
        grid->gameManager = manager;

        root->SetActive(true);
        ui->Frame();
        board->Initialize();
        grid->Initialize();
    }

    /// A board state of side n from its letters row by row ('.' = no letter), every letter in play.
    static BoardState MakeState(int n, const std::u16string& letters, std::vector<std::u16string> words) {
        BoardState state;
        state.wordBoardId = "Test_0";
        state.wordBoardSize = n;
        state.foundWords.assign(words.size(), false);
        state.words = std::move(words);
        for (char16_t c : letters) {
            state.tileLetters.push_back(c == u'.' ? u'\0' : c);
            state.tileStates.push_back(c == u'.' ? BoardState::TileState::NotUsed
                                                 : BoardState::TileState::UsedButNotFound);
        }
        return state;
    }

    /// Sets up both components as the game does and lays the scene out.
    void SetupBoard(const BoardState& state) {
        board->Setup(state);
        grid->Setup(state);
        ui->Frame();
    }

    LetterBoard* Board() const override { return board; }

    GameManager* manager = nullptr;
    LetterBoard* board = nullptr;
    WordGrid* grid = nullptr;
    Engine::RectTransform* animation = nullptr;
};

}  // namespace Tollgrove::WordGame::Testing
