#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/Flow/LevelFlow.h"
#include "game/Core/SingletonComponent.h"
#include "game/UI/Tween.h"
#include "game/UI/UIScreen.h"

namespace Tollgrove::WordGame {

/// How a screen change goes; the defaults are a forward slide that makes the screen current.
struct ShowOptions {
    /// Slide in from the left (going back) rather than from the right.
    bool fromLeft = false;
    /// Slide, rather than place at once (a placed screen never calls `onTweenFinished`).
    bool animate = true;
    /// Show above the current screen without hiding it or changing which one is current.
    bool overlay = false;
    TweenStyle style = TweenStyle::EaseOut;
    /// Runs when an animated slide-in ends.
    std::function<void()> onTweenFinished = {};
    /// Goes to the screen's `OnShowing`.
    ScreenData data = {};
};

/// The stack of full-screen panels: which one is current, the slides between them (tweens of the
/// rectangles' anchored x, and of the screens' world objects), overlays shown above the current screen,
/// and the back key, which goes to the current screen (or to an overlay in view that holds it). At start-up it initialises every screen, parks
/// them all off-screen and shows the privacy policy until it has been accepted, the main screen after.
/// A parked screen's object is switched off (it is neither drawn nor updated) and switched on again
/// when it is shown, before its `OnShowing`.
/// Reached as `UIScreenController::Instance()`.
class UIScreenController : public SingletonComponent<UIScreenController>, public LevelFlow::ScreensView {
public:
    TG_COMPONENT_NOCOPY(UIScreenController)

    static constexpr std::string_view MainScreenId = "main";
    static constexpr std::string_view CategoriesScreenId = "categories";
    static constexpr std::string_view CategoryLevelsScreenId = "category_levels";
    static constexpr std::string_view GameScreenId = "game";
    static constexpr std::string_view CompleteScreenId = "complete";
    static constexpr std::string_view SettingsScreenId = "settings";
    static constexpr std::string_view OnboardingScreenId = "onboarding";
    static constexpr std::string_view PrivacyPolicyScreenId = "privacypolicy";
    static constexpr std::string_view CreateScreenId = "create";

    using Action = std::function<void()>;


    // Designer settings.
    /// Duration of every slide, in milliseconds.
    float animationSpeed = 350.0f;
    /// Every screen, in the order they are initialised and searched. Borrowed from the scene.
    std::vector<Engine::Ref<UIScreen>> uiScreens;
    /// Asked first when the back key is released: true when something above the screens (the demo
    /// advertisement's panel) took it, and the current screen must not hear of it.
    std::function<bool()> backKeyTaken;

    /// Makes the screen with that id appear as `options` say. Dropped while a show slide is running.
    void Show(std::string_view id, ShowOptions options = {});
    /// The same with the options one by one.
    void Show(std::string_view id, bool fromLeft, bool animate, bool overlay, TweenStyle style,
              Action onTweenFinished = {}, ScreenData data = {});
    /// Slides an overlay out (always animated), then lets the current screen refresh itself.
    void HideOverlay(std::string_view id, bool fromLeft, TweenStyle style, Action onTweenFinished = {});
    /// Slides one screen in without touching the current screen (the how-to-play pages use it).
    void ShowUIScreen(UIScreen* uiScreen, bool animate, bool fromLeft, TweenStyle style, Action onTweenFinished = {},
                      ScreenData data = {});
    void HideUIScreen(UIScreen* uiScreen, bool animate, bool fromBack, TweenStyle style, Action onTweenFinished = {});
    /// Moves a screen's rectangle and its world objects along x, at once or by tweens.
    void TransitionUIScreen(UIScreen* uiScreen, float fromX, float toX, float worldFromX, float worldToX,
                            bool animate, TweenStyle style, Action onTweenFinished = {});
    /// The first screen with that id, or nullptr (logged).
    UIScreen* GetScreenInfo(std::string_view id) const;
    /// Ends the application (bound to the exit panel's Quit).
    void QuitApplication();

    UIScreen* CurrentUIScreen() const { return currentUIScreen.Get(); }
    bool IsAnimating() const { return isAnimating; }

    // The level flow's way to the screens: the "complete" overlay slid in over the game screen (and away
    // again), the menu placed under it at the end of a category or of the daily puzzle.
    bool IsSliding() const override { return isAnimating; }
    void ShowCompleteOverlay(bool hintAwarded, std::function<void()> shown) override;
    void PlaceMenuUnderOverlay(LevelFlow::Menu menu) override;
    void HideCompleteOverlay() override;

protected:
    /// The start-up runs at the first frame rather than at creation: the slides need the screens'
    /// laid-out widths.
    void Start() override;
    void Update() override;

private:
    bool PrivacyPolicyAccepted() const;
    /// Keeps parked and sliding screens a whole width away when the canvas changes size.
    void FollowResize();
    static void ScaleSlide(Engine::GameObject* object, float ratio, bool rectangle);
    /// Switches a hidden screen's object off, unless it was shown again meanwhile.
    static void Park(UIScreen* uiScreen);
    /// Ends a slide that is still running on the object, without its callback.
    static void StopSlide(Engine::GameObject* object);

    Engine::Ref<UIScreen> currentUIScreen;
    /// The overlay in view (the completion card); it hears the back key while it holds it.
    Engine::Ref<UIScreen> overlayScreen;
    bool isAnimating = false;
    float screenWidth = 0.0f;
    float worldWidth = 0.0f;
};

}  // namespace Tollgrove::WordGame
