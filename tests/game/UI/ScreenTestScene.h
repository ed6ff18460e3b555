#pragma once

#include <type_traits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Camera.h"
#include "engine/platform/Settings.h"
#include "tests/engine/platform/TempDir.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/FreshRun.h"
#include "game/UI/UIScreen.h"
#include "game/UI/UIScreenController.h"

namespace Tollgrove::WordGame {

/// A screen that writes every call it gets into a shared journal ("main:OnShowing", ...).
class JournalScreen : public UIScreen {
public:
    TG_COMPONENT(JournalScreen)
    std::vector<std::string>* journal = nullptr;
    ScreenData lastData;

    void Initialize() override { Note("Initialize"); }
    void OnShowing(const ScreenData& data) override {
        lastData = data;
        Note("OnShowing");
    }
    void OnBackClicked() override { Note("OnBackClicked"); }
    void OnScreenResized() override { Note("OnScreenResized"); }

private:
    void Note(const char* call) {
        if (journal != nullptr) journal->push_back(id + ":" + call);
    }
};

/// A pixel canvas of 1080 x 1920 on the recording backend, a camera 10 units high (so one screen is
/// 5.625 world units wide), its own data folder, and helpers to add screens and a controller.
class ScreenTest : public ::testing::Test {
protected:
    static constexpr float kWidth = 1080.0f;
    static constexpr float kWorldWidth = 10.0f * kWidth / 1920.0f;
    static constexpr float kSlideMs = 160.0f;

    ScreenTest() {
        previousDataPath = Engine::Application::PersistentDataPath();
        Engine::Application::SetPersistentDataPath(dataDir.Path());
        Engine::Settings::Reload();
        canvas = ui.MakePixelCanvas();
        Engine::GameObject::Create("Camera")->AddComponent<Engine::Camera>()->orthographicSize = 5.0f;
    }
    ~ScreenTest() override {
        Engine::Application::SetPersistentDataPath(previousDataPath);
        Engine::Settings::Reload();
    }

    /// A screen stretched over the canvas.
    template <class T = JournalScreen>
    T* AddScreen(const std::string& screenId) {
        Engine::RectTransform* rect = Engine::Testing::MakeRect(screenId, canvas->transform(), {0.0f, 0.0f},
                                                                {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
        T* screen = rect->gameObject()->AddComponent<T>();
        screen->id = screenId;
        if constexpr (std::is_base_of_v<JournalScreen, T>) screen->journal = &journal;
        return screen;
    }

    /// The controller over `screens`, started by the first frame (after a first layout, as the frame
    /// loop does).
    UIScreenController* StartController(const std::vector<UIScreen*>& screens) {
        Engine::GameObject* object = Engine::GameObject::Create("UIScreenController");
        object->SetActive(false);
        controller = object->AddComponent<UIScreenController>();
        controller->animationSpeed = kSlideMs;
        for (UIScreen* screen : screens) controller->uiScreens.emplace_back(screen);
        object->SetActive(true);
        Engine::UiSystem::Layout(ui.scene);
        ui.Frame();
        return controller;
    }

    void Frames(int count, const std::vector<Engine::InputEvent>& input = {}) {
        for (int i = 0; i < count; ++i) ui.Frame(i == 0 ? input : std::vector<Engine::InputEvent>{});
    }
    /// Enough frames for any slide to end.
    void FinishSlides() { Frames(static_cast<int>(kSlideMs / 16.0f) + 2); }
    void PressBack() { Frames(1, {Engine::InputEvent{Engine::InputType::BackKey, {}, 0.0f}}); }

    static float X(const UIScreen* screen) { return screen->RectT()->AnchoredPosition().x; }

    Engine::Testing::FreshRun fresh;
    Engine::testing::TempDir dataDir;
    std::filesystem::path previousDataPath;
    Engine::Testing::UiTestScene ui;
    Engine::Canvas* canvas = nullptr;
    UIScreenController* controller = nullptr;
    std::vector<std::string> journal;
};

}  // namespace Tollgrove::WordGame
