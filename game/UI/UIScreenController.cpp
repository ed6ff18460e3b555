#include "game/UI/UIScreenController.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/ui/Announcer.h"
#include "engine/ui/UiSystem.h"
#include "game/Game/Utilities.h"
#include "game/UI/UIScreenCreate.h"
#include "game/UI/UIScreenPrivacyPolicy.h"

namespace Tollgrove::WordGame {

namespace {
float WidthOf(const UIScreen* screen) {
    const Engine::RectTransform* rect = screen != nullptr ? screen->RectT() : nullptr;
    return rect != nullptr ? rect->Size().x : 0.0f;
}
}  // namespace

void UIScreenController::Start() {
    for (const auto& screen : uiScreens) {
        if (screen.Get() == nullptr) continue;
        screen->Initialize();
        screen->gameObject()->SetActive(true);
        HideUIScreen(screen.Get(), false, false, TweenStyle::EaseOut);
    }
    screenWidth = uiScreens.empty() ? 0.0f : WidthOf(uiScreens.front().Get());
    worldWidth = Utilities::WorldWidth();
    const std::string_view first = PrivacyPolicyAccepted() ? MainScreenId : PrivacyPolicyScreenId;
    Show(first, {.animate = false});
}

bool UIScreenController::PrivacyPolicyAccepted() const {
    UIScreenPrivacyPolicy* privacy = nullptr;
    for (const auto& screen : uiScreens) {
        if (screen.Get() != nullptr && screen->id == PrivacyPolicyScreenId) {
            privacy = dynamic_cast<UIScreenPrivacyPolicy*>(screen.Get());
            break;
        }
    }
    // Without a privacy screen there is nothing the player could accept; the main screen must not be
    // held back by a scene that has none.
    return privacy == nullptr || privacy->Accepted();
}

void UIScreenController::Update() {
    if (Engine::UiSystem::BackKeyReleased() && !(backKeyTaken && backKeyTaken())) {
        // A card that waits for DONE hears the back key, not the screen under it (the daily's card would
        // otherwise stay while the main screen's exit panel opened behind it).
        UIScreen* overlay = overlayScreen.Get();
        UIScreen* target = overlay != nullptr && overlay->HoldsBackKey() ? overlay : currentUIScreen.Get();
        if (target != nullptr) target->OnBackClicked();
    }
    FollowResize();
    // A board code given at start (`--board`, a link) or by a link while the game runs.
    UIScreenCreate::OpenPending();
}

void UIScreenController::Show(std::string_view id, bool fromLeft, bool animate, bool overlay, TweenStyle style,
                              Action onTweenFinished, ScreenData data) {
    Show(id, {.fromLeft = fromLeft,
              .animate = animate,
              .overlay = overlay,
              .style = style,
              .onTweenFinished = std::move(onTweenFinished),
              .data = std::move(data)});
}

void UIScreenController::Show(std::string_view id, ShowOptions options) {
    if (isAnimating) return;
    UIScreen* screen = GetScreenInfo(id);
    if (screen == nullptr) return;
    const ShowOptions& o = options;
    ShowUIScreen(screen, o.animate, o.fromLeft, o.style, std::move(options.onTweenFinished), std::move(options.data));
    // The current screen shown again is refreshed and slid in, and must not be slid out behind that.
    if (!o.overlay && screen != currentUIScreen.Get()) {
        HideUIScreen(currentUIScreen.Get(), o.animate, o.fromLeft, o.style);
    }
    if (!o.overlay) currentUIScreen = screen;
    if (o.overlay) overlayScreen = screen;
}

void UIScreenController::HideOverlay(std::string_view id, bool fromLeft, TweenStyle style, Action onTweenFinished) {
    UIScreen* overlay = GetScreenInfo(id);
    if (overlay == overlayScreen.Get()) overlayScreen = {};
    HideUIScreen(overlay, true, fromLeft, style, std::move(onTweenFinished));
    if (currentUIScreen.Get() != nullptr) currentUIScreen->OnShowing(ScreenData{});
}

void UIScreenController::ShowCompleteOverlay(bool hintAwarded, std::function<void()> shown) {
    Show(CompleteScreenId,
         {.overlay = true, .onTweenFinished = std::move(shown), .data = CompleteOverlayData{hintAwarded}});
}

void UIScreenController::PlaceMenuUnderOverlay(LevelFlow::Menu menu) {
    const std::string_view id = menu == LevelFlow::Menu::Main     ? MainScreenId
                                : menu == LevelFlow::Menu::Create ? CreateScreenId
                                                                  : CategoriesScreenId;
    Show(id, {.fromLeft = true, .animate = false});
}

void UIScreenController::HideCompleteOverlay() { HideOverlay(CompleteScreenId, true, TweenStyle::EaseIn); }

void UIScreenController::ShowUIScreen(UIScreen* uiScreen, bool animate, bool fromLeft, TweenStyle style,
                                      Action onTweenFinished, ScreenData data) {
    if (uiScreen == nullptr) return;
    uiScreen->gameObject()->SetActive(true);
    uiScreen->OnShowing(data);
    // What a sighted player reads first on a new screen.
    if (const std::string title = uiScreen->Title(); !title.empty()) Engine::Announcer::Say(title);
    const float dir = fromLeft ? -1.0f : 1.0f;
    const float w = WidthOf(uiScreen);
    const float worldW = Utilities::WorldWidth();
    isAnimating = animate;
    TransitionUIScreen(uiScreen, 2.0f * dir * w, 0.0f, 2.0f * dir * worldW, 0.0f, animate, style,
                       [this, done = std::move(onTweenFinished)] {
                           isAnimating = false;
                           if (done) done();
                       });
}

void UIScreenController::HideUIScreen(UIScreen* uiScreen, bool animate, bool fromBack, TweenStyle style,
                                      Action onTweenFinished) {
    if (uiScreen == nullptr) return;
    const float dir = fromBack ? 1.0f : -1.0f;
    const float w = WidthOf(uiScreen);
    const float worldW = Utilities::WorldWidth();
    // A screen out of view is switched off once it is parked, so that frames neither draw nor update
    // what nobody sees; showing it switches it on again.
    Engine::Ref<UIScreen> screen(uiScreen);
    TransitionUIScreen(uiScreen, 0.0f, dir * w, 0.0f, dir * worldW, animate, style,
                       [screen, done = std::move(onTweenFinished)] {
                           Park(screen.Get());
                           if (done) done();
                       });
    if (!animate) Park(uiScreen);
}

void UIScreenController::Park(UIScreen* uiScreen) {
    // A screen shown again in the meantime stands at 0: it stays on.
    const Engine::RectTransform* rect = uiScreen != nullptr ? uiScreen->RectT() : nullptr;
    if (rect != nullptr && rect->AnchoredPosition().x != 0.0f) uiScreen->gameObject()->SetActive(false);
}

void UIScreenController::TransitionUIScreen(UIScreen* uiScreen, float fromX, float toX, float worldFromX,
                                            float worldToX, bool animate, TweenStyle style, Action onTweenFinished) {
    Engine::RectTransform* rect = uiScreen->RectT();
    if (rect != nullptr) {
        rect->SetAnchoredPosition({fromX, rect->AnchoredPosition().y});
        if (animate) {
            Tween* tween = Tween::PositionX(rect, style, fromX, toX, animationSpeed, false, LoopType::None);
            tween->SetUseRectangle(true);
            if (onTweenFinished) {
                tween->SetFinishCallback(
                    [done = std::move(onTweenFinished)](Engine::GameObject*) { done(); });
            }
        } else {
            // A slide still running would carry the screen off again after it was placed.
            StopSlide(uiScreen->gameObject());
            rect->SetAnchoredPosition({toX, rect->AnchoredPosition().y});
        }
    }
    for (const auto& object : uiScreen->worldObjects) {
        if (object.Get() == nullptr) continue;
        Engine::Transform* t = object->transform();
        const Engine::Vector3 p = t->Position();
        t->SetPosition({worldFromX, p.y, p.z});
        if (animate) {
            Tween::PositionX(t, style, worldFromX, worldToX, animationSpeed, false, LoopType::None);
        } else {
            StopSlide(object.Get());
            t->SetPosition({worldToX, p.y, p.z});
        }
    }
}

void UIScreenController::StopSlide(Engine::GameObject* object) {
    if (Tween* tween = Tween::GetTween(object, TweenType::PositionX)) {
        tween->SetEnabled(false);
        tween->DestroyTween();
    }
}

UIScreen* UIScreenController::GetScreenInfo(std::string_view id) const {
    for (const auto& screen : uiScreens) {
        if (screen.Get() != nullptr && screen->id == id) return screen.Get();
    }
    Engine::Log::Error(Engine::Concat("[UIScreenController] No UIScreen exists with the id ", id));
    return nullptr;
}

void UIScreenController::QuitApplication() { Engine::Application::Quit(); }

void UIScreenController::FollowResize() {
    if (uiScreens.empty() || screenWidth <= 0.0f) return;
    const float newWidth = WidthOf(uiScreens.front().Get());
    // The canvas takes its new size at the layout after the window changed; the camera knows at once.
    // Following the canvas alone moves everything in one step.
    if (newWidth <= 0.0f || newWidth == screenWidth) return;
    const float newWorldWidth = Utilities::WorldWidth();
    const float ratio = newWidth / screenWidth;
    const float worldRatio = worldWidth > 0.0f ? newWorldWidth / worldWidth : 1.0f;
    screenWidth = newWidth;
    worldWidth = newWorldWidth;
    for (const auto& screen : uiScreens) {
        if (screen.Get() == nullptr) continue;
        ScaleSlide(screen->gameObject(), ratio, true);
        for (const auto& object : screen->worldObjects) {
            if (object.Get() != nullptr) ScaleSlide(object.Get(), worldRatio, false);
        }
        screen->OnScreenResized();
    }
}

// A parked screen sits a whole (old) width away: scaling every offset and every running slide by the
// change keeps it just out of view, and keeps slides ending where they should.
void UIScreenController::ScaleSlide(Engine::GameObject* object, float ratio, bool rectangle) {
    if (rectangle) {
        Engine::RectTransform* rect = object->GetRectTransform();
        if (rect == nullptr) return;
        const Engine::Vector2 p = rect->AnchoredPosition();
        rect->SetAnchoredPosition({p.x * ratio, p.y});
    } else {
        Engine::Transform* t = object->transform();
        const Engine::Vector3 p = t->Position();
        t->SetPosition({p.x * ratio, p.y, p.z});
    }
    if (Tween* tween = Tween::GetTween(object, TweenType::PositionX)) {
        tween->fromValue *= ratio;
        tween->toValue *= ratio;
    }
}

}  // namespace Tollgrove::WordGame
