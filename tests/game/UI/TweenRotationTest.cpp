/*
 * Checks rotation tweens against points worked out with sine and cosine, by stepping a manually
 * driven clock. The fixture puts the object 10 units out on +x, RotateAround gives it a rotation
 * tween, and a Frame() without time then starts the tween's clock before later frames move it by
 * known shares of the duration. A companion tween of kind RotationPoint can shift the centre
 * meanwhile, and it depends on the rotation on the same object being there.
 */
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "tests/game/UI/TweenTestFixture.h"

namespace Tollgrove::WordGame {
namespace {

using Engine::GameObject;
using Engine::Vector3;

constexpr Vector3 kAxisZ{0.0f, 0.0f, 1.0f};

void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

// Where a point at `radius` on +x lands after turning by `degrees` around `centre`.
Vector3 OnCircle(Vector3 centre, float radius, float degrees) {
    // std::cos and std::sin take radians. With radius 10 and 90 degrees around the origin this
    // gives about (0, 10, 0); z is written as 0 whatever the centre's z is.
    const float r = degrees * Engine::kDegToRad;
    return {centre.x + radius * std::cos(r), centre.y + radius * std::sin(r), 0.0f};
}

class TweenRotationTest : public TweenFixture {
protected:
    // Radius 10 at angle 0 about the origin, so OnCircle({}, 10, angle) is the expected place
    // after a turn about z.
    TweenRotationTest() { object->transform()->SetPosition({10.0f, 0.0f, 0.0f}); }
    Engine::Transform* t() const { return object->transform(); }
};

TEST_F(TweenRotationTest, TurnsAroundAFixedPointByTheInterpolatedAngle) {
    Tween* tween = Tween::RotateAround(t(), TweenStyle::Linear, Vector3{}, kAxisZ, 90.0f, 100.0f, LoopType::None);
    // No time passes here; this tick starts the clock, so the 50 ms below are exactly half of the
    // 100 ms pass.
    Frame();
    Frame(50.0);
    ExpectNear(t()->Position(), OnCircle({}, 10.0f, 45.0f), "half way");
    // The object turns on itself by the same angle as it travels round the centre.
    EXPECT_NEAR(t()->EulerAngles().z, 45.0f, 1e-3f);
    EXPECT_NEAR(tween->angleSoFar, 45.0f, 1e-4f);
    Frame(25.0);
    ExpectNear(t()->Position(), OnCircle({}, 10.0f, 67.5f), "three quarters");
    Frame(25.0);
    ExpectNear(t()->Position(), OnCircle({}, 10.0f, 90.0f), "end");
    EXPECT_NEAR(t()->EulerAngles().z, 90.0f, 1e-3f);
    EXPECT_EQ(Tween::GetTween(object, TweenType::Rotation), nullptr);
}

TEST_F(TweenRotationTest, CentreFollowsAMovingTransform) {
    GameObject* centre = GameObject::Create("Centre");
    Tween::RotateAround(t(), TweenStyle::Linear, centre->transform(), kAxisZ, 180.0f, 100.0f, LoopType::None);
    Frame();
    Frame(50.0);
    ExpectNear(t()->Position(), {0.0f, 10.0f, 0.0f}, "quarter turn about the origin");
    // The move comes between two steps, so the first 90 degrees stay as they were turned and just
    // the rest uses the new centre.
    centre->transform()->SetPosition({0.0f, 20.0f, 0.0f});
    Frame(50.0);
    // The last 90 degrees turn around the centre's new place: (0, 10) seen from (0, 20) is straight down.
    ExpectNear(t()->Position(), {10.0f, 20.0f, 0.0f}, "around the moved centre");
}

TEST_F(TweenRotationTest, NegativeAxisTurnsTheOtherWay) {
    // With a duration of 0 the whole turn happens in the first tick; 90 degrees about -z take (10,
    // 0) to (0, -10).
    Tween::RotateAround(t(), TweenStyle::Linear, Vector3{}, Vector3{0.0f, 0.0f, -1.0f}, 90.0f, 0.0f, LoopType::None);
    Frame();
    ExpectNear(t()->Position(), {0.0f, -10.0f, 0.0f}, "clockwise");
}

TEST_F(TweenRotationTest, RotationPointMovesTheCentreOfTheRotation) {
    // Turning by 0 degrees keeps the object still, and 1000 ms outlast the mover's 100, so the
    // rotation is still there when the mover ends.
    Tween* rotation = Tween::RotateAround(t(), TweenStyle::Linear, Vector3{}, kAxisZ, 0.0f, 1000.0f,
                                          LoopType::None);
    Tween* mover = rotation->TweenRotationPoint(TweenStyle::Linear, {0.0f, 0.0f, 0.0f}, {4.0f, 8.0f, 0.0f}, 100.0f,
                                                LoopType::None);
    ASSERT_NE(mover, nullptr);
    EXPECT_EQ(mover->tweenType, TweenType::RotationPoint);
    EXPECT_EQ(rotation->TweenRotationPoint(TweenStyle::EaseIn, {}, {1.0f, 1.0f, 0.0f}, 50.0f, LoopType::None), mover)
        << "a second request re-targets the companion";
    // The second request overwrote target, duration and style, so they are set back before the
    // first tick fixes the end time. A quarter of the 100 ms then gives (1, 2).
    mover->toPoint = {4.0f, 8.0f, 0.0f};
    mover->duration = 100.0f;
    mover->tweenStyle = TweenStyle::Linear;
    Frame();
    Frame(25.0);
    ExpectNear(rotation->Point(), {1.0f, 2.0f, 0.0f}, "quarter way");
    Frame(75.0);
    ExpectNear(rotation->Point(), {4.0f, 8.0f, 0.0f}, "end");
    EXPECT_EQ(Tween::GetTween(object, TweenType::RotationPoint), nullptr);
}

TEST_F(TweenRotationTest, RotationPointWithoutARotationRemovesItselfSilently) {
    Tween* rotation = Tween::RotateAround(t(), TweenStyle::Linear, Vector3{}, kAxisZ, 10.0f, 1000.0f,
                                          LoopType::None);
    Tween* mover = rotation->TweenRotationPoint(TweenStyle::Linear, {}, {1.0f, 0.0f, 0.0f}, 500.0f, LoopType::None);
    int calls = 0;
    mover->SetFinishCallback([&](GameObject*) { ++calls; });
    Frame();
    // RemoveTween leaves the component in place until the flush. Flushing here makes the rotation
    // vanish before the next tick, so the mover steps without one and has to go without calling
    // back.
    Tween::RemoveTween(object, TweenType::Rotation);
    scene.FlushDestroyed();
    Frame(10.0);
    EXPECT_EQ(Tween::GetTween(object, TweenType::RotationPoint), nullptr);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(object->ComponentCount(), 1u);
}

TEST_F(TweenRotationTest, RotationPointOnlyComesFromARotation) {
    Engine::LogCapture log;
    Tween* scale = Tween::ScaleX(t(), TweenStyle::Linear, 1.0f, 2.0f, 100.0f, LoopType::None);
    EXPECT_EQ(scale->TweenRotationPoint(TweenStyle::Linear, {}, {1.0f, 0.0f, 0.0f}, 10.0f, LoopType::None), nullptr);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning,
                        "Cannot set a TweenType.RotationPoint on a Tween that is not a TweenType.Rotation."),
              1);
    EXPECT_EQ(object->ComponentCount(), 2u);
}

