#include "game/Scene/GameScene.h"

#include "engine/platform/AudioSource.h"
#include "engine/platform/Camera.h"
#include "game/Ads/AdService.h"
#include "game/Scene/AdPanelBuilder.h"
#include "game/UI/AudioController.h"
#include "engine/ui/CanvasScaler.h"
#include "game/Scene/CanvasFit.h"
#include "game/Scene/CreateScreenBuilder.h"
#include "game/UI/BoardShare.h"
#include "game/Scene/GameScreenBuilder.h"
#include "game/Scene/ListScreenBuilder.h"
#include "game/Scene/Look.h"
#include "game/Scene/MainScreenBuilder.h"
#include "game/Scene/OnboardingBuilder.h"
#include "game/Scene/OverlayBuilder.h"
#include "game/Scene/SettingsScreenBuilder.h"
#include "game/Scene/Widgets.h"
#include "game/UI/DailyPuzzleButton.h"

namespace Tollgrove::WordGame {

namespace {
using W = Widgets;
using Quernfield_Asset::Script::Advertising::AdService;
using ::WordGame::Scripts::UI::AudioController;
}

GameScene GameScene::Build(const SceneSettings& settings) {
    GameScene scene;
    // Everything is configured first and woken up at once at the end, the manager last of all.
    Engine::GameObject* root = Engine::GameObject::CreateUI("Canvas");
    root->SetActive(false);
    scene.canvas = root->AddComponent<Engine::Canvas>();
    CanvasFit::Install(*root->AddComponent<Engine::CanvasScaler>());
    Engine::Image* background = W::AddImage(W::Ui("Background", root), {1.0f, 1.0f, 1.0f, 1.0f}, W::Gradient());
    W::Stretch(background->gameObject());
    background->SetRaycastTarget(false);
    Engine::GameObject* templates = W::Ui("Templates", root);
    templates->SetActive(false);

    Engine::GameObject* controllerObject = Engine::GameObject::Create("UIScreenController");
    controllerObject->SetActive(false);
    scene.controller = controllerObject->AddComponent<UIScreenController>();
    scene.controller->animationSpeed = settings.slideDuration;
    Engine::GameObject::Create("Main Camera")->AddComponent<Engine::Camera>();
    Engine::GameObject* audio = Engine::GameObject::Create("AudioController");
    audio->AddComponent<Engine::AudioSource>();
    scene.audio = audio->AddComponent<AudioController>();
    scene.audio->LoadClips();
    AdService::GameIdGooglePlayStore = settings.adGameId;
    Engine::GameObject::Create("AdService")->AddComponent<AdService>();

    scene.BuildScreens(root, templates->transform(), settings);
    scene.BuildManager(root);
    root->SetActive(true);
    controllerObject->SetActive(true);
    return scene;
}

void GameScene::BuildScreens(Engine::GameObject* root, Engine::Transform* templates, const SceneSettings& settings) {
    std::vector<UIScreen*> screens;
    screens.push_back(SettingsScreenBuilder::BuildPrivacy(root, settings.privacyPolicyUrl));
    Engine::Button* freeHint = nullptr;
    mainScreen = MainScreenBuilder::Build(root, controller, freeHint);
    screens.push_back(mainScreen);
    screens.push_back(ListScreenBuilder::BuildCategories(root, templates));
    screens.push_back(ListScreenBuilder::BuildLevels(root, templates));
    GameScreenBuilder::Result game = GameScreenBuilder::Build(root, canvas, templates);
    gameScreen = game.screen;
    gameLayout = game.layout;
    screens.push_back(gameScreen);
    screens.push_back(SettingsScreenBuilder::BuildSettings(root, settings));
    // The generator service lives beside the screens, so a parked screen never stops its collection.
    auto* creator = Engine::GameObject::Create("WordBoardCreator")->AddComponent<WordBoardCreator>();
    screens.push_back(CreateScreenBuilder::Build(root, templates, creator));
    BoardShare::PlayAddress() = settings.playAddress;
    screens.push_back(OnboardingBuilder::Build(root));
    // The overlay is drawn over the game screen, so it comes after it in the canvas.
    screens.push_back(OverlayBuilder::Build(root));
    // The advertisement covers every screen: the back key closes it (as skipped) rather than moving
    // the screens hidden under it.
    Engine::Ref<Quernfield_Asset::Script::Advertising::DemoAdProvider> ads(AdPanelBuilder::Build(root));
    controller->backKeyTaken = [ads] {
        if (ads.Get() == nullptr || !ads->IsShowing()) return false;
        ads->Close();
        return true;
    };
    // Above everything: nothing may be tapped while a level waits for its boards.
    OverlayBuilder::BuildPackWait(root);
    for (UIScreen* screen : screens) controller->uiScreens.emplace_back(screen);
}

void GameScene::BuildManager(Engine::GameObject* root) {
    Engine::GameObject* object = Engine::GameObject::Create("GameManager", root->transform());
    object->SetActive(false);
    manager = object->AddComponent<GameManager>();
    manager->letterTileTemplate = gameLayout->LetterTileTemplate();
    manager->letterBoard = gameLayout->Board();
    manager->wordGrid = gameLayout->Grid();
    manager->screens = controller;
    manager->sounds = audio;
    HandManagerToViews();
    manager->LoadCatalogue();
    object->SetActive(true);
}

// The play field, the screens and the sounds reach the manager only through what they are handed here.
void GameScene::HandManagerToViews() {
    for (const auto& screen : controller->uiScreens) {
        if (UIScreen* uiScreen = screen.Get()) uiScreen->gameManager = manager;
    }
    if (auto* daily = mainScreen->gameObject()->GetComponentInChildren<DailyPuzzleButton>(true))
        daily->gameManager = manager;
    if (LetterBoard* board = gameLayout->Board()) board->gameManager = manager;
    if (WordGrid* grid = gameLayout->Grid()) grid->gameManager = manager;
    audio->gameManager = manager;
}

}  // namespace Tollgrove::WordGame
