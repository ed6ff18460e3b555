#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace Engine {
namespace {

TEST(Event, ListenersAddedOrRemovedWhileRaisingTakeEffectSafely) {
    Event<int> event;
    std::vector<std::string> calls;
    // Captures large enough to live on the heap, so that moving or destroying a running listener shows.
    auto big = std::make_shared<std::string>(200, 'x');
    Event<int>::Handle self = 0;
    self = event.Add([&, big](int v) {
        event.Remove(self);  // removes itself mid-call ...
        for (int i = 0; i < 20; ++i) event.Add([&calls, big](int w) { calls.push_back("late" + std::to_string(w)); });
        calls.push_back("self" + std::to_string(v) + ":" + std::to_string(big->size()));  // ... then reads its capture
    });
    const Event<int>::Handle other = event.Add([&calls](int v) { calls.push_back("other" + std::to_string(v)); });
    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"self1:200", "other1"})) << "added listeners wait for the next raise";
    calls.clear();
    event.Remove(other);
    event.Invoke(2);
    EXPECT_EQ(calls.size(), 20u);
    EXPECT_EQ(calls.front(), "late2");
    EXPECT_TRUE(event.HasListeners());
    event.Clear();
    EXPECT_FALSE(event.HasListeners());
}

TEST(Event, RemovingALaterListenerWhileRaisingSkipsIt) {
    Event<> event;
    int later = 0;
    Event<>::Handle second = 0;
    event.Add([&] { event.Remove(second); });
    second = event.Add([&] { ++later; });
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(later, 0);
}

}  // namespace
}  // namespace Engine