// Every pass of a looping rotation must end exactly where its loop says: a Reset loop back at the start
// (no drift from the part of the last step that was never turned), a Reverse loop turning back.
TEST_F(TweenRotationTest, LoopingRotationsNeverDrift) {
    struct Case {
        LoopType loop;
        float afterOddPass;   // angle after passes 1, 3, ...
        float afterEvenPass;  // angle after passes 2, 4, ...
    };
    const Case cases[] = {{LoopType::Reset, 0.0f, 0.0f}, {LoopType::Reverse, 90.0f, 0.0f}};
    for (const Case& c : cases) {
        GameObject* o = GameObject::Create("Looped");
        o->transform()->SetPosition({10.0f, 0.0f, 0.0f});
        Tween::RotateAround(o->transform(), TweenStyle::EaseIn, Vector3{}, kAxisZ, 90.0f, 100.0f, c.loop);
        Frame();
        for (int pass = 1; pass <= 4; ++pass) {
            // 33 + 33 + 34 makes exactly 100 ms in uneven steps, so a rotation built up from step
            // to step has a last piece still to turn when the pass ends.
            Frame(33.0);
            Frame(33.0);
            Frame(34.0);  // the pass ends here, 34 ms after the last step
            const float expected = pass % 2 == 1 ? c.afterOddPass : c.afterEvenPass;
            ExpectNear(o->transform()->Position(), OnCircle({}, 10.0f, expected),
                       c.loop == LoopType::Reset ? "reset" : "reverse");
        }
        Frame(50.0);
        // Reverse: pass 5 runs 0 -> 90 again, eased in: 90 x 0.125 at half time. Reset: the same.
        ExpectNear(o->transform()->Position(), OnCircle({}, 10.0f, 11.25f), "mid pass");
    }
}

}  // namespace
}  // namespace Tollgrove::WordGame
