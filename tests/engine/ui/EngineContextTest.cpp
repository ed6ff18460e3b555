#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/EngineContext.h"
#include "engine/core/FrameRequest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Subscription.h"
#include "engine/core/Transform.h"
#include "engine/ui/AccessibleLabel.h"
#include "engine/ui/Announcer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/NullBackend.h"
#include "engine/ui/Screen.h"
#include "tests/support/FreshRun.h"

namespace Engine {
namespace {

// What one run left behind (a manual clock, counts, a screen size, a listener of its change, words not
// yet announced, reduced motion) is gone
// after a reset, and the listener's subscription, kept past the reset, is let go without harm.
TEST(EngineContext, AResetStartsTheRunAfresh) {
    Testing::FreshRun fresh;
    NullBackend backend({800.0f, 600.0f});
    int heard = 0;
    Subscription listening;
    {
        Scene scene;
        Clock::Get().SetManual(16.0, {2026, 12, 24, 9});
        Clock::Get().BeginFrame();
        FrameRequest::Redraw();
        FrameRequest::Animate();
        RectTransform::BumpChangeCount();
        AccessibleLabel::On(*GameObject::Create("Labelled")).SetName("HINT");
        Announcer::Say("Found CAT");
        EngineContext::Get().reducedMotion = true;
        listening = Screen::SizeChanged().Subscribe([&heard](Vector2) { ++heard; });
        ASSERT_TRUE(Screen::Follow(scene, backend));
        ASSERT_EQ(heard, 1);
    }
    Clock& clock = Clock::Get();

    EngineContext::Reset();
    EXPECT_EQ(&Clock::Get(), &clock) << "references to the context's parts stay valid";
    EXPECT_FALSE(Clock::Get().IsManual());
    EXPECT_EQ(Clock::Get().FrameCount(), 0);
    EXPECT_EQ(Clock::Get().GameTime(), 0.0);
    EXPECT_EQ(FrameRequest::Redraws(), 0u);
    EXPECT_EQ(FrameRequest::Animations(), 0u);
    EXPECT_EQ(RectTransform::ChangeCount(), 0u);
    EXPECT_EQ(Screen::Size(), (Vector2{0.0f, 0.0f}));
    EXPECT_FALSE(Screen::SizeChanged().HasListeners());
    EXPECT_EQ(AccessibleLabel::Changes(), 0u);
    EXPECT_TRUE(Announcer::Take().empty());
    EXPECT_FALSE(EngineContext::Get().reducedMotion);

    Scene scene;
    EXPECT_TRUE(Screen::Follow(scene, backend)) << "the new run has not seen the size yet";
    EXPECT_EQ(heard, 1) << "the last run's listener is not called";
    listening.Reset();
}

// The pointer and the keyboard focus are parts of the run: a press in progress and the focus are gone after
// a reset, in the same objects.
TEST(EngineContext, AResetForgetsThePressAndTheFocus) {
    Testing::FreshRun fresh;
    Scene scene;
    GameObject* button = GameObject::Create("Button");
    EventSystem& events = EventSystem::Get();
    KeyboardFocus& focus = KeyboardFocus::Get();
    events.Process(scene, {InputEvent{InputType::PointerDown, {10.0f, 10.0f}, 0.0f}});
    focus.SetFocus(button);
    ASSERT_TRUE(events.IsPointerDown());
    ASSERT_TRUE(focus.RingShown());

    EngineContext::Reset();
    EXPECT_EQ(&EventSystem::Get(), &events);
    EXPECT_EQ(&KeyboardFocus::Get(), &focus);
    EXPECT_FALSE(events.IsPointerDown());
    EXPECT_EQ(focus.Focused(), nullptr);
    EXPECT_FALSE(focus.RingShown());
}

}  // namespace
}  // namespace Engine
