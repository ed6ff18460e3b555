/*
 * Pins down how game objects and components live: the order of lifecycle calls, activation through
 * the hierarchy, deferred destruction, copying, timers, sibling order, paths and reparenting.
 * Probe components append their calls to a list owned by the fixture, and the tests compare that
 * list with the exact sequence they expect. Frame advances a manual clock by 100 ms and ticks the
 * scene, which is when Start, Update, due timers and the pending destructions run. The last test
 * does without the fixture, because it checks what happens while a scene is being destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "tests/support/FreshRun.h"

namespace Engine {
namespace {

using Calls = std::vector<std::string>;

// Records every lifecycle call as "name:Call".
class Probe : public Component {
public:
    TG_COMPONENT(Probe)
    Probe() = default;
    // Instantiate copies components, and a copied Probe keeps the same list and name. Calls from a
    // template and its copies therefore look alike in the list and differ only in their position.
    Probe(const Probe&) = default;
    Probe(Calls* calls, std::string name) : calls_(calls), name_(std::move(name)) {}

    Ref<GameObject> target;  // a reference that Instantiate re-points
    Probe* peer = nullptr;
    // Runs inside Update, after the call is recorded, so a test can create or destroy objects in
    // the middle of a tick.
    std::function<void()> onUpdate;

    // Instantiate needs this to move references inside the copied tree over to the copy. A member
    // left out here would go on pointing at the template's object. References to objects outside
    // the tree stay as they are.
    void RemapReferences(ReferenceMap& map) override {
        map.Remap(target);
        map.Remap(peer);
    }

protected:
    void Awake() override { Write("Awake"); }
    void OnEnable() override { Write("OnEnable"); }
    void Start() override { Write("Start"); }
    void Update() override {
        Write("Update");
        if (onUpdate) onUpdate();
    }
    void OnDisable() override { Write("OnDisable"); }
    void OnDestroy() override { Write("OnDestroy"); }

private:
    void Write(const char* call) {
        // A Probe built by the default constructor has no list and stays silent.
        if (calls_ != nullptr) calls_->push_back(name_ + ":" + call);
    }
    Calls* calls_ = nullptr;
    std::string name_;
};

struct Core : ::testing::Test {
    Testing::FreshRun fresh;
    Calls calls;  // outlives the scene, whose teardown still reports
    Scene scene;
    // 100 ms a frame, so the timer test can count in steps of 0.1 s.
    void SetUp() override { Clock::Get().SetManual(100.0); }
    void Frame() {
        // The clock goes first, so that the tick sees the time of the new frame.
        Clock::Get().BeginFrame();
        scene.Tick();
    }
};

TEST_F(Core, LifecycleRunsInItsDocumentedOrder) {
    GameObject* object = GameObject::Create("A");
    Probe* probe = object->AddComponent<Probe>(&calls, "a");
    EXPECT_EQ(calls, (Calls{"a:Awake", "a:OnEnable"})) << "awake and enabled at once on an active object";
    Frame();
    Frame();
    probe->SetEnabled(false);
    Frame();
    probe->SetEnabled(true);
    Destroy(object);
    EXPECT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), "a:OnEnable") << "destruction waits for the end of the frame";
    Frame();
    // The first frame gives Start and Update, the second just Update, and the one spent disabled
    // nothing. Enabling again brings OnEnable but no second Start. The last frame has no Update,
    // because the object was already marked for destruction when the tick began.
    EXPECT_EQ(calls, (Calls{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:Update", "a:OnDisable", "a:OnEnable",
                            "a:OnDisable", "a:OnDestroy"}));
}

TEST_F(Core, AComponentBuiltUnderAnInactiveParentWaitsForActivation) {
    GameObject* root = GameObject::Create("Root");
    root->SetActive(false);
    GameObject* child = GameObject::Create("Child", root->transform());
    // Awake is held back too, not just OnEnable, as long as an ancestor is inactive.
    Probe* probe = child->AddComponent<Probe>(&calls, "c");
    Probe* disabled = child->AddComponent<Probe>(&calls, "d");
    disabled->SetEnabled(false);
    Frame();
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(child->ActiveInHierarchy());
    // The object's own flag stays true; it is the parent that keeps it inactive in the hierarchy.
    EXPECT_TRUE(child->ActiveSelf());
    root->SetActive(true);
    EXPECT_EQ(calls, (Calls{"c:Awake", "c:OnEnable", "d:Awake"})) << "a disabled component is awoken, not enabled";
    calls.clear();
    root->SetActive(false);
    // d is missing because it was never enabled, so it has nothing to undo.
    EXPECT_EQ(calls, (Calls{"c:OnDisable"}));
    calls.clear();
    Frame();
    EXPECT_TRUE(calls.empty()) << "no Start or Update while inactive";
    root->SetActive(true);
    Frame();
    // Awake does not come again on the second activation. Start does come now, since no frame had
    // passed during the first one.
    EXPECT_EQ(calls, (Calls{"c:OnEnable", "c:Start", "c:Update"}));
    (void)probe;
}

TEST_F(Core, ActivationPropagatesToDescendantsThatAreActiveThemselves) {
    GameObject* root = GameObject::Create("Root");
    GameObject* on = GameObject::Create("On", root->transform());
    GameObject* off = GameObject::Create("Off", root->transform());
    GameObject* below = GameObject::Create("Below", off->transform());
    off->SetActive(false);
    on->AddComponent<Probe>(&calls, "on");
    below->AddComponent<Probe>(&calls, "below");
    root->SetActive(false);
    EXPECT_FALSE(on->ActiveInHierarchy());
    calls.clear();
    root->SetActive(true);
    // Below stays silent: its parent Off is still inactive itself, so switching the root on stops
    // there.
    EXPECT_EQ(calls, (Calls{"on:OnEnable"}));
    EXPECT_FALSE(below->ActiveInHierarchy());
    off->SetActive(true);
    EXPECT_TRUE(below->ActiveInHierarchy());
    // Just the last call is compared, because Below was never active before and gets its Awake
    // first.
    EXPECT_EQ(calls.back(), "below:OnEnable");
}

TEST_F(Core, DestructionIsDeferredAndHandlesReadAsNoneAfterwards) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", parent->transform());
    Probe* probe = child->AddComponent<Probe>(&calls, "c");
    Ref<GameObject> parentRef = parent;
    Ref<GameObject> childRef = child;
    Ref<Probe> probeRef = probe;
    // A handle to a component converts to one of the base type and must go dead together with it.
    Ref<Component> asComponent = probeRef;
    Destroy(parent);
    EXPECT_TRUE(parentRef) << "still there until the end of the frame";
    EXPECT_TRUE(parent->IsDestroyPending());
    // Destroying an object marks its descendants at once, although they are removed later.
    EXPECT_TRUE(child->IsDestroyPending());
    Destroy(parent);  // twice is harmless
    Frame();
    // From here on the raw pointers dangle, so the test asks the handles and the scene instead.
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(asComponent.Get(), nullptr);
    // The death is expected in debug builds only; elsewhere the macro merely runs the statement.
    EXPECT_DEBUG_DEATH((void)probeRef.operator->(), "no live object") << "a dead handle is read through Get()";
    EXPECT_EQ(scene.RootCount(), 0u);
    // OnDisable and OnDestroy appear once each, although Destroy was called twice.
    EXPECT_EQ(calls, (Calls{"c:Awake", "c:OnEnable", "c:OnDisable", "c:OnDestroy"})) << "no Start or Update once destroyed";
}

TEST_F(Core, DestroyingAComponentLeavesItsObject) {
    GameObject* object = GameObject::Create("A");
    Probe* first = object->AddComponent<Probe>(&calls, "first");
    Probe* second = object->AddComponent<Probe>(&calls, "second");
    Destroy(first);
    {
        LogCapture capture;
        // The transform cannot be destroyed on its own: the request is logged as an error and the
        // transform stays.
        Destroy(object->transform());
        EXPECT_EQ(capture.Count(LogLevel::Error, "[Engine]"), 1);
    }
    Frame();
    // The transform and `second`; before the frame there were three, with `first` still waiting to
    // be removed.
    EXPECT_EQ(object->ComponentCount(), 2u);
    EXPECT_EQ(object->GetComponent<Probe>(), second);
    EXPECT_NE(object->transform(), nullptr);
}

TEST_F(Core, ObjectsCreatedOrDestroyedDuringATickAreHandledSafely) {
    GameObject* a = GameObject::Create("A");
    Probe* spawner = a->AddComponent<Probe>(&calls, "a");
    GameObject* b = GameObject::Create("B");
    b->AddComponent<Probe>(&calls, "b");
    bool spawned = false;
    spawner->onUpdate = [&] {
        // Update runs again in the second frame, and without this flag it would use b after its
        // destruction and create another C.
        if (spawned) return;
        spawned = true;
        Destroy(b);
        GameObject::Create("C")->AddComponent<Probe>(&calls, "c");
    };
    calls.clear();
    Frame();
    // b is destroyed this frame but still gets its calls until the end of it; c waits for the next tick.
    EXPECT_EQ(calls, (Calls{"a:Start", "b:Start", "a:Update", "c:Awake", "c:OnEnable", "b:OnDisable", "b:OnDestroy"}));
    calls.clear();
    Frame();
    EXPECT_EQ(calls, (Calls{"c:Start", "a:Update", "c:Update"}));
}

TEST_F(Core, InstantiateCopiesTheTreeAndRepointsInnerReferences) {
    GameObject* outside = GameObject::Create("Outside");
    GameObject* root = GameObject::Create("Template");
    // Switched off before the probes are added, so neither the template nor its first copy is
    // awoken.
    root->SetActive(false);
    GameObject* inner = GameObject::Create("Inner", root->transform());
    Probe* rootProbe = root->AddComponent<Probe>(&calls, "t");
    Probe* innerProbe = inner->AddComponent<Probe>(&calls, "i");
    rootProbe->target = inner;
    rootProbe->peer = innerProbe;
    // Points out of the copied tree, to check that such a reference is not changed.
    innerProbe->target = outside;
    inner->transform()->SetLocalPosition({3, 4, 0});

    GameObject* copy = Instantiate(root, outside->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->ActiveSelf()) << "keeps the template's own flag";
    EXPECT_TRUE(calls.empty()) << "an inactive copy is not awoken";
    EXPECT_EQ(copy->Parent(), outside);
    ASSERT_EQ(copy->ChildCount(), 1u);
    GameObject* copiedInner = copy->Child(0);
    auto* copiedProbe = copy->GetComponent<Probe>();
    EXPECT_EQ(copiedProbe->target.Get(), copiedInner) << "inner reference points into the copy";
    EXPECT_EQ(copiedProbe->peer, copiedInner->GetComponent<Probe>());
    EXPECT_EQ(copiedInner->GetComponent<Probe>()->target.Get(), outside) << "outer reference kept";
    EXPECT_EQ(copiedInner->transform()->LocalPosition(), (Vector3{3, 4, 0}));
    EXPECT_NE(copiedProbe->InstanceId(), rootProbe->InstanceId());

    root->SetActive(true);
    GameObject* activeCopy = Instantiate(root);
    EXPECT_TRUE(activeCopy->ActiveInHierarchy());
    // The first four calls come from switching the template on, the last four from its copy. The
    // parent gets both its calls before the child gets any.
    EXPECT_EQ(calls, (Calls{"t:Awake", "t:OnEnable", "i:Awake", "i:OnEnable", "t:Awake", "t:OnEnable", "i:Awake",
                            "i:OnEnable"}));
    // Typed form.
    Probe* typed = Instantiate(innerProbe);
    // Given a component, Instantiate copies the whole object it sits on and returns the matching
    // component of the copy.
    EXPECT_NE(typed, innerProbe);
    EXPECT_EQ(typed->gameObject()->Name(), "Inner");
}

TEST_F(Core, TimersRunOnGameTimeInDueOrderAndDieWithTheirComponent) {
    GameObject* object = GameObject::Create("A");
    Probe* probe = object->AddComponent<Probe>();
    std::vector<int> fired;
    // Started in the opposite order to their due times. With ticks at 0.1, 0.2 and 0.3 s, the
    // timer for 0.15 fires in the second frame and the one for 0.25 in the third: a timer fires in
    // the first tick at or after its time.
    probe->StartTimer(0.25, [&] { fired.push_back(2); });
    probe->StartTimer(0.15, [&] { fired.push_back(1); });
    int cancelled = probe->StartTimer(0.1, [&] { fired.push_back(99); });
    probe->CancelTimer(cancelled);
    Frame();  // 0.1 s
    EXPECT_TRUE(fired.empty());
    Frame();  // 0.2 s
    EXPECT_EQ(fired, (std::vector<int>{1}));
    Frame();
    EXPECT_EQ(fired, (std::vector<int>{1, 2}));

    probe->StartTimer(0.05, [&] { fired.push_back(3); });
    probe->SetEnabled(false);  // disabling cancels
    probe->SetEnabled(true);
    Frame();  // the cancelled timer's time comes while its component lives on
    EXPECT_EQ(fired, (std::vector<int>{1, 2})) << "cancelled by the disable";
    probe->StartTimer(0.05, [&] { fired.push_back(4); });
    Destroy(object);
    Frame();
    Frame();
    EXPECT_EQ(fired, (std::vector<int>{1, 2})) << "destroyed before it was due";
    // Timers of disabled or destroyed components must also leave the scene's list, not merely fail
    // to fire.
    EXPECT_EQ(scene.PendingTimerCount(), 0u);
}

TEST_F(Core, SiblingOrderAndFindPaths) {
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* a = GameObject::Create("Item", canvas->transform());
    GameObject* b = GameObject::Create("Item", canvas->transform());
    GameObject* c = GameObject::Create("Other", canvas->transform());
    GameObject* leaf = GameObject::Create("Leaf", b->transform());
    EXPECT_EQ(b->transform()->GetSiblingIndex(), 1);
    EXPECT_EQ(scene.Find("Canvas/Item[1]/Leaf"), leaf);
    EXPECT_EQ(scene.Find("Canvas/Item"), a);
    EXPECT_EQ(scene.Find("Canvas/Item[0]"), a);
    EXPECT_EQ(leaf->Path(), "Canvas/Item[1]/Leaf");
    // A malformed or unmatched path gives null, never the nearest match.
    for (const char* bad : {"Canvas/Item[2]", "Canvas/Nope", "", "Canvas//Item", "Canvas/Item[", "Canvas/Item[x]",
                            "Canvas/Item[-1]", "Canvas/[0]", "Canvas/", "/Canvas"}) {
        EXPECT_EQ(scene.Find(bad), nullptr) << bad;
    }
    a->transform()->SetAsLastSibling();
    EXPECT_EQ(canvas->Child(0), b);
    EXPECT_EQ(canvas->Child(2), a);
    // An index follows the current sibling order. The children are now b, c, a, so Item[0] means b
    // where it meant a before; a stored path can come to name another object.
    EXPECT_EQ(scene.Find("Canvas/Item[0]/Leaf"), leaf);
    c->transform()->SetSiblingIndex(0);
    EXPECT_EQ(canvas->Child(0), c);
    c->transform()->SetSiblingIndex(99);
    // The order was c, b, a; moving c out and to the end gives b, a, c.
    EXPECT_EQ(canvas->Child(2), c) << "clamped";
}

TEST_F(Core, ReparentingKeepsWorldOrLocalPlacement) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetLocalPosition({100, 50, 0});
    parent->transform()->SetLocalScale({2, 2, 1});
    parent->transform()->SetLocalEulerAngles({0, 0, 90});
    GameObject* child = GameObject::Create("Child");
    child->transform()->SetLocalPosition({10, 0, 0});

    // With true the world placement is kept and the local values are worked out anew. The offset
    // from the parent is (-90, -50); turned back by 90 degrees it is (-50, 90), and divided by the
    // scale of 2 it is (-25, 45). The local scale becomes 0.5 to keep the world scale at 1.
    child->transform()->SetParent(parent->transform(), true);
    const Vector3 world = child->transform()->Position();
    EXPECT_NEAR(world.x, 10.0f, 1e-4f);
    EXPECT_NEAR(world.y, 0.0f, 1e-4f);
    EXPECT_NEAR(child->transform()->LossyScale().x, 1.0f, 1e-6f);
    EXPECT_NEAR(child->transform()->EulerAngles().z, 0.0f, 1e-4f);

    GameObject* other = GameObject::Create("Other");
    child->transform()->SetLocalPosition({10, 0, 0});
    child->transform()->SetParent(parent->transform(), false);  // no-op: same parent
    // With false the local values are carried over unchanged, and the world placement follows from
    // the new parent.
    child->transform()->SetParent(other->transform(), false);
    EXPECT_EQ(child->transform()->LocalPosition(), (Vector3{10, 0, 0}));
    child->transform()->SetParent(parent->transform(), false);
    // Local (10, 0) under a parent turned 90 degrees and scaled 2 lands at (100, 70).
    EXPECT_NEAR(child->transform()->Position().x, 100.0f, 1e-4f);
    // Scale comes first, then rotation, then position: (10, 0) becomes (20, 0), then (0, 20), then
    // (100, 70).
    EXPECT_NEAR(child->transform()->Position().y, 70.0f, 1e-4f);

    LogCapture capture;
    // The child already hangs under this parent, so accepting the call would close a loop in the
    // hierarchy.
    parent->transform()->SetParent(child->transform());
    EXPECT_EQ(capture.Count(LogLevel::Error, "[Transform]"), 1) << "a cycle is refused";
    EXPECT_EQ(parent->Parent(), nullptr);
}

TEST_F(Core, ReparentingUnderAnInactiveParentDeactivates) {
    GameObject* off = GameObject::Create("Off");
    off->SetActive(false);
    GameObject* object = GameObject::Create("A");
    object->AddComponent<Probe>(&calls, "a");
    calls.clear();
    object->transform()->SetParent(off->transform(), false);
    EXPECT_FALSE(object->ActiveInHierarchy());
    EXPECT_EQ(calls, (Calls{"a:OnDisable"}));
    // A null parent makes the object a root again, so its own flag alone decides and it is enabled
    // at once.
    object->transform()->SetParent(nullptr, false);
    EXPECT_TRUE(object->ActiveInHierarchy());
    EXPECT_EQ(calls.back(), "a:OnEnable");
}

// Creates an object from its OnDestroy, as cleanup code sometimes does.
class Spawner : public Component {
public:
    TG_COMPONENT(Spawner)
    explicit Spawner(int* destroyed = nullptr) : destroyed_(destroyed) {}
    Spawner(const Spawner&) = default;

protected:
    void OnDestroy() override {
        ++*destroyed_;
        // Each new object shares the same counter, and the limit of 3 ends the chain; without it
        // every destruction would create another object and the teardown would not end.
        if (*destroyed_ < 3) GameObject::Create("Late")->AddComponent<Spawner>(destroyed_);
    }

private:
    // Belongs to the test and must outlive the scene, because OnDestroy writes through it during
    // teardown.
    int* destroyed_;
};

TEST(SceneTeardown, ObjectsCreatedWhileTheSceneIsTornDownAreTornDownToo) {
    int destroyed = 0;
    {
        Scene scene;
        for (int i = 0; i < 3; ++i) GameObject::Create("Root");
        // One of the three roots carries the Spawner, so new roots appear while the scene is
        // taking down its own.
        scene.Root(0)->AddComponent<Spawner>(&destroyed);
    }
    // One for the Spawner on the root and two for the Late objects. A teardown that handled just
    // the objects present at its start would leave the count at 1.
    EXPECT_EQ(destroyed, 3);
}

}  // namespace
}  // namespace Engine
