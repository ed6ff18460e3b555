/*
 * Pins down how ObjectPool copies its template, which copy it hands out next and what it does when
 * objects vanish. A copy is free while its own active flag is off, so GetObject() reserves
 * nothing: a caller takes a copy by activating it and gives it back by deactivating it. Free
 * copies go out in creation order, and a new one is made when none is free. A destroyed copy
 * leaves the list when the scene is flushed, but must not be handed out even before that.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/Core/ObjectPool.h"

namespace Tollgrove::WordGame {
namespace {

using Engine::GameObject;

// Points at an object inside its own tree, so copies show whether references were re-pointed.
class Linker : public Engine::Component {
public:
    TG_COMPONENT(Linker)
    Engine::Ref<GameObject> target;
    // Offers target for re-pointing when the object is copied. Left out, a copy's target would
    // still be the template's Label and the first test would fail.
    void RemapReferences(Engine::ReferenceMap& map) override { map.Remap(target); }
};

class ObjectPoolTest : public ::testing::Test {
protected:
    // The parent sits away from the origin, so local and world values differ and keeping the wrong
    // one shows: local (3, 4) under a parent at (100, 50) must come out at (103, 54) in the world.
    ObjectPoolTest() {
        parent = GameObject::Create("Parent");
        parent->transform()->SetPosition({100.0f, 50.0f, 0.0f});
        objectTemplate = GameObject::Create("Tile");
        objectTemplate->transform()->SetLocalPosition({3.0f, 4.0f, 0.0f});
        objectTemplate->transform()->SetLocalScale({2.0f, 2.0f, 1.0f});
        auto* label = GameObject::Create("Label", objectTemplate->transform());
        objectTemplate->AddComponent<Linker>()->target = label;
    }

    // As a member it is constructed before the constructor body creates objects, and it outlives
    // the pools that a test declares locally.
    Engine::Scene scene;
    GameObject* parent = nullptr;
    GameObject* objectTemplate = nullptr;
};

TEST_F(ObjectPoolTest, MakesInactiveCopiesUnderTheParentKeepingLocalValues) {
    ObjectPool pool(objectTemplate, 3, parent->transform());
    ASSERT_EQ(pool.InstantiatedObjects().size(), 3u);
    ASSERT_EQ(parent->ChildCount(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        GameObject* copy = parent->Child(i);
        EXPECT_EQ(pool.InstantiatedObjects()[i].Get(), copy);
        EXPECT_FALSE(copy->ActiveSelf());
        EXPECT_EQ(copy->transform()->LocalPosition(), (Engine::Vector3{3.0f, 4.0f, 0.0f}));
        EXPECT_EQ(copy->transform()->Position(), (Engine::Vector3{103.0f, 54.0f, 0.0f}));
        EXPECT_EQ(copy->transform()->LocalScale(), (Engine::Vector3{2.0f, 2.0f, 1.0f}));
        GameObject* copiedLabel = copy->FindChild("Label");
        ASSERT_NE(copiedLabel, nullptr);
        EXPECT_EQ(copy->GetComponent<Linker>()->target.Get(), copiedLabel);
    }
    // The initial copies are switched off one by one; the template's own flag must not change with
    // them.
    EXPECT_TRUE(objectTemplate->ActiveSelf());
}

TEST_F(ObjectPoolTest, HandsOutTheSameFreeObjectUntilItIsActivated) {
    ObjectPool pool(objectTemplate, 2, parent->transform());
    GameObject* first = pool.GetObject();
    EXPECT_EQ(pool.GetObject(), first);
    first->SetActive(true);
    GameObject* second = pool.GetObject();
    EXPECT_NE(second, first);
    EXPECT_EQ(second, pool.InstantiatedObjects()[1].Get());
    second->SetActive(true);
    // Both initial copies are in use, so this call has to grow the pool. Initial copies start
    // inactive, but one made on demand can arrive active and then counts as in use at once.
    GameObject* third = pool.GetObject();
    EXPECT_EQ(pool.InstantiatedObjects().size(), 3u);
    EXPECT_EQ(third->Parent(), parent);
    EXPECT_TRUE(third->ActiveSelf()) << "a new copy keeps the template's active flag";
}

TEST_F(ObjectPoolTest, ReturnAllHandsCopiesOutAgainOldestFirst) {
    ObjectPool pool(objectTemplate, 0, parent->transform());
    std::vector<GameObject*> made;
    for (int i = 0; i < 3; ++i) {
        // The template is active, so each new copy arrives active and the next call makes another
        // one. In the second loop the copies come back inactive, and activating them is what moves
        // the pool on.
        GameObject* o = pool.GetObject();
        o->SetActive(true);
        made.push_back(o);
    }
    pool.ReturnAllObjectsToPool();
    for (GameObject* o : made) EXPECT_FALSE(o->ActiveSelf());
    for (GameObject* expected : made) {
        GameObject* o = pool.GetObject();
        EXPECT_EQ(o, expected);
        o->SetActive(true);
    }
    EXPECT_EQ(pool.InstantiatedObjects().size(), 3u);
}

// Copies freed one by one by their users come back lowest first, across the pool's 64-copy words.
TEST_F(ObjectPoolTest, CopiesFreedByTheirUsersComeBackInCreationOrder) {
    ObjectPool pool(objectTemplate, 0, parent->transform());
    for (int i = 0; i < 130; ++i) pool.GetObject()->SetActive(true);
    const auto& copies = pool.InstantiatedObjects();
    // These indexes touch all three words of a 130-copy pool: 5 in the first, 70 and 100 in the
    // second, 129 in the third. They are freed out of order, so handing them out in the order of
    // release would fail.
    for (std::size_t k : {100u, 5u, 70u, 129u}) copies[k]->SetActive(false);
    for (std::size_t k : {5u, 70u, 100u, 129u}) {
        GameObject* o = pool.GetObject();
        EXPECT_EQ(o, copies[k].Get()) << k;
        o->SetActive(true);
    }
    GameObject* fresh = pool.GetObject();
    EXPECT_EQ(pool.InstantiatedObjects().size(), 131u);
    EXPECT_EQ(fresh, pool.InstantiatedObjects()[130].Get());
}

// Destroyed copies leave the list; the others keep their order and are still handed out by it.
TEST_F(ObjectPoolTest, DestroyedCopiesLeaveTheListInOrder) {
    ObjectPool pool(objectTemplate, 0, parent->transform());
    std::vector<GameObject*> made;
    for (int i = 0; i < 70; ++i) {
        made.push_back(pool.GetObject());
        made.back()->SetActive(true);
    }
    made[66]->SetActive(false);
    Engine::Destroy(made[3]);   // in use
    Engine::Destroy(made[66]);  // free
    // made[66] is inactive but waiting for deletion, so it must not be reused. All the others are
    // active or destroyed, so this call makes a 71st copy.
    EXPECT_NE(pool.GetObject(), made[66]);
    scene.FlushDestroyed();
    std::vector<GameObject*> expected = made;
    // The higher index goes first, so that 3 still means the same element afterwards.
    expected.erase(expected.begin() + 66);
    expected.erase(expected.begin() + 3);
    // 71 copies less the 2 destroyed leaves 69: the 68 survivors and the new one at the end.
    ASSERT_EQ(pool.InstantiatedObjects().size(), expected.size() + 1);  // and the one just made
    for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_EQ(pool.InstantiatedObjects()[k].Get(), expected[k]);
    // By now made[67] has moved to index 65 and made[10] to index 9. Freeing the later one first
    // shows that the record of free copies moved along with the list.
    made[67]->SetActive(false);
    made[10]->SetActive(false);
    EXPECT_EQ(pool.GetObject(), made[10]);
}

// A copy of a pooled copy belongs to no pool, and copies may outlive their pool.
TEST_F(ObjectPoolTest, CopiesOfCopiesAndCopiesOutlivingThePoolAreLeftAlone) {
    std::vector<GameObject*> copies;
    {
        ObjectPool pool(objectTemplate, 2, parent->transform());
        GameObject* first = pool.GetObject();
        first->SetActive(true);
        // The source is a copy that the pool tracks, and that tie must not be copied with it. If
        // it were, switching the stranger off would disturb the pool's record of what is free.
        GameObject* stranger = Engine::Instantiate(first, parent->transform());
        stranger->SetActive(false);
        EXPECT_EQ(pool.GetObject(), pool.InstantiatedObjects()[1].Get());
        EXPECT_EQ(pool.InstantiatedObjects().size(), 2u);
        copies = {first, stranger};
    }
    for (GameObject* copy : copies) {
        copy->SetActive(false);
        copy->SetActive(true);
    }
    Engine::Destroy(copies[0]);
    scene.FlushDestroyed();  // nothing calls the pool that is gone (the sanitizer build would say so)
    EXPECT_TRUE(copies[1]->ActiveSelf());
}

TEST_F(ObjectPoolTest, InitialSizeZeroMakesTheFirstCopyOnDemandWithTheTemplatesFlag) {
    for (bool templateActive : {true, false}) {
        objectTemplate->SetActive(templateActive);
        ObjectPool pool(objectTemplate, 0, parent->transform());
        EXPECT_TRUE(pool.InstantiatedObjects().empty());
        GameObject* copy = pool.GetObject();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->ActiveSelf(), templateActive);
        EXPECT_EQ(pool.InstantiatedObjects().size(), 1u);
    }
    // A negative size counts as zero: no copies are made up front.
    ObjectPool negative(objectTemplate, -4, parent->transform());
    EXPECT_TRUE(negative.InstantiatedObjects().empty());
}

// In use is decided by the copy's own flag. Going by ActiveInHierarchy() instead, hiding the
// parent would free copies that their users still hold.
TEST_F(ObjectPoolTest, ActiveCopyUnderAnInactiveParentCountsAsInUse) {
    ObjectPool pool(objectTemplate, 1, parent->transform());
    GameObject* copy = pool.GetObject();
    copy->SetActive(true);
    parent->SetActive(false);
    EXPECT_FALSE(copy->ActiveInHierarchy());
    GameObject* next = pool.GetObject();
    EXPECT_NE(next, copy);
    EXPECT_EQ(pool.InstantiatedObjects().size(), 2u);
}

TEST_F(ObjectPoolTest, NoParentMakesRootCopies) {
    // A null parent given at construction is valid and means root copies. It differs from a parent
    // that was given and destroyed later, which makes GetObject() return null.
    ObjectPool pool(objectTemplate, 1, nullptr);
    GameObject* copy = pool.GetObject();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Parent(), nullptr);
    EXPECT_EQ(copy->transform()->Position(), (Engine::Vector3{3.0f, 4.0f, 0.0f}));
}

// A copy destroyed by someone else must not be handed out: it is deleted at the end of the frame.
TEST_F(ObjectPoolTest, SkipsCopiesThatWereDestroyedElsewhere) {
    ObjectPool pool(objectTemplate, 2, parent->transform());
    GameObject* first = pool.GetObject();
    Engine::Destroy(first);
    GameObject* pendingDelete = pool.GetObject();
    EXPECT_NE(pendingDelete, first);
    scene.FlushDestroyed();
    // A single entry shows that the second initial copy was handed out above and no third one was
    // made.
    ASSERT_EQ(pool.InstantiatedObjects().size(), 1u);
    pool.ReturnAllObjectsToPool();
    EXPECT_EQ(pool.GetObject(), pool.InstantiatedObjects()[0].Get());
}

TEST_F(ObjectPoolTest, AMissingTemplateOrParentMakesNothingAndSaysSo) {
    Engine::LogCapture log;
    ObjectPool noTemplate(nullptr, 2, parent->transform());
    EXPECT_TRUE(noTemplate.InstantiatedObjects().empty());
    EXPECT_EQ(noTemplate.GetObject(), nullptr);

    ObjectPool orphan(objectTemplate, 0, parent->transform());
    Engine::Destroy(parent);
    scene.FlushDestroyed();
    EXPECT_EQ(orphan.GetObject(), nullptr);
    // The three template errors match the two initial copies and the one GetObject() call. The
    // template is not a child of the destroyed parent, so orphan fails on its parent alone.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "[ObjectPool] The template object no longer exists"), 3);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "[ObjectPool] The parent of the pool no longer exists"), 1);
}

}  // namespace
}  // namespace Tollgrove::WordGame
