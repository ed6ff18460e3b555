/*
 * Exercises tweens that take a value of an object from a start to an end over time: easing, delay,
 * looping, re-targeting, removal and copying. A factory call attaches a Tween component, or
 * re-targets the one of the same kind already there. The first tick after that starts its clock,
 * and later ticks work out the value from the time since that start, hence the Frame() with no
 * time before the measured ones. When a pass ends, a tween without a loop is destroyed and then
 * the finish callback runs.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "tests/game/UI/TweenTestFixture.h"

namespace Tollgrove::WordGame {
namespace {

using Engine::GameObject;
using Engine::Vector3;

float X(const GameObject* o) { return o->transform()->LocalPosition().x; }

TEST_F(TweenFixture, EachEasingAtSeveralFractions) {
    struct Case {
        TweenStyle style;
        double fraction;
        float expected;  // 100 x eased fraction
    };
    // Both eases are cubic: EaseIn is f^3 and EaseOut is 1 - (1 - f)^3. At f = 0.25 that gives
    // 0.015625 and 1 - 0.421875 = 0.578125, times 100 in the table.
    const Case cases[] = {
        {TweenStyle::Linear, 0.0, 0.0f},       {TweenStyle::Linear, 0.25, 25.0f},
        {TweenStyle::Linear, 0.5, 50.0f},      {TweenStyle::Linear, 0.75, 75.0f},
        {TweenStyle::EaseIn, 0.25, 1.5625f},   {TweenStyle::EaseIn, 0.5, 12.5f},
        {TweenStyle::EaseIn, 0.75, 42.1875f},  {TweenStyle::EaseOut, 0.25, 57.8125f},
        {TweenStyle::EaseOut, 0.5, 87.5f},     {TweenStyle::EaseOut, 0.75, 98.4375f},
        {TweenStyle::EaseIn, 1.0, 100.0f},     {TweenStyle::EaseOut, 1.0, 100.0f},
    };
    for (const Case& c : cases) {
        GameObject* o = GameObject::Create("Eased");
        // An x of -7 lies outside the range 0 to 100, so the 0.0 case passes just when the tween
        // writes its start value; y and z must keep these numbers.
        o->transform()->SetLocalPosition({-7.0f, 3.0f, 2.0f});
        Tween::PositionX(o->transform(), c.style, 0.0f, 100.0f, 1000.0f, true, LoopType::None);
        Frame();  // the clock starts here
        Frame(c.fraction * 1000.0);
        EXPECT_NEAR(X(o), c.expected, 1e-3f) << "style " << static_cast<int>(c.style) << " at " << c.fraction;
        EXPECT_EQ(o->transform()->LocalPosition().y, 3.0f);
        EXPECT_EQ(o->transform()->LocalPosition().z, 2.0f);
    }
}

TEST_F(TweenFixture, ClockStartsAtTheFirstFrameNotAtCreation) {
    Tween* tween = Tween::PositionX(object->transform(), TweenStyle::Linear, 0.0f, 100.0f, 100.0f, true,
                                    LoopType::None);
    // Time passes without a tick, so the tween has not started yet: its start is 500 and its end
    // 600, not 0 and 100.
    Engine::Clock::Get().Advance(500.0);
    const double started = Now();
    Frame();
    EXPECT_EQ(tween->startTime, started);
    EXPECT_EQ(tween->endTime, started + 100.0);
    EXPECT_EQ(X(object), 0.0f);
    Frame(50.0);
    EXPECT_NEAR(X(object), 50.0f, 1e-4f);
}

TEST_F(TweenFixture, ADelayHoldsTheStartValueThenRunsTheWholePassAndOnlyTheFirstPassWaits) {
    object->transform()->SetLocalPosition({-7.0f, 0.0f, 0.0f});
    int calls = 0;
    // A delay of 50 and a pass of 100 ms put the end of the first pass at 150. At 75 ms the pass
    // is 25 ms old, hence 10 + 100 x 0.25 = 35.
    Tween* tween = Tween::Create(object, {.type = TweenType::PositionX, .from = 10.0f, .to = 110.0f,
                                          .duration = 100.0f, .delay = 50.0f, .local = true,
                                          .loop = LoopType::Reset});
    tween->SetFinishCallback([&](GameObject*) { ++calls; });
    Frame();
    EXPECT_EQ(X(object), 10.0f) << "the start value from the first frame on";
    Frame(40.0);
    EXPECT_EQ(X(object), 10.0f) << "still waiting";
    Frame(35.0);  // 25 ms into the pass
    EXPECT_NEAR(X(object), 35.0f, 1e-3f);
    Frame(75.0);
    EXPECT_EQ(calls, 1) << "the pass ends 150 ms after the start";
    Frame(30.0);
    EXPECT_NEAR(X(object), 40.0f, 1e-3f) << "the next pass runs at once";

    // The switch is static and not tied to one tween, so it goes back right after the single tick
    // it is needed for. That tick of 1 ms must skip both the 500 ms delay and the 100 ms pass.
    Tween::SetReducedMotion(true);
    GameObject* still = GameObject::Create("Still");
    Tween::Create(still, {.type = TweenType::PositionX, .to = 80.0f, .duration = 100.0f, .delay = 500.0f,
                          .local = true});
    Frame(1.0);
    Tween::SetReducedMotion(false);
    EXPECT_EQ(still->transform()->LocalPosition().x, 80.0f) << "reduced motion waits for nothing";
}
TEST_F(TweenFixture, ZeroDurationEndsInItsFirstFrameAndCallsBack) {
    int calls = 0;
    Tween* tween = Tween::ScaleY(object->transform(), TweenStyle::EaseOut, 1.0f, 3.0f, 0.0f, LoopType::None);
    // By the time the callback runs, the tween is already marked destroyed and hidden from
    // GetTween, while the component itself lives until the end of the tick. That order lets a
    // callback start a new tween of the same kind.
    tween->SetFinishCallback([&](GameObject* tweened) {
        ++calls;
        EXPECT_EQ(tweened, object);
        EXPECT_TRUE(tween->isDestroyed);
        EXPECT_EQ(Tween::GetTween(object, TweenType::ScaleY), nullptr);
    });
    Frame();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(object->transform()->LocalScale().y, 3.0f);
    EXPECT_EQ(object->ComponentCount(), 1u) << "the tween is deleted at the end of the frame";
    Frame(10.0);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenFixture, CallbackAfterSelfDestructionCanStartAFreshTweenOfTheSameKind) {
    Tween* first = Tween::PositionX(object->transform(), TweenStyle::Linear, 0.0f, 10.0f, 100.0f, true,
                                    LoopType::None);
    Tween* second = nullptr;
    // GetTween no longer finds the finished tween here, so PositionX adds a new component rather
    // than re-targeting the one about to be deleted.
    first->SetFinishCallback([&](GameObject* tweened) {
        second = Tween::PositionX(tweened->transform(), TweenStyle::Linear, 10.0f, 30.0f, 100.0f, true,
                                  LoopType::None);
    });
    Frame();
    Frame(100.0);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(X(object), 10.0f);
    EXPECT_EQ(Tween::GetTween(object, TweenType::PositionX), second);
    Frame();  // the new tween starts its clock
    Frame(50.0);
    EXPECT_NEAR(X(object), 20.0f, 1e-4f);
    EXPECT_EQ(second->finishCallback, nullptr) << "a new component has no callback";
}

TEST_F(TweenFixture, RetargetingKeepsTheOldEndTimeAndTheCallback) {
    struct Case {
        float newDuration;
        float atHalfTime;  // x when the original pass is half over (old start + 500)
    };
    // Shorter: the new pass is complete at 500 and holds 200 until the old end time. Longer: 500 / 4000
    // of the way to 200, cut short at the old end time.
    const Case cases[] = {{500.0f, 200.0f}, {4000.0f, 25.0f}};
    for (const Case& c : cases) {
        GameObject* o = GameObject::Create("Retargeted");
        int calls = 0;
        Tween* tween = Tween::PositionX(o->transform(), TweenStyle::Linear, 0.0f, 100.0f, 1000.0f, true,
                                        LoopType::None);
        tween->SetFinishCallback([&](GameObject*) { ++calls; });
        Frame();
        const double oldEnd = tween->endTime;
        Frame(400.0);
        EXPECT_NEAR(X(o), 40.0f, 1e-3f);
        // The running tween is found by its kind and reused. Its elapsed time still counts from
        // the old start, so the 400 ms already run count towards the new duration as well.
        Tween* again = Tween::PositionX(o->transform(), TweenStyle::Linear, 0.0f, 200.0f, c.newDuration, true,
                                        LoopType::None);
        EXPECT_EQ(again, tween);
        EXPECT_EQ(again->endTime, oldEnd);
        EXPECT_EQ(again->duration, c.newDuration);
        Frame(100.0);
        EXPECT_NEAR(X(o), c.atHalfTime, 1e-3f) << c.newDuration;
        Frame(499.0);
        EXPECT_NE(Tween::GetTween(o, TweenType::PositionX), nullptr) << "still running before the old end";
        EXPECT_EQ(calls, 0);
        Frame(1.0);
        // The last step writes the end value itself; by its own duration the longer case would
        // stand at 1000 / 4000 of 200 = 50.
        EXPECT_EQ(X(o), 200.0f);
        EXPECT_EQ(calls, 1) << "the callback set before the re-target is kept";
        EXPECT_EQ(Tween::GetTween(o, TweenType::PositionX), nullptr);
    }
}

TEST_F(TweenFixture, RetargetingToZeroDurationAtTheStartTimeHoldsTheEndValue) {
    Tween::PositionX(object->transform(), TweenStyle::EaseOut, 0.0f, 100.0f, 1000.0f, true, LoopType::None);
    Frame();
    // The end time stays 1000 ms after the start although the new duration is 0, so the tween
    // keeps holding 60 until then instead of ending in the next tick.
    Tween::PositionX(object->transform(), TweenStyle::EaseOut, 0.0f, 60.0f, 0.0f, true, LoopType::None);
    Frame();  // 0 ms elapsed of a 0 ms pass: the end value, never NaN
    EXPECT_EQ(X(object), 60.0f);
    EXPECT_NE(Tween::GetTween(object, TweenType::PositionX), nullptr);
    Frame(1000.0);
    EXPECT_EQ(Tween::GetTween(object, TweenType::PositionX), nullptr);
    EXPECT_EQ(X(object), 60.0f);
}

TEST_F(TweenFixture, ResetLoopJumpsBackAndCallsBackOncePerPass) {
    int calls = 0;
    Tween* tween = Tween::PositionX(object->transform(), TweenStyle::Linear, 0.0f, 100.0f, 100.0f, true,
                                    LoopType::Reset);
    tween->SetFinishCallback([&](GameObject*) { ++calls; });
    Frame();
    for (int pass = 1; pass <= 3; ++pass) {
        Frame(60.0);
        EXPECT_NEAR(X(object), 60.0f, 1e-3f);
        Frame(40.0);
        // The tick that ends a pass already writes the start value again, so 100 does not show at
        // this point. The next end is counted from now, 100 ms ahead.
        EXPECT_EQ(X(object), 0.0f) << "pass " << pass;
        EXPECT_EQ(calls, pass);
        EXPECT_EQ(tween->endTime, Now() + 100.0);
    }
    EXPECT_EQ(Tween::GetTween(object, TweenType::PositionX), tween);
    EXPECT_FALSE(tween->isDestroyed);
}

TEST_F(TweenFixture, ReverseLoopAlternatesAndEachPassStartsWhereTheLastEnded) {
    int calls = 0;
    Tween* tween = Tween::PositionX(object->transform(), TweenStyle::Linear, 0.0f, 100.0f, 100.0f, true,
                                    LoopType::Reverse);
    tween->SetFinishCallback([&](GameObject*) { ++calls; });
    Frame();
    const float ends[] = {100.0f, 0.0f, 100.0f, 0.0f};
    for (int pass = 0; pass < 4; ++pass) {
        Frame(25.0);
        // Even passes run 0 to 100 and odd ones 100 to 0, so a quarter of the way is 25 or 100 -
        // 25 = 75.
        const float quarter = pass % 2 == 0 ? 25.0f : 75.0f;
        EXPECT_NEAR(X(object), quarter, 1e-3f) << "pass " << pass;
        Frame(75.0);
        EXPECT_EQ(X(object), ends[pass]);
        EXPECT_EQ(calls, pass + 1);
        Frame();  // the next pass at its first instant
        EXPECT_EQ(X(object), ends[pass]);
    }
}

TEST_F(TweenFixture, KindsOnOneObjectRunSideBySide) {
    Engine::Transform* t = object->transform();
    Tween* x = Tween::PositionX(t, TweenStyle::Linear, 0.0f, 10.0f, 100.0f, false, LoopType::None);
    Tween* y = Tween::PositionY(t, TweenStyle::Linear, 0.0f, 20.0f, 100.0f, false, LoopType::None);
    Tween* sx = Tween::ScaleX(t, TweenStyle::Linear, 1.0f, 2.0f, 100.0f, LoopType::None);
    Tween* sy = Tween::ScaleY(t, TweenStyle::Linear, 1.0f, 3.0f, 100.0f, LoopType::None);
    // Four tweens plus the one component the object has without them. The kind is the key: tweens
    // of different kinds do not replace each other.
    EXPECT_EQ(object->ComponentCount(), 5u);
    EXPECT_TRUE(sx->useLocal);
    EXPECT_EQ(Tween::GetTween(object, TweenType::PositionX), x);
    EXPECT_EQ(Tween::GetTween(object, TweenType::PositionY), y);
    EXPECT_EQ(Tween::GetTween(object, TweenType::ScaleY), sy);
    EXPECT_EQ(Tween::GetTween(object, TweenType::PositionZ), nullptr);
    Frame();
    Frame(50.0);
    EXPECT_EQ(t->Position(), (Vector3{5.0f, 10.0f, 0.0f}));
    EXPECT_EQ(t->LocalScale(), (Vector3{1.5f, 2.0f, 1.0f}));
    Frame(50.0);
    EXPECT_EQ(t->Position(), (Vector3{10.0f, 20.0f, 0.0f}));
    EXPECT_EQ(t->LocalScale(), (Vector3{2.0f, 3.0f, 1.0f}));
    EXPECT_EQ(object->ComponentCount(), 1u);
}

TEST_F(TweenFixture, ScaleKindsChangeOnlyTheirOwnAxis) {
    const TweenType kinds[] = {TweenType::ScaleX, TweenType::ScaleY, TweenType::ScaleZ};
    for (int axis = 0; axis < 3; ++axis) {
        GameObject* o = GameObject::Create("Scaled");
        o->transform()->SetLocalScale({2.0f, 3.0f, 4.0f});
        Tween::CreateTween(o, kinds[axis], TweenStyle::Linear, 0.0f, 9.0f, 0.0f, false, LoopType::None);
        Frame();
        Vector3 expected{2.0f, 3.0f, 4.0f};
        (axis == 0 ? expected.x : axis == 1 ? expected.y : expected.z) = 9.0f;
        EXPECT_EQ(o->transform()->LocalScale(), expected) << "axis " << axis;
    }
}

TEST_F(TweenFixture, InactiveObjectDoesNotStepButItsClockRuns) {
    Tween::PositionX(object->transform(), TweenStyle::Linear, 0.0f, 100.0f, 100.0f, true, LoopType::None);
    Frame();
    Frame(30.0);
    EXPECT_NEAR(X(object), 30.0f, 1e-3f);
    object->SetActive(false);
    // No step runs while the object is off, yet the time counts. The Frame() after switching it on
    // adds 0 ms and still jumps to 30 + 40 = 70.
    Frame(40.0);
    EXPECT_NEAR(X(object), 30.0f, 1e-3f);
    object->SetActive(true);
    Frame();
    EXPECT_NEAR(X(object), 70.0f, 1e-3f);
    object->SetActive(false);
    // Takes the clock to 170 ms, past the end at 100, while the object is off. The next step then
    // finishes the pass at exactly 100 and does not run past it.
    Frame(100.0);
    object->SetActive(true);
    Frame();
    EXPECT_EQ(X(object), 100.0f);
    EXPECT_EQ(Tween::GetTween(object, TweenType::PositionX), nullptr);
}

TEST_F(TweenFixture, RemoveTweenLeavesItFindableUntilTheEndOfTheFrame) {
    Tween* tween = Tween::PositionY(object->transform(), TweenStyle::Linear, 0.0f, 5.0f, 100.0f, true,
                                    LoopType::None);
    // The component is deleted at the flush and not before. Unlike DestroyTween, this call does
    // not hide the tween, so GetTween still returns it until then.
    Tween::RemoveTween(object, TweenType::PositionY);
    EXPECT_EQ(Tween::GetTween(object, TweenType::PositionY), tween);
    EXPECT_FALSE(tween->isDestroyed);
    scene.FlushDestroyed();
    EXPECT_EQ(Tween::GetTween(object, TweenType::PositionY), nullptr);
    EXPECT_EQ(object->ComponentCount(), 1u);

    Tween::RemoveTween(nullptr, TweenType::PositionY);
    EXPECT_EQ(Tween::GetTween(nullptr, TweenType::PositionY), nullptr);
}

TEST_F(TweenFixture, OnlyTheFirstTweenOfAKindIsLookedAt) {
    // AddComponent goes round the factory's reuse, which is how two tweens of one kind can sit on
    // one object.
    auto* first = object->AddComponent<Tween>();
    auto* second = object->AddComponent<Tween>();
    first->tweenType = second->tweenType = TweenType::ScaleZ;
    EXPECT_EQ(Tween::GetTween(object, TweenType::ScaleZ), first);
    // The lookup stops at the first component of the kind. As that one is destroyed, it gives null
    // and does not go on to the live second one.
    first->DestroyTween();
    EXPECT_EQ(Tween::GetTween(object, TweenType::ScaleZ), nullptr);
    EXPECT_EQ(Tween::GetTween(object, TweenType::PositionX), nullptr);
}

TEST_F(TweenFixture, ANewComponentStartsWithEveryFieldZero) {
    auto* tween = object->AddComponent<Tween>();
    EXPECT_EQ(tween->tweenType, TweenType::PositionX);
    EXPECT_EQ(tween->tweenStyle, TweenStyle::Linear);
    EXPECT_EQ(tween->loopType, LoopType::None);
    EXPECT_EQ(tween->duration, 0.0f);
    EXPECT_EQ(tween->fromColour, (Engine::Color{0.0f, 0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(tween->toColour, (Engine::Color{0.0f, 0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(tween->finishCallback, nullptr);
    EXPECT_FALSE(tween->useRectangle || tween->useLocal || tween->isDestroyed);
}

TEST_F(TweenFixture, FinishCallbackCanBeReplacedFromInsideItself) {
    Tween* tween = Tween::PositionX(object->transform(), TweenStyle::Linear, 0.0f, 1.0f, 10.0f, true,
                                    LoopType::Reset);
    std::vector<std::string> seen;
    // Each of the two ticks of 10 ms ends a pass. The first runs this lambda, which swaps itself
    // for the inner one; the second runs the inner one, so the name is recorded once.
    tween->SetFinishCallback([&](GameObject* tweened) {
        seen.push_back(tweened->Name());
        // Takes effect at the next pass.
        tween->SetFinishCallback([&](GameObject*) { seen.push_back("replaced"); });
    });
    Frame();
    Frame(10.0);
    Frame(10.0);
    EXPECT_EQ(seen, (std::vector<std::string>{"Tweened", "replaced"}));
}

TEST_F(TweenFixture, ADefSetsOnlyWhatItsKindCarries) {
    Tween* tween = Tween::Create(object, {.type = TweenType::ColourImage, .from = 5.0f, .to = 6.0f,
                                          .duration = 50.0f, .toColour = {1.0f, 0.0f, 0.0f, 1.0f}});
    ASSERT_NE(tween, nullptr);
    EXPECT_EQ(tween->toColour, (Engine::Color{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(tween->toValue, 0.0f) << "a colour tween carries no values";
    Tween* rotation = Tween::Create(object, {.type = TweenType::Rotation, .to = 90.0f, .duration = 50.0f,
                                             .centre = {1.0f, 2.0f, 0.0f}, .axis = {0.0f, 0.0f, 1.0f}});
    rotation->SetUseRectangle(true);
    // The kind is already there, so this re-targets it. What the def leaves out is treated in two
    // ways: the fixed centre keeps (1, 2, 0) because a followed transform is given, while the axis
    // is overwritten with zeros.
    EXPECT_EQ(Tween::Create(object, {.type = TweenType::Rotation, .to = 45.0f, .centreT = object->transform()}),
              rotation);
    EXPECT_EQ(rotation->toValue, 45.0f);
    EXPECT_EQ(rotation->Point(), (Vector3{1.0f, 2.0f, 0.0f})) << "a followed centre keeps the fixed one";
    EXPECT_EQ(rotation->axis, Vector3{}) << "the axis is part of every rotation";
    EXPECT_TRUE(rotation->useRectangle) << "re-targeting keeps the flag";
}

TEST_F(TweenFixture, NoObjectMakesNoTween) {
    Engine::LogCapture log;
    EXPECT_EQ(Tween::PositionX(nullptr, TweenStyle::Linear, 0.0f, 1.0f, 1.0f, true, LoopType::None), nullptr);
    EXPECT_EQ(Tween::CreateColourTween(nullptr, TweenType::ColourImage, TweenStyle::Linear, {}, {}, 1.0f,
                                       LoopType::None),
              nullptr);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "[Tween] "), 2);
}

TEST_F(TweenFixture, CopiedObjectsCarryTheirTweens) {
    // The centre is a child of the object being copied, so the copy gets a centre of its own, and
    // the tween's reference must point to that one, not to the original's.
    GameObject* centre = GameObject::Create("Centre", object->transform());
    Tween::RotateAround(object->transform(), TweenStyle::Linear, centre->transform(), {0.0f, 0.0f, 1.0f},
                        90.0f, 100.0f, LoopType::None);
    GameObject* copy = Engine::Instantiate(object);
    Tween* copied = Tween::GetTween(copy, TweenType::Rotation);
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->pointT.Get(), copy->FindChild("Centre")->transform());
    EXPECT_EQ(copied->toValue, 90.0f);
}

}  // namespace
}  // namespace Tollgrove::WordGame
