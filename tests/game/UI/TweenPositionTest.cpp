/*
 * Checks which coordinate a position tween writes: local, anchored or world. A test places an
 * object, starts a tween, selects the coordinate by useLocal and the rectangle flag, then steps
 * time and reads the position back. An argument-less Frame starts the clock before time is
 * advanced. Starting another tween of the same kind on an object re-targets the running one, and a
 * tween with nothing to write still ends.
 */
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "tests/game/UI/TweenTestFixture.h"

namespace Tollgrove::WordGame {
namespace {

using Engine::GameObject;
using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;

enum class Space { Local, Anchored, World };

// A rectangle in a scaled, offset parent rectangle, so that its local, anchored and world coordinates
// all differ and the test can tell which one a tween wrote.
class TweenPositionTest : public TweenFixture {
protected:
    // World x is 100 + 2 x local x and world z is local z + 5, so the spaces disagree. The last
    // call passes x and y back unchanged to set just z.
    TweenPositionTest() {
        parent = GameObject::CreateUI("Parent");
        parent->GetRectTransform()->SetSizeDelta({400.0f, 300.0f});
        parent->transform()->SetLocalPosition({100.0f, 200.0f, 5.0f});
        parent->transform()->SetLocalScale({2.0f, 2.0f, 1.0f});
        rect = GameObject::CreateUI("Rect", parent->transform())->GetRectTransform();
        rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        rect->SetAnchoredPosition({1.0f, 2.0f});
        rect->SetLocalPosition({rect->LocalPosition().x, rect->LocalPosition().y, 3.0f});
    }

    // Axis 0, 1 and 2 are x, y and z. The anchored position is two-dimensional, so the cases read
    // it for x and y only.
    static float Read(const RectTransform* r, Space space, int axis) {
        Vector3 v = space == Space::Local ? r->LocalPosition()
                    : space == Space::World ? r->Position()
                                            : Vector3(r->AnchoredPosition());
        return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
    }

    GameObject* parent = nullptr;
    RectTransform* rect = nullptr;
};

TEST_F(TweenPositionTest, EachKindWritesTheCoordinateItsFlagsSelect) {
    struct Case {
        TweenType kind;
        bool useLocal;
        bool useRectangle;
        Space written;
    };
    // Local wins over the rectangle flag when both are set. The flag matters for x and y alone: a
    // z tween with it writes world z.
    const Case cases[] = {
        {TweenType::PositionX, true, false, Space::Local},    {TweenType::PositionX, true, true, Space::Local},
        {TweenType::PositionX, false, true, Space::Anchored}, {TweenType::PositionX, false, false, Space::World},
        {TweenType::PositionY, true, true, Space::Local},     {TweenType::PositionY, false, true, Space::Anchored},
        {TweenType::PositionY, false, false, Space::World},   {TweenType::PositionZ, true, true, Space::Local},
        {TweenType::PositionZ, false, true, Space::World},    {TweenType::PositionZ, false, false, Space::World},
    };
    for (const Case& c : cases) {
        rect->SetAnchoredPosition({1.0f, 2.0f});
        rect->SetLocalPosition({rect->LocalPosition().x, rect->LocalPosition().y, 3.0f});
        const Vector3 worldBefore = rect->Position();
        Tween* tween = Tween::CreateTween(rect->gameObject(), c.kind, TweenStyle::Linear, 0.0f, 40.0f, 100.0f,
                                          c.useLocal, LoopType::None);
        tween->SetUseRectangle(c.useRectangle);
        Frame();
        Frame(50.0);
        // Relies on PositionX, PositionY and PositionZ having the values 0, 1 and 2.
        const int axis = static_cast<int>(c.kind);
        const std::string label = "kind " + std::to_string(axis) + " local " + std::to_string(c.useLocal) +
                                  " rectangle " + std::to_string(c.useRectangle);
        EXPECT_NEAR(Read(rect, c.written, axis), 20.0f, 1e-3f) << label;
        for (int other = 0; other < 3; ++other) {
            if (other == axis) continue;
            const float before = other == 0 ? worldBefore.x : other == 1 ? worldBefore.y : worldBefore.z;
            // The parent is not rotated, so a write along one axis leaves the other two world
            // coordinates as they were.
            EXPECT_NEAR(Read(rect, Space::World, other), before, 1e-3f) << label << " axis " << other;
        }
        Frame(50.0);
        EXPECT_NEAR(Read(rect, c.written, axis), 40.0f, 1e-3f) << label;
        EXPECT_EQ(Tween::GetTween(rect->gameObject(), c.kind), nullptr);
    }
}

// The screen controller's slide: an x tween of the anchored position, re-targeted mid-slide.
TEST_F(TweenPositionTest, RectangleSlideKeepsItsFlagWhenRetargeted) {
    Tween* slide = Tween::PositionX(rect, TweenStyle::EaseOut, 800.0f, 0.0f, 300.0f, false, LoopType::None);
    slide->SetUseRectangle(true);
    Frame();
    Frame(150.0);
    EXPECT_NEAR(rect->AnchoredPosition().x, 100.0f, 1e-2f);  // 800 - 800 x 0.875
    Tween* back = Tween::PositionX(rect, TweenStyle::EaseOut, 0.0f, -800.0f, 300.0f, false, LoopType::None);
    EXPECT_EQ(back, slide);
    EXPECT_TRUE(back->useRectangle);
    // Re-targeting keeps the time already run: 150 + 150 reaches the 300 ms end. A restarted clock
    // would stand at -700, which is -800 x 0.875.
    Frame(150.0);
    EXPECT_EQ(rect->AnchoredPosition(), (Vector2{-800.0f, 2.0f}));
}

TEST_F(TweenPositionTest, RectangleFlagOnAPlainObjectWarnsOnceAndLeavesItAlone) {
    Engine::LogCapture log;
    GameObject* plain = GameObject::Create("Plain");
    plain->transform()->SetPosition({7.0f, 8.0f, 0.0f});
    int calls = 0;
    Tween* tween = Tween::PositionX(plain->transform(), TweenStyle::Linear, 0.0f, 50.0f, 100.0f, false,
                                    LoopType::None);
    tween->SetUseRectangle(true);
    tween->SetFinishCallback([&](GameObject*) { ++calls; });
    Frame();
    Frame(50.0);
    Frame(50.0);
    // Without a rectangle the tween writes nothing, and does not fall back on world x, which would
    // end at 50.
    EXPECT_EQ(plain->transform()->Position(), (Vector3{7.0f, 8.0f, 0.0f}));
    EXPECT_EQ(calls, 1) << "the pass still ends and reports it";
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "[Tween] "), 1);
    EXPECT_TRUE(log.Contains("Plain"));
}

}  // namespace
}  // namespace Tollgrove::WordGame
