#pragma once

#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/UI/Tween.h"
#include "tests/support/FreshRun.h"

namespace Tollgrove::WordGame {

/// A scene on the manual clock: `Frame(ms)` moves the wall clock on by `ms`, then runs one tick.
class TweenFixture : public ::testing::Test {
protected:
    TweenFixture() { Engine::Clock::Get().SetManual(0.0); }

    void Frame(double ms = 0.0) {
        Engine::Clock::Get().Advance(ms);
        scene.Tick();
    }
    static double Now() { return static_cast<double>(Engine::Clock::Get().WallMilliseconds()); }

    Engine::Testing::FreshRun fresh;
    Engine::Scene scene;
    Engine::GameObject* object = Engine::GameObject::Create("Tweened");
};

}  // namespace Tollgrove::WordGame
