/*
 * Runs tweens with reduced motion on and off and checks that movement jumps to its end while fades
 * keep their length. The setting belongs to the Tween class as a whole and also takes effect on a
 * tween already under way. Tests step time by hand: an argument-less Frame starts the clock, later
 * ones advance by milliseconds. Finish callbacks are counted throughout, since a jump must report
 * its end once, as a full run does.
 */
#include <algorithm>
#include <functional>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/core/Transform.h"
#include "tests/game/UI/TweenTestFixture.h"

namespace Tollgrove::WordGame {
namespace {

using Engine::GameObject;

constexpr float kDuration = 400.0f;
constexpr double kStep = 16.0;

class TweenReducedMotionTest : public TweenFixture {
protected:
    Engine::Transform* t() const { return object->transform(); }
};

// Each kind with and without reduced motion: where it ends, how often it calls back and how long after
// its clock started it ends. The call that starts a tween never calls back itself, either way.
TEST_F(TweenReducedMotionTest, EachKindWithAndWithoutReducedMotion) {
    // Starting and reading are passed as functions, so that one loop can drive every kind on the
    // same 0 to 100 scale.
    struct Case {
        const char* name;
        std::function<Tween*(GameObject*)> start;
        std::function<float(GameObject*)> value;  // 0 before, 100 at the end
        bool reduced;
        double finishesAfter;  // ms from the first step
    };
    const auto positionX = [](GameObject* o) {
        return Tween::PositionX(o->transform(), TweenStyle::EaseOut, 0.0f, 100.0f, kDuration, true, LoopType::None);
    };
    const auto anchoredY = [](GameObject* o) {
        Tween* tween =
            Tween::PositionY(o->transform(), TweenStyle::EaseOut, 0.0f, 100.0f, kDuration, false, LoopType::None);
        tween->SetUseRectangle(true);
        return tween;
    };
    const auto scaleY = [](GameObject* o) {
        return Tween::ScaleY(o->transform(), TweenStyle::Linear, 0.0f, 100.0f, kDuration, LoopType::None);
    };
    const auto turn = [](GameObject* o) {
        return Tween::RotateAround(o->transform(), TweenStyle::Linear, Engine::Vector3{}, {0.0f, 0.0f, 1.0f},
                                   100.0f, kDuration, LoopType::None);
    };
    const auto fade = [](GameObject* o) {
        return Tween::Colour(o->GetComponent<Engine::Image>(), TweenStyle::Linear, {1.0f, 1.0f, 1.0f, 0.0f},
                             {1.0f, 1.0f, 1.0f, 1.0f}, kDuration, LoopType::None);
    };
    const auto x = [](GameObject* o) { return o->transform()->LocalPosition().x; };
    const auto anchored = [](GameObject* o) {
        return o->GetRectTransform()->AnchoredPosition().y;
    };
    const auto scale = [](GameObject* o) { return o->transform()->LocalScale().y; };
    const auto angle = [](GameObject* o) { return o->transform()->EulerAngles().z; };
    // Scaled by 100 so that a fade from 0 to 1 fits the range shared by the other kinds.
    const auto alpha = [](GameObject* o) { return o->GetComponent<Engine::Image>()->color().a * 100.0f; };
    const Case cases[] = {
        {"position", positionX, x, false, kDuration},     {"position", positionX, x, true, 0.0},
        {"rectangle", anchoredY, anchored, false, kDuration}, {"rectangle", anchoredY, anchored, true, 0.0},
        {"scale", scaleY, scale, false, kDuration},        {"scale", scaleY, scale, true, 0.0},
        {"rotation", turn, angle, false, kDuration},       {"rotation", turn, angle, true, 0.0},
        // A fade does not travel: it keeps its own length.
        {"colour", fade, alpha, false, kDuration},         {"colour", fade, alpha, true, kDuration},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << (c.reduced ? " reduced" : " full"));
        // A new object for each case, so no tween or end value is carried over.
        Engine::Destroy(object);
        scene.FlushDestroyed();
        object = GameObject::CreateUI("Tweened");
        object->AddComponent<Engine::Image>()->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
        Tween::SetReducedMotion(c.reduced);

        int calls = 0;
        double finishedAt = -1.0;
        Tween* tween = c.start(object);
        tween->SetFinishCallback([&](GameObject*) {
            ++calls;
            finishedAt = Now();
        });
        EXPECT_EQ(calls, 0) << "not from the call that started it";
        Frame();
        const double started = Now();
        std::vector<float> seen{c.value(object)};
        // Bounded at 800 ms, so a tween that never calls back fails the checks instead of hanging.
        // A tween that ended in the first frame skips the loop.
        while (calls == 0 && Now() - started < 2.0 * kDuration) {
            Frame(kStep);
            seen.push_back(c.value(object));
        }
        // Five more steps would expose a second callback or a value that moves on.
        for (int i = 0; i < 5; ++i) Frame(kStep);
        EXPECT_EQ(calls, 1);
        EXPECT_NEAR(c.value(object), 100.0f, 1e-3f);
        // An end is noticed at a step, so it may come up to one step, 16 ms, late.
        EXPECT_NEAR(finishedAt - started, c.finishesAfter, kStep);
        // Travelling shows values between the two ends; not travelling shows only the end.
        const bool between = std::any_of(seen.begin(), seen.end(), [](float v) { return v > 1.0f && v < 99.0f; });
        EXPECT_EQ(between, c.finishesAfter > 0.0);
    }
}

TEST_F(TweenReducedMotionTest, LoopsHoldStillButCallBackOncePerPass) {
    for (LoopType loop : {LoopType::Reset, LoopType::Reverse}) {
        SCOPED_TRACE(static_cast<int>(loop));
        Tween::SetReducedMotion(true);
        // 5 is neither end of the tween nor a value its 20 ms steps would give, so a write of the
        // position would show.
        t()->SetLocalPosition({5.0f, 0.0f, 0.0f});
        int calls = 0;
        Tween* tween = Tween::PositionX(t(), TweenStyle::Linear, 0.0f, 100.0f, 100.0f, true, loop);
        tween->SetFinishCallback([&](GameObject*) { ++calls; });
        Frame();
        for (int i = 0; i < 25; ++i) {
            Frame(20.0);
            EXPECT_EQ(t()->LocalPosition().x, 5.0f);
        }
        // 25 steps of 20 ms make 500 ms, which is five passes of 100 ms.
        EXPECT_EQ(calls, 5);
        // A looping tween does not end by itself, and would otherwise still be running in the next
        // pass.
        Tween::RemoveTween(object, TweenType::PositionX);
        Frame();
    }
}

TEST_F(TweenReducedMotionTest, TurnedOnMidwayARunningTweenEndsAtItsNextStep) {
    int calls = 0;
    Tween* tween = Tween::PositionX(t(), TweenStyle::Linear, 0.0f, 100.0f, kDuration, true, LoopType::None);
    tween->SetFinishCallback([&](GameObject*) { ++calls; });
    Frame();
    Frame(100.0);
    EXPECT_NEAR(t()->LocalPosition().x, 25.0f, 1e-3f);
    Tween::SetReducedMotion(true);
    EXPECT_EQ(calls, 0);
    Frame(kStep);
    // The 16 ms step alone would bring it to 29; the jump to 100 and the callback come with that
    // step, not with the switch.
    EXPECT_EQ(t()->LocalPosition().x, 100.0f);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace Tollgrove::WordGame
