/*
 * Hands out reusable copies of a template object and tracks the free ones in a bit set. Each copy
 * carries its index as a listener tag, so switching it on or off updates its bit without a search.
 * Destroyed copies are only counted at first; the next call that needs the list compacts it and
 * renumbers the rest.
 */
#include "game/Core/ObjectPool.h"

#include <bit>

#include "engine/core/Log.h"

namespace Tollgrove::WordGame {

ObjectPool::ObjectPool(Engine::GameObject* templateObject, int initialSize, Engine::Transform* parentTransform)
    : objectTemplate(templateObject), parent(parentTransform), hasParent(parentTransform != nullptr) {
    for (int i = 0; i < initialSize; ++i) {
        if (Engine::GameObject* copy = CreateObject()) copy->SetActive(false);
    }
}

ObjectPool::~ObjectPool() {
    // The copies belong to the scene and may outlive the pool: they must not call it afterwards.
    for (const auto& object : instantiatedObjects) {
        if (object.Get() != nullptr) object->SetActiveSelfListener(nullptr, 0);
    }
}

// Does not mark the copy as taken: until the caller activates it, another call returns the same
// one.
Engine::GameObject* ObjectPool::GetObject() {
    Compact();
    for (std::size_t word = lowestFree / 64; word < freeBits.size(); ++word) {
        std::uint64_t bits = freeBits[word];
        // Masks off the copies below lowestFree. At 70 the scan starts in word 1 and clears its
        // bits 0 to 5, copies 64 to 69; a first set bit 9 then means copy 73.
        if (word == lowestFree / 64) bits &= ~std::uint64_t{0} << (lowestFree % 64);
        if (bits == 0) continue;
        lowestFree = word * 64 + static_cast<std::size_t>(std::countr_zero(bits));
        return instantiatedObjects[lowestFree].Get();
    }
    lowestFree = instantiatedObjects.size();
    return CreateObject();
}

void ObjectPool::ReturnAllObjectsToPool() {
    Compact();
    for (const auto& object : instantiatedObjects) object->SetActive(false);
}

const std::vector<Engine::Ref<Engine::GameObject>>& ObjectPool::InstantiatedObjects() const {
    Compact();
    return instantiatedObjects;
}

Engine::GameObject* ObjectPool::CreateObject() {
    if (objectTemplate.Get() == nullptr) {
        Engine::Log::Error("[ObjectPool] The template object no longer exists; no copy was made.");
        return nullptr;
    }
    // A null handle alone cannot tell a pool made without a parent from one whose parent has gone;
    // hasParent can.
    if (hasParent && parent.Get() == nullptr) {
        Engine::Log::Error("[ObjectPool] The parent of the pool no longer exists; no copy was made.");
        return nullptr;
    }
    // Instantiate under the parent keeps the template's local position, rotation and scale.
    Engine::GameObject* copy = Engine::Instantiate(objectTemplate.Get(), parent.Get());
    if (copy == nullptr) return nullptr;
    const std::size_t index = instantiatedObjects.size();
    instantiatedObjects.emplace_back(copy);
    // MarkFree indexes this vector, so the word must exist first: copy 64 is the first to need a
    // second one.
    if (freeBits.size() * 64 <= index) freeBits.push_back(0);
    copy->SetActiveSelfListener(this, index);
    MarkFree(index, !copy->ActiveSelf());
    return copy;
}

void ObjectPool::ActiveSelfChanged(Engine::GameObject&, std::size_t tag, bool active) { MarkFree(tag, !active); }

void ObjectPool::Gone(Engine::GameObject&, std::size_t tag) {
    MarkFree(tag, false);
    ++goneCount;
}

// Taking a copy leaves lowestFree alone; it is a lower bound that GetObject moves up while
// searching.
void ObjectPool::MarkFree(std::size_t index, bool free) {
    const std::uint64_t bit = std::uint64_t{1} << (index % 64);
    if (free) {
        freeBits[index / 64] |= bit;
        if (index < lowestFree) lowestFree = index;
    } else {
        freeBits[index / 64] &= ~bit;
    }
}

void ObjectPool::Compact() const {
    if (goneCount == 0) return;
    goneCount = 0;
    std::vector<Engine::Ref<Engine::GameObject>> kept;
    kept.reserve(instantiatedObjects.size());
    for (const auto& object : instantiatedObjects) {
        if (object.Get() != nullptr && !object->IsDestroyPending()) kept.push_back(object);
    }
    instantiatedObjects = std::move(kept);
    freeBits.assign((instantiatedObjects.size() + 63) / 64, 0);
    lowestFree = 0;
    auto* self = const_cast<ObjectPool*>(this);  // renumbering is bookkeeping, not a change of the pool
    for (std::size_t k = 0; k < instantiatedObjects.size(); ++k) {
        Engine::GameObject* object = instantiatedObjects[k].Get();
        // Tags must follow the new indexes. If copy 1 of 0, 1 and 2 went, the last copy is now 1,
        // and its old tag would change bit 2.
        object->SetActiveSelfListener(self, k);
        if (!object->ActiveSelf()) freeBits[k / 64] |= std::uint64_t{1} << (k % 64);
    }
}

}  // namespace Tollgrove::WordGame
