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

TEST(Subscription, RemovesItsListenerWhenItGoesAndOnlyThen) {
    Event<int> event;
    std::vector<int> seen;
    Subscription kept;
    {
        Subscription scoped = event.Subscribe([&](int v) { seen.push_back(v); });
        kept = std::move(scoped);  // moved: the listener stays with the new owner
        const Subscription copy = kept;
        EXPECT_FALSE(copy) << "a copy holds nothing, so its end removes nothing";
    }
    event.Invoke(1);
    Subscription other = event.Subscribe([&](int v) { seen.push_back(10 * v); });
    kept.Reset();
    EXPECT_FALSE(kept);
    event.Invoke(2);
    other = Subscription();  // assigning over a subscription removes what it held
    event.Invoke(3);
    EXPECT_EQ(seen, (std::vector<int>{1, 20}));
    EXPECT_FALSE(event.HasListeners());
}

TEST(Subscription, ResetWhileRaisingAndAfterTheEventIsGone) {
    Subscription self;
    int calls = 0;
    {
        Event<> event;
        self = event.Subscribe([&] {
            ++calls;
            self.Reset();  // a listener may end its own subscription while it runs
        });
        event.Invoke();
        event.Invoke();
        self = event.Subscribe([&] { ++calls; });
        // A copy of the event (a copied object) keeps the listeners but not the original's subscriptions.
        Event<> copy = event;
        self.Reset();
        copy.Invoke();
        event.Invoke();
        self = event.Subscribe([] {});
    }
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(self) << "its event is gone";
    self.Reset();  // and forgetting it touches nothing
}

}  // namespace
}  // namespace Engine
